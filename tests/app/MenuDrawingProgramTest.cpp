// The program's menus as a person sees them: every title of the menu bar,
// clicked, pulls down a pane in which no item is left blank, enabled items
// in dark ink and disabled ones in grey.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace menu_drawing_program_test {

namespace {

using namespace programme;

// The pane's white (the shipped themes' panes are opaque).
bool White(const uint8_t *p) { return p[0] > 225 && p[1] > 225 && p[2] > 225; }
// The highlight of the item under the mouse or the keyboard.
bool Highlight(const uint8_t *p) { return p[2] > 200 && p[0] < 60 && p[1] < 60; }
bool Background(const uint8_t *p) { return White(p) || Highlight(p); }

struct Pane {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The pane pulled down below the bar at column x: its first row is the
// pane's background (white, or the highlight of its first item) from edge
// to edge, and nothing else covers its first column.
Pane FindPane(const ScreenImage &image, int x, int top)
{
    Pane pane;
    int y = top;
    while (y < top + 4 && !Background(image.At(x, y)))
        y++;
    if (!Background(image.At(x, y)))
        return pane;
    pane.top = y;
    pane.left = x;
    while (pane.left > 0 && Background(image.At(pane.left - 1, y)))
        pane.left--;
    pane.right = x;
    while (pane.right < image.width && Background(image.At(pane.right, y)))
        pane.right++;
    pane.bottom = y;
    while (pane.bottom < image.height && Background(image.At(pane.left + 1, pane.bottom)))
        pane.bottom++;
    return pane;
}

class MenuDrawingProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string home;
        ASSERT_NO_FATAL_FAILURE(PrepareEcranNuSon(x_, 1600, 1200, &home));
        char name[32];
        snprintf(name, sizeof name, "menuT%08d", (int)getpid());
        name_ = name;
        const char *bin = getenv("BREVANO_BINARY_DIR");
        program_ = std::string(bin ? bin : ".") + "/brevano";
        const std::string folder = home + "/scores";
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }

    unsigned long Window()
    {
        int status = -1;
        std::string out = RunProgram({"xdotool", "search", "--name", "Tivane Companion"}, &status);
        return status == 0 ? strtoul(out.c_str(), nullptr, 10) : 0;
    }

    XvfbDisplay x_;
    std::string name_, program_;
};

} // namespace

TEST_F(MenuDrawingProgram, EveryPulledDownMenuShowsItsItems)
{
    ChildProcess p;
    SansDocumentAuDemarrage();
    ASSERT_TRUE(p.Start(program_, {name_}, {"ASAN_OPTIONS=detect_leaks=0"}));
    std::string line;
    ASSERT_TRUE(ReadLineStartingWith(p, "*** Brevano Init time", line, 240000)) << p.Stderr();
    unsigned long window = 0;
    for (int i = 0; i < 100 && !window; i++, usleep(100000))
        window = Window();
    ASSERT_NE(window, 0u);

    ScreenImage image;
    int barBottom = 0;
    std::vector<std::pair<int, int>> titles;
    for (int i = 0; i < 50 && titles.size() < 4; i++, usleep(200000)) {
        if (!CaptureWindow(window, image))
            continue;
        barBottom = BarBottom(image);
        if (barBottom > 10)
            titles = Titles(image, barBottom);
    }
    WritePngArtifact("MenuDrawingProgram-bar", image.width, image.height, image.rgb);
    ASSERT_GE(titles.size(), 4u) << "no menu bar titles found";

    RunXdotool({"windowfocus", "--sync", std::to_string(window)});
    int opened = 0, withDisabled = 0, seeThrough = 0;
    for (size_t t = 0; t < titles.size(); t++) {
        const int cx = (titles[t].first + titles[t].second) / 2;
        RunXdotool({"mousemove", "--window", std::to_string(window), std::to_string(cx), std::to_string(barBottom / 2)});
        usleep(300000);
        ScreenImage before;
        CaptureWindow(window, before);
        RunXdotool({"click", "1"});
        Pane pane;
        for (int i = 0; i < 3 && pane.bottom - pane.top < 10; i++) {
            usleep(500000);
            if (CaptureWindow(window, image))
                pane = FindPane(image, titles[t].first, barBottom);
            // An opaque palette under the bar is as light as a pane: only
            // what the click brought counts.
            int changed = 0;
            for (int y = pane.top; y < pane.bottom && before.width == image.width; y++)
                changed += memcmp(before.At(pane.left + 1, y), image.At(pane.left + 1, y), 3) != 0;
            if (changed * 2 < pane.bottom - pane.top)
                pane = Pane{};
        }
        RunXdotool({"key", "Escape"});
        usleep(300000);
        if (pane.bottom - pane.top < 10)
            continue; // a title whose menu did not open (a disabled menu)
        opened++;
        WritePngArtifact("MenuDrawingProgram-menu" + std::to_string(t), image.width, image.height, image.rgb);
        // Split the pane into text lines; a blank item would leave a blank
        // stretch of an item's height and the gap between two lines (about
        // 20 pixels), where two separators in a row leave 15.
        int blankRun = 0, longestBlank = 0, lines = 0, greyOnly = 0, dark = 0, grey = 0;
        bool inLine = false;
        for (int y = pane.top; y < pane.bottom - 4; y++) {
            // In the highlighted item the text is white on the highlight.
            const bool lit = Highlight(image.At(pane.left + 1, y));
            int rowDark = 0, rowGrey = 0;
            for (int x = pane.left + 1; x < pane.right - 1; x++) {
                rowDark += Dark(image.At(x, y)) || (lit && !Highlight(image.At(x, y)));
                rowGrey += !lit && Grey(image.At(x, y));
            }
            if (rowDark + rowGrey > 0) {
                if (!inLine) {
                    lines++;
                    dark = grey = 0;
                }
                inLine = true;
                dark += rowDark;
                grey += rowGrey;
                blankRun = 0;
            } else {
                if (inLine && dark == 0 && grey > 0)
                    greyOnly++;
                inLine = false;
                if (++blankRun > longestBlank)
                    longestBlank = blankRun;
            }
        }
        EXPECT_GE(lines, 1) << "menu " << t << " shows nothing";
        EXPECT_LT(longestBlank, 18) << "menu " << t << " has a blank item";
        // Below the last item the pane is blank to its corner: no grow box
        // is drawn over the last keyboard equivalent.
        int bottom = pane.top;
        while (bottom < image.height && Background(image.At(pane.right - 1, bottom)))
            bottom++;
        int corner = 0;
        for (int y = bottom - 3; y < bottom; y++)
            for (int x = pane.right - 20; x < pane.right - 1; x++)
                corner += Dark(image.At(x, y));
        EXPECT_EQ(corner, 0) << "menu " << t << " has something drawn in its bottom-right corner (" << pane.left << "," << pane.top << "," << pane.right << "," << bottom << ")";
        withDisabled += greyOnly > 0;
        // The blank margin under the last item is the pane's own white: the
        // desktop does not show through the pane.
        const uint8_t *margin = image.At((pane.left + pane.right) / 2, bottom - 2);
        seeThrough += !(margin[0] == 255 && margin[1] == 255 && margin[2] == 255);
    }
    EXPECT_GE(opened, 4);
    // Several menus hold items disabled while no score is open.
    EXPECT_GE(withDisabled, 1);
    // Pulled-down menus are opaque: a score seen through a pane makes its
    // items hard to read.
    EXPECT_EQ(seeThrough, 0);

    p.Signal(SIGTERM);
    p.Wait(10000);
}

}  // namespace menu_drawing_program_test
