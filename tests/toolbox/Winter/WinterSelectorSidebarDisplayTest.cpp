// The file selector's sidebar as a person sees and uses it, through
// tools/sfdemo under its own X server. On a first run the dialog's content
// lies at (100, 100) of the main window, 700 x 400, with the sidebar item
// at (106, 132)-(290, 468); its rows start one pixel inside: a header row
// is 22 high, an entry row 24, and each header's disclosure triangle lies
// 8 wide from x 269, 7 below the header's top.
#include "ChildProcess.h"
#include "DemoWindowTestSupport.h"
#include "PngArtifacts.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace winter_selector_sidebar_display_test {

namespace {

const int kSidebarTop = 133, kTriangleLeft = 269, kTriangleWidth = 8;

void WriteText(const std::string &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

class SidebarDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1600, 1200));
        home_ = getenv("HOME");
        WriteText(home_ + "/.asoundrc", "pcm.!default { type null }\n");
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
        folder_ = home_ + "/files/";
        ASSERT_EQ(mkdir(folder_.c_str(), 0755), 0);
        // The desktop's folder, so that the places listed do not depend on
        // the machine.
        mkdir((home_ + "/Desktop").c_str(), 0755);
    }
    void TearDown() override { Stop(); }
    void Stop()
    {
        StopDemoWindow(p_);
        window_ = 0;
    }

    void Run(const std::vector<std::string> &args)
    {
        window_ = StartDemoWindow(p_, bin_, "sfdemo", args);
        ASSERT_NE(window_, 0u);
        usleep(1500000);
    }
    void Click(int x, int y, int count = 1) { ClickDemoWindow(window_, x, y, count, 1200000); }
    void Key(const std::string &key) { KeyDemoWindow(key); }
    void Type(const std::string &text) { TypeDemoWindow(text); }
    ScreenImage Capture(const std::string &name)
    {
        ScreenImage image;
        for (int i = 0; i < 20 && !CaptureWindow(window_, image); i++)
            usleep(200000);
        WritePngArtifact(name, image.width, image.height, image.rgb);
        return image;
    }
    // The window once the sidebar is built: its Locations section holds
    // places (or after ten seconds). The window shows before its lists.
    ScreenImage CaptureSidebar(const std::string &name);
    // The reply's lines up to "end", without the mode line.
    std::string Reply()
    {
        std::string line, all;
        std::vector<std::string> seen;
        if (!ReadLineStartingWith(p_, "end", line, 20000, &seen))
            return "no reply";
        for (const std::string &s : seen)
            if (s.rfind("good", 0) == 0 || s.rfind("name", 0) == 0 || s.rfind("folder", 0) == 0)
                all += s + "\n";
        Stop();
        return all;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long window_ = 0;
    std::string home_, bin_, folder_;
};

bool Same(const uint8_t *a, const uint8_t *b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// How many pixels of the triangle's column band differ from the sidebar's
// background on row y.
int InkAcross(const ScreenImage &image, int y)
{
    const uint8_t *back = image.At(kTriangleLeft - 6, y);
    int n = 0;
    for (int x = kTriangleLeft; x < kTriangleLeft + kTriangleWidth; x++)
        n += !Same(image.At(x, y), back);
    return n;
}

// The rows where a header's triangle starts: ink in the triangle's band
// with none on the row above, from the sidebar's top down to y limit.
std::vector<int> TriangleTops(const ScreenImage &image, int limit)
{
    std::vector<int> tops;
    for (int y = kSidebarTop; y < limit; y++)
        if (InkAcross(image, y) > 0 && InkAcross(image, y - 1) == 0)
            tops.push_back(y);
    return tops;
}

// A header's top is its triangle's top less 7.
int HeaderTop(int triangleTop) { return triangleTop - 7; }

} // namespace

