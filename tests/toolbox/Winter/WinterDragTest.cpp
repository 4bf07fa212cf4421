// An entry of the file selector's list dragged with the mouse, through
// tools/sfdemo under its own X server with xdotool: released on the
// sidebar's Favorites header it becomes the first favourite; released on a
// part of the window that takes no drop (the options button) nothing
// changes. The favourites are read back from the settings file the run
// writes. On a first run the dialog's content starts at (100, 100) of the
// main window with the sidebar shown: the list at x 312, y 132, its rows of
// 24 in the list view 28 pixels below its top; the Favorites header 40
// pixels below the content's top.
#include "DemoWindowTestSupport.h"
#include "PngArtifacts.h"
#include "SelectorTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace winter_drag_test {

namespace {

const int kRowX = 440, kFirstRowY = 132 + 28 + 12;

// The favourites the run left in its settings file.
std::vector<std::string> SavedFavorites(const std::string &home)
{
    int status = -1;
    std::string found = RunProgram({"find", home, "-name", "WteloFileSelector.pref"}, &status);
    found = found.substr(0, found.find('\n'));
    std::vector<std::string> paths;
    if (found.empty())
        return {"no settings file"};
    SelectorRequest q;
    SetSelectorPrefPath(found.c_str());
    SelectorClearRequest(&q);
    ReadSelectorPrefs(&q);
    SetSelectorPrefPath(nullptr);
    for (int32_t i = 0; i < PathListCount(favoriteList); i++)
        if (PathListPath(favoriteList, i))
            paths.push_back(PathListPath(favoriteList, i));
    DisposeRecentFolders();
    DisposeFavorites();
    DisposeOpenFolders();
    InSelData = nullptr;
    return paths;
}

} // namespace

TEST(SelectorDrag, AnEntryReleasedOnFavoritesIsAddedAndElsewhereNothingChanges)
{
    struct Case {
        int x, y;
        bool added;
    } cases[] = {
        {160, 140, true},  // the Favorites header
        {334, 116, false}, // the options button
    };
    const std::string home = getenv("HOME");
    const char *binary = getenv("BREVANO_BINARY_DIR");
    for (const Case &c : cases) {
        XvfbDisplay x;
        ASSERT_TRUE(x.Start(1600, 1200));
        const std::string folder = home + "/files" + std::to_string(c.x) + "/";
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        ASSERT_EQ(mkdir((folder + "sub").c_str(), 0755), 0);
        ChildProcess p;
        unsigned long window = StartDemoWindow(p, binary ? binary : ".", "sfdemo", {"open", "--folder", folder});
        ASSERT_NE(window, 0u);
        usleep(1500000);
        KeyDemoWindow("ctrl+m");
        usleep(500000);
        const std::string w = std::to_string(window);
        RunXdotool({"mousemove", "--window", w, std::to_string(kRowX), std::to_string(kFirstRowY), "mousedown", "1"});
        usleep(800000); // past the double-click time
        for (int step = 1; step <= 8; step++) {
            RunXdotool({"mousemove", "--window", w, std::to_string(kRowX + (c.x - kRowX) * step / 8),
                        std::to_string(kFirstRowY + (c.y - kFirstRowY) * step / 8)});
            usleep(100000);
        }
        ScreenImage image;
        if (CaptureWindow(window, image))
            WritePngArtifact("SelectorDrag-" + std::to_string(c.x), image.width, image.height, image.rgb);
        RunXdotool({"mouseup", "1"});
        usleep(700000);
        KeyDemoWindow("Escape");
        std::string line;
        ReadLineStartingWith(p, "end", line, 20000);
        StopDemoWindow(p);
        const std::vector<std::string> favorites = SavedFavorites(home);
        if (c.added)
            EXPECT_EQ(favorites, std::vector<std::string>{folder + "sub/"}) << "released at " << c.x << "," << c.y;
        else
            EXPECT_TRUE(favorites.empty()) << "released at " << c.x << "," << c.y << ": " << favorites[0];
        std::string settings = RunProgram({"find", home, "-name", "WteloFileSelector.pref"});
        unlink(settings.substr(0, settings.find('\n')).c_str());
    }
}

}  // namespace winter_drag_test
