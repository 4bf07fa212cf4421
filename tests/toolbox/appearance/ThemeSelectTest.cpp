// Choosing the current theme from the user's Themes folder: a theme that
// cannot be read leaves the current one, the start-up order of the
// application's default, "settings.txt", the platform's default and the
// first theme found, and the copying of the installed themes into the
// user's folder by modification time.
#include "Appearance.h"
#include "Offscreen.h"
#include "Paths.h"
#include "Regions.h"
#include "ResourceFileFixtures.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "PixelTestSupport.h"
#include "TestSupport.h"
#include "ThemeLoad.h"
#include "ThemeSelect.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "WindowSettings.h"
#include "WinterSysPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <utime.h>

namespace theme_select_test {

namespace fs = std::filesystem;

namespace {

std::string ThemesFolder()
{
    char saved[2048];
    EXPECT_NE(TeloGetCurrentDir(saved, sizeof saved), nullptr);
    EXPECT_TRUE(SetThemeDir());
    char themes[2048];
    EXPECT_NE(TeloGetCurrentDir(themes, sizeof themes), nullptr);
    TeloSetCurrentDir(saved);
    return themes;
}

void Write(const std::string &path, const std::string &text)
{
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(WriteFileBytes(path, text.data(), text.size()));
}

std::string Read(const std::string &path)
{
    const std::vector<unsigned char> bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void SetTime(const std::string &path, time_t when)
{
    struct utimbuf times = {when, when};
    ASSERT_EQ(utime(path.c_str(), &times), 0) << path;
}

time_t Time(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
}

class ThemeSelect : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        themes = ThemesFolder();
        for (const auto &entry : fs::directory_iterator(themes))
            fs::remove_all(entry.path());
        TeloSetDefaultTheme("", nullptr);
    }
    void TearDown() override
    {
        while (WindowList)
            DisposeWindow(WindowList);
        TeloSetDefaultTheme("", nullptr);
        TeloSetCurrentTheme(nullptr, "");
    }
    std::string themes;
};

// A theme that has no folder is refused and the current theme stays; any
// letter case of "Classic" fixes the thumbs; the command file's own name
// may be in any case; the look follows the new theme's DRAWBYHAND.
TEST_F(ThemeSelect, SetThemeInstallsOnlyThemesThatRead)
{
    Write(themes + "/CLASSIC/Setup.txt", "DRAWBYHAND 1\n");
    Write(themes + "/Slate/SETUP.TXT", "DRAWBYHAND 0\n");
    uint16_t thumbs = 9;

    ASSERT_TRUE(SetTheme("CLASSIC"));
    EXPECT_STREQ(TeloGetCurrentThemeName(), "CLASSIC");
    EXPECT_TRUE(TeloThemeDrawByHand());
    GetThemeScrollBarThumbStyle(&thumbs);
    EXPECT_EQ(thumbs, 0);

    EXPECT_FALSE(SetTheme("Missing"));
    EXPECT_STREQ(TeloGetCurrentThemeName(), "CLASSIC");
    EXPECT_TRUE(TeloThemeDrawByHand());

    ASSERT_TRUE(SetTheme("Slate"));
    EXPECT_FALSE(TeloThemeDrawByHand());
    GetThemeScrollBarThumbStyle(&thumbs);
    EXPECT_EQ(thumbs, 1);

    // The current theme's own name, handed back, reads the theme again.
    EXPECT_TRUE(SetTheme(TeloGetCurrentThemeName()));
    EXPECT_STREQ(TeloGetCurrentThemeName(), "Slate");
}

// Start-up: the application's default first; else the first word of
// "settings.txt"; a name that fails falls to the platform's default, and
// when that fails too, to the first theme in the folder. The current
// folder comes back as it was.
TEST_F(ThemeSelect, InitThemeTakesTheFirstThemeThatReads)
{
    Write(themes + "/Slate/Setup.txt", "DRAWBYHAND 0\n");
    Write(themes + "/Ubuntu 9.1/Setup.txt", "DRAWBYHAND 1\n");
    Write(themes + "/Pebble/Setup.txt", "DRAWBYHAND 0\n");
    Write(themes + "/settings.txt", "  Pebble and the rest\nSlate\n");
    char before[2048];
    ASSERT_NE(TeloGetCurrentDir(before, sizeof before), nullptr);

    TeloSetDefaultTheme("Slate", nullptr);
    InitTheme();
    EXPECT_STREQ(TeloGetCurrentThemeName(), "Slate");
    char after[2048];
    ASSERT_NE(TeloGetCurrentDir(after, sizeof after), nullptr);
    EXPECT_STREQ(after, before);

    TeloSetDefaultTheme("", nullptr);
    InitTheme();
    EXPECT_STREQ(TeloGetCurrentThemeName(), "Pebble");

    fs::remove(themes + "/settings.txt");
    InitTheme();
    EXPECT_STREQ(TeloGetCurrentThemeName(), "Ubuntu 9.1") << "the platform's default";
    EXPECT_TRUE(TeloThemeDrawByHand());

    // Neither the named theme nor the platform's default: the only folder
    // that holds a command file.
    fs::remove_all(themes + "/Ubuntu 9.1");
    fs::remove_all(themes + "/Slate");
    fs::create_directories(themes + "/Empty");
    Write(themes + "/Loose.txt", "DRAWBYHAND 1\n");
    TeloSetDefaultTheme("Gone", nullptr);
    InitTheme();
    EXPECT_STREQ(TeloGetCurrentThemeName(), "Pebble");
}

// The installed themes reach the user's folder: missing files and files
// the installation has newer are copied with their time; an older
// installed file leaves the user's copy; a folder without a command file
// is no theme and is not copied.
TEST_F(ThemeSelect, InstalledThemesAreCopiedWhenNewer)
{
    const std::string installed = TestPath("library");
    SystemDependantInitPref();
    ASSERT_NE(SystemDependantSetPrefString(kTeloPrefSectionChemin, kTeloPrefKeyWtelo, installed.c_str()), 0);
    Write(installed + "/Themes/Slate/Setup.txt", "DRAWBYHAND 1\n");
    Write(installed + "/Themes/Slate/Sheet.png", "installed sheet");
    Write(installed + "/Themes/Slate/Back.bin", "installed back");
    Write(installed + "/Themes/Notes/readme", "not a theme");
    Write(themes + "/Slate/Setup.txt", "DRAWBYHAND 0\n");
    Write(themes + "/Slate/Sheet.png", "user sheet");
    SetTime(installed + "/Themes/Slate/Setup.txt", 2000000000);
    SetTime(themes + "/Slate/Setup.txt", 1000000000);
    SetTime(installed + "/Themes/Slate/Sheet.png", 1000000000);
    SetTime(themes + "/Slate/Sheet.png", 2000000000);

    TeloMajSkinDir();

    EXPECT_EQ(Read(themes + "/Slate/Setup.txt"), "DRAWBYHAND 1\n");
    EXPECT_EQ(Read(themes + "/Slate/Sheet.png"), "user sheet");
    EXPECT_EQ(Read(themes + "/Slate/Back.bin"), "installed back");
    EXPECT_FALSE(fs::exists(themes + "/Notes"));
    EXPECT_FALSE(fs::exists(themes + "/Slate/Back.bin.tmp"));

    // A second pass copies nothing more: the copies are as new as the
    // installed files.
    Write(themes + "/Slate/Back.bin", "user back");
    SetTime(themes + "/Slate/Back.bin", Time(installed + "/Themes/Slate/Back.bin"));
    Write(themes + "/Slate/Setup.txt", "DRAWBYHAND 2\n");
    SetTime(themes + "/Slate/Setup.txt", 2000000000);
    TeloMajSkinDir();
    EXPECT_EQ(Read(themes + "/Slate/Back.bin"), "user back");
    EXPECT_EQ(Read(themes + "/Slate/Setup.txt"), "DRAWBYHAND 2\n");
}

// A copy carries its original's time, so an installed theme updated later
// reaches a user's folder that already holds it, even when the update is
// dated before the first copy was made (files installed from a package
// keep the time they were built); a file the user edited since, newer than
// the update, stays as the user left it.
TEST_F(ThemeSelect, AnUpdatedInstalledThemeReachesAnExistingCopy)
{
    const std::string installed = TestPath("library");
    SystemDependantInitPref();
    ASSERT_NE(SystemDependantSetPrefString(kTeloPrefSectionChemin, kTeloPrefKeyWtelo, installed.c_str()), 0);
    const std::string shipped = installed + "/Themes/Slate/";
    Write(shipped + "Setup.txt", "VERSION EN 1.0\nTHEMEBMP Sheet.png\n");
    Write(shipped + "Sheet.png", "sheet 1.0");
    SetTime(shipped + "Setup.txt", 1000000000);
    SetTime(shipped + "Sheet.png", 1000000000);
    TeloMajSkinDir();
    ASSERT_EQ(Read(themes + "/Slate/Sheet.png"), "sheet 1.0");
    EXPECT_EQ(Time(themes + "/Slate/Sheet.png"), 1000000000) << "the copy is as old as its original";

    // The user edits the command file today; the update is dated well
    // before today, after the first version.
    Write(themes + "/Slate/Setup.txt", "VERSION EN 1.0\nTHEMEBMP Sheet.png\nDARKMODE 1\n");
    Write(shipped + "Setup.txt", "VERSION EN 1.1\nTHEMEBMP Sheet.png\n");
    Write(shipped + "Sheet.png", "sheet 1.1");
    SetTime(shipped + "Setup.txt", 1500000000);
    SetTime(shipped + "Sheet.png", 1500000000);
    TeloMajSkinDir();
    EXPECT_EQ(Read(themes + "/Slate/Sheet.png"), "sheet 1.1") << "the newer sheet reaches the existing copy";
    EXPECT_EQ(Time(themes + "/Slate/Sheet.png"), 1500000000);
    EXPECT_EQ(Read(themes + "/Slate/Setup.txt"), "VERSION EN 1.0\nTHEMEBMP Sheet.png\nDARKMODE 1\n")
        << "the user's edit is newer than the update and stays";
}

// Switching to a theme drawn by hand reframes the open windows in the
// vector look's margins (a document's title bar 24 high, borders of 1)
// around the content, which stays where it was.
TEST_F(ThemeSelect, OpenWindowsTakeTheNewThemesFrame)
{
    Write(themes + "/Plain/Setup.txt", "DRAWBYHAND 0\n");
    Write(themes + "/Vector/Setup.txt", "DRAWBYHAND 1\n");
    ASSERT_TRUE(SetTheme("Plain"));
    Rect bounds = {100, 100, 300, 400};
    WindowPtr w = NewWindow(nullptr, &bounds, "Score", true, 0, (WindowPtr)-1, true, 0);
    ASSERT_NE(w, nullptr);
    Rect before;
    TeloGetWindowGlobalContent(w, &before);

    ASSERT_TRUE(SetTheme("Vector"));
    UpdateThemeOnScreen();

    Rect content;
    TeloGetWindowGlobalContent(w, &content);
    EXPECT_EQ(content.left, before.left);
    EXPECT_EQ(content.top, before.top);
    EXPECT_EQ(content.right, before.right);
    EXPECT_EQ(content.bottom, before.bottom);
    const Rect frame = (*w->strucRgn)->rgnBBox;
    EXPECT_EQ(frame.top, content.top - 24);
    EXPECT_EQ(frame.left, content.left - 1);
    EXPECT_EQ(frame.right, content.right + 1);
    EXPECT_EQ(frame.bottom, content.bottom + 1);
}

// A live switch with three windows open (a document, a movable dialog, a
// utility palette) draws every frame anew in the new look, and each whole:
// the same frame as a window of its kind opened after the switch.
TEST_F(ThemeSelect, ALiveSwitchRedrawsEveryFrameWhole)
{
    Write(themes + "/Vector/Setup.txt", "DRAWBYHAND 1\n");
    Write(themes + "/Plain/Setup.txt", "DRAWBYHAND 0\n");
    ASSERT_TRUE(SetTheme("Vector"));
    const int16_t kinds[] = {0, 5, 1063};
    // The frame's pixels (the buffer less the content), row by row.
    auto frame = [](WindowPtr w) {
        std::vector<uint32_t> out;
        GrafPtr saved = qd.thePort;
        _SetPort(&w->port);
        TeloWindowProc(0, w, kWindowDrawMsg, 0);
        const Rect m = w->port.frameMargins;
        const uint8_t was = TeloSetSystemDrawFlag(&w->port, 1);
        const int width = TeloGetPortPhysicalWidth(&w->port), height = TeloGetPortPhysicalHeight(&w->port);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                const bool content = x >= m.left && x < width - m.right && y >= m.top && y < height - m.bottom;
                if (!content) {
                    const Px p = Get(&w->port, x, y);
                    out.push_back((uint32_t)p.r << 16 | (uint32_t)p.g << 8 | p.b);
                }
            }
        TeloSetSystemDrawFlag(&w->port, was);
        _SetPort(saved);
        return out;
    };
    std::vector<WindowPtr> windows;
    std::vector<std::vector<uint32_t>> before;
    for (int i = 0; i < 3; i++) {
        Rect bounds = {(int16_t)(100 + 150 * i), 100, (int16_t)(200 + 150 * i), 400};
        WindowPtr w = NewWindow(nullptr, &bounds, "Score", true, kinds[i], (WindowPtr)-1, true, 0);
        ASSERT_NE(w, nullptr);
        windows.push_back(w);
    }
    for (WindowPtr w : windows)
        before.push_back(frame(w));

    ASSERT_TRUE(SetTheme("Plain"));
    UpdateThemeOnScreen();
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(kinds[i]);
        const std::vector<uint32_t> after = frame(windows[(size_t)i]);
        EXPECT_NE(after, before[(size_t)i]) << "the frame changed";
        Rect bounds = {(int16_t)(100 + 150 * i), 500, (int16_t)(200 + 150 * i), 800};
        WindowPtr fresh = NewWindow(nullptr, &bounds, "Score", true, kinds[i], (WindowPtr)-1, true, 0);
        ASSERT_NE(fresh, nullptr);
        // The fresh window is the front one: the old one is drawn again as
        // an inactive one for the comparison.
        windows[(size_t)i]->hilited = fresh->hilited;
        EXPECT_EQ(frame(windows[(size_t)i]), frame(fresh)) << "drawn whole in the new look";
        DisposeWindow(fresh);
    }
}

} // namespace

}  // namespace theme_select_test