ScreenImage SidebarDisplay::CaptureSidebar(const std::string &name)
{
    ScreenImage image;
    for (int i = 0; i < 50; i++, usleep(200000))
        if (CaptureWindow(window_, image)) {
            std::vector<int> tops = TriangleTops(image, 467);
            if (tops.size() == 3 || (tops.size() == 4 && tops[3] - tops[2] > 22))
                break;
        }
    WritePngArtifact(name, image.width, image.height, image.rgb);
    return image;
}

TEST_F(SidebarDisplay, FourSectionsInOrderAndALocationClickEntersItsFolder)
{
    WriteText(folder_ + "a.txt", "a");
    WriteText(home_ + "/b.txt", "b");
    Run({"open", "--folder", folder_});
    ScreenImage image = CaptureSidebar("SidebarDisplay-first-run.png");
    std::vector<int> tops = TriangleTops(image, 467);
    ASSERT_EQ(tops.size(), 4u) << "one triangle per section header";
    // No favourites: Recents right under Favorites; one recent folder (the
    // start folder): Locations one row further; then the places.
    EXPECT_EQ(HeaderTop(tops[0]), kSidebarTop);
    EXPECT_EQ(HeaderTop(tops[1]), kSidebarTop + 22);
    EXPECT_EQ(HeaderTop(tops[2]), kSidebarTop + 22 * 2 + 24);
    int places = (tops[3] - tops[2] - 22) / 24;
    EXPECT_EQ((tops[3] - tops[2] - 22) % 24, 0);
    EXPECT_GE(places, 6) << "Recents, Desktop, Documents, Zelvor Documents, Home, Root at least";
    // Open sections: each triangle points down, its first row full width.
    for (int t : tops)
        EXPECT_EQ(InkAcross(image, t), kTriangleWidth) << "triangle at " << t;
    // The start folder's row holds a folder picture left of its name.
    const int recentRow = kSidebarTop + 22 * 2;
    const uint8_t *back = image.At(110, recentRow + 12);
    int ink = 0;
    for (int x = 114; x < 138; x++)
        ink += !Same(image.At(x, recentRow + 12), back);
    EXPECT_GT(ink, 8) << "the recent folder's picture";
    ink = 0;
    for (int x = 142; x < 240; x++)
        ink += !Same(image.At(x, recentRow + 12), back);
    EXPECT_GT(ink, 3) << "the recent folder's name";

    // The fifth place is Home: a click enters the home folder.
    const int home = HeaderTop(tops[2]) + 22 + 4 * 24 + 12;
    Click(200, home);
    Capture("SidebarDisplay-home.png");
    Type("b");
    Key("Return");
    EXPECT_EQ(Reply(), "good 1\nname b.txt\nfolder " + home_ + "/\n");
}

TEST_F(SidebarDisplay, AFolderOpenedAppearsInRecentsOnTheNextRun)
{
    ASSERT_EQ(mkdir((folder_ + "sub").c_str(), 0755), 0);
    WriteText(folder_ + "sub/c.txt", "c");
    const std::string other = home_ + "/other/";
    ASSERT_EQ(mkdir(other.c_str(), 0755), 0);
    WriteText(other + "d.txt", "d");

    // First run: into sub/ and open c.txt there.
    Run({"open", "--folder", folder_});
    Type("s");
    Key("Return");
    Type("c");
    Key("Return");
    EXPECT_EQ(Reply(), "good 1\nname c.txt\nfolder " + folder_ + "sub/\n");

    // Second run elsewhere: Recents shows other/, then sub/, then files/.
    Run({"open", "--folder", other});
    ScreenImage image = CaptureSidebar("SidebarDisplay-recents.png");
    std::vector<int> tops = TriangleTops(image, 467);
    ASSERT_GE(tops.size(), 3u);
    EXPECT_EQ(HeaderTop(tops[2]), kSidebarTop + 22 * 2 + 3 * 24) << "three recent folders";
    Click(200, kSidebarTop + 22 * 2 + 24 + 12);
    Type("c");
    Key("Return");
    EXPECT_EQ(Reply(), "good 1\nname c.txt\nfolder " + folder_ + "sub/\n");
}

TEST_F(SidebarDisplay, AHeaderClickClosesItsSectionForThisAndLaterRuns)
{
    WriteText(folder_ + "a.txt", "a");
    Run({"open", "--folder", folder_});
    ScreenImage before = CaptureSidebar("SidebarDisplay-before-close.png");
    std::vector<int> open = TriangleTops(before, 467);
    ASSERT_EQ(open.size(), 4u);
    Click(180, kSidebarTop + 22 + 11);
    ScreenImage after = Capture("SidebarDisplay-recents-closed.png");
    std::vector<int> closed = TriangleTops(after, 467);
    ASSERT_EQ(closed.size(), 4u);
    // The recent folder's row is gone: the later headers moved up one row,
    // and the Recents triangle points right (its first row one pixel).
    EXPECT_EQ(closed[0], open[0]);
    EXPECT_EQ(closed[1], open[1]);
    EXPECT_EQ(closed[2], open[2] - 24);
    EXPECT_EQ(closed[3], open[3] - 24);
    EXPECT_LE(InkAcross(after, closed[1]), 2);
    EXPECT_EQ(InkAcross(after, closed[2]), kTriangleWidth);
    Key("Escape");
    EXPECT_EQ(Reply(), "good 0\nname \nfolder \n");

    // The next run opens with Recents still closed.
    Run({"open", "--folder", folder_});
    ScreenImage again = CaptureSidebar("SidebarDisplay-recents-still-closed.png");
    std::vector<int> later = TriangleTops(again, 467);
    ASSERT_EQ(later.size(), 4u);
    EXPECT_EQ(later[2], closed[2]);
    Key("Escape");
    Reply();
}

TEST_F(SidebarDisplay, APlaceDraggedOntoFavoritesStaysThereAndOpens)
{
    WriteText(home_ + "/b.txt", "b");
    Run({"open", "--folder", folder_});
    ScreenImage before = CaptureSidebar("SidebarDisplay-before-drag.png");
    std::vector<int> tops = TriangleTops(before, 467);
    ASSERT_EQ(tops.size(), 4u);
    // Home, the fifth place, held past the double-click time and dropped on
    // the Favorites header.
    const int home = HeaderTop(tops[2]) + 22 + 4 * 24 + 12;
    RunXdotool({"mousemove", "--window", std::to_string(window_), "200", std::to_string(home)});
    usleep(100000);
    RunXdotool({"mousedown", "1"});
    usleep(900000);
    RunXdotool({"mousemove", "--window", std::to_string(window_), "200", std::to_string(home - 60)});
    usleep(200000);
    RunXdotool({"mousemove", "--window", std::to_string(window_), "200", std::to_string(kSidebarTop + 11)});
    usleep(300000);
    RunXdotool({"mouseup", "1"});
    usleep(1500000);
    std::vector<int> after = TriangleTops(Capture("SidebarDisplay-after-drag.png"), 467);
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after[1], tops[1] + 24) << "one favourite above Recents";
    EXPECT_EQ(after[2], tops[2] + 24);
    Key("Escape");
    EXPECT_EQ(Reply(), "good 0\nname \nfolder \n");

    // Kept for the next run, where a click on it enters the home folder.
    Run({"open", "--folder", folder_});
    std::vector<int> later = TriangleTops(CaptureSidebar("SidebarDisplay-favorite-kept.png"), 467);
    ASSERT_GE(later.size(), 3u);
    EXPECT_EQ(later[1], after[1]);
    Click(200, kSidebarTop + 22 + 12);
    Type("b");
    Key("Return");
    EXPECT_EQ(Reply(), "good 1\nname b.txt\nfolder " + home_ + "/\n");
}

}  // namespace winter_selector_sidebar_display_test
