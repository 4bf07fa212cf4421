// Clicks in the file selector's list view as a person makes them, through
// tools/sfdemo under its own X server with xdotool: Shift and Command
// (Control here) clicks select as in a desktop file chooser, a column's
// edge dragged narrower stops at 32 pixels, a click near the sort column's
// edge turns the order round, a header held and dropped on another moves
// its column, the header's menu puts the columns back, and a folder's
// disclosure triangle opens it in the outline without selecting it. What the run leaves is read back
// from its reply and from the settings file written when it closes. On a
// first run the dialog lies at (100, 100) of the main window with the
// sidebar shown, so the list starts at x 312, y 132; Command-M turns it to
// the list view, whose rows of 24 start 28 pixels below the list's top and
// whose Name column (220 wide) ends its hit area at x 595.
#include "DemoWindowTestSupport.h"
#include "PngArtifacts.h"
#include "SelectorTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace winter_selector_mouse_test {

namespace {

const int kListLeft = 312, kListTop = 132;
const int kNameEdge = 591;      // on the Name column's edge (zone 2)
const int kNameNearEdge = 583;  // within 16 pixels of it (zone 3)

int RowY(int i) { return kListTop + 28 + 12 + 24 * i; }
const int kRowX = 440;

void WriteText(const std::string &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

// The selector's settings as the run left them.
struct Settings {
    SelectorRequest q;
    bool read = false;
    explicit Settings(const std::string &home)
    {
        int status = -1;
        std::string found = RunProgram({"find", home, "-name", "WteloFileSelector.pref"}, &status);
        found = found.substr(0, found.find('\n'));
        memset(&q, 0, sizeof q);
        if (found.empty())
            return;
        SetSelectorPrefPath(found.c_str());
        SelectorClearRequest(&q);
        ReadSelectorPrefs(&q);
        SetSelectorPrefPath(nullptr);
        read = true;
    }
    ~Settings()
    {
        DisposeRecentFolders();
        DisposeFavorites();
        DisposeOpenFolders();
        InSelData = nullptr;
    }
};

class SelectorMouse : public ::testing::Test {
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
    }
    void TearDown() override { StopDemoWindow(p_); }

    // The selector in list view.
    void Run(const std::string &mode)
    {
        window_ = StartDemoWindow(p_, bin_, "sfdemo", {mode, "--folder", folder_});
        ASSERT_NE(window_, 0u);
        usleep(1500000);
        Key("ctrl+m");
        usleep(500000);
    }
    void Move(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y)});
        usleep(100000);
    }
    void Click(int x, int y, const std::string &modifier = "")
    {
        Move(x, y);
        if (!modifier.empty())
            RunXdotool({"keydown", modifier});
        RunXdotool({"click", "1"});
        if (!modifier.empty())
            RunXdotool({"keyup", modifier});
        usleep(700000);
    }
    // Presses at (x, y), moves to (toX, y) in steps and releases there.
    void Drag(int x, int y, int toX)
    {
        Move(x, y);
        RunXdotool({"mousedown", "1"});
        usleep(300000);
        for (int step = 1; step <= 4; step++) {
            Move(x + (toX - x) * step / 4, y);
            usleep(150000);
        }
        RunXdotool({"mouseup", "1"});
        usleep(700000);
    }
    void Key(const std::string &key) { KeyDemoWindow(key); }
    void Snapshot(const std::string &name)
    {
        ScreenImage image;
        if (CaptureWindow(window_, image))
            WritePngArtifact(name, image.width, image.height, image.rgb);
    }
    // The "path" lines of the reply, in order.
    std::vector<std::string> ReplyPaths()
    {
        std::string line;
        std::vector<std::string> seen, paths;
        if (!ReadLineStartingWith(p_, "end", line, 20000, &seen))
            return {"no reply"};
        for (const std::string &s : seen)
            if (s.rfind("path ", 0) == 0)
                paths.push_back(s.substr(5 + folder_.size()));
        return paths;
    }
    void Close()
    {
        Key("Escape");
        std::string line;
        ReadLineStartingWith(p_, "end", line, 20000);
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long window_ = 0;
    std::string home_, bin_, folder_;
};

TEST_F(SelectorMouse, ShiftAndCommandClicksSelectAsInAFileChooser)
{
    // Listed files first, from z to a: f e d c b a.
    for (const char *name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt"})
        WriteText(folder_ + name, name);
    Run("several");
    // Without an anchor Shift-click selects e alone and anchors there; the
    // next Shift-click takes e to c, both ends included.
    Click(kRowX, RowY(1), "shift");
    Click(kRowX, RowY(3), "shift");
    Snapshot("SelectorMouse-shift-range");
    // Command-click on d, selected, deselects it and anchors there; Shift
    // then takes d to b and nothing else.
    Click(kRowX, RowY(2), "ctrl");
    Click(kRowX, RowY(4), "shift");
    Snapshot("SelectorMouse-command-then-shift");
    Key("Return");
    std::vector<std::string> paths = ReplyPaths();
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"b.txt", "c.txt", "d.txt"}));
}

TEST_F(SelectorMouse, AColumnDraggedNarrowerStopsAt32AndTheEdgeTurnsTheOrder)
{
    WriteText(folder_ + "a.txt", "a");
    Run("open");
    // The Name column is the sort key: a click just before its edge turns
    // the order round.
    Click(kNameNearEdge, kListTop + 12);
    // Its edge dragged far to the left: no narrower than 32.
    Drag(kNameEdge, kListTop + 12, kListLeft - 100);
    Snapshot("SelectorMouse-narrow-column");
    Close();
    Settings s(home_);
    ASSERT_TRUE(s.read) << "no settings file";
    EXPECT_EQ(s.q.columnWidth[kSelectorColumnName], 32);
    EXPECT_EQ(s.q.sortKey, (uint32_t)kSelectorColumnName);
    EXPECT_EQ(s.q.invertedSort, 1);
}

TEST_F(SelectorMouse, AColumnEdgeFollowsTheMouse)
{
    WriteText(folder_ + "a.txt", "a");
    Run("open");
    // From its edge 80 pixels to the right: the column's text starts at
    // x 367, so the mouse at 671 makes it 304 wide.
    Drag(kNameEdge, kListTop + 12, kNameEdge + 80);
    Close();
    Settings s(home_);
    ASSERT_TRUE(s.read) << "no settings file";
    EXPECT_EQ(s.q.columnWidth[kSelectorColumnName], kNameEdge + 80 - 367);
}

TEST_F(SelectorMouse, AHeaderHeldAndDroppedOnAnotherColumnMovesIt)
{
    WriteText(folder_ + "a.txt", "a");
    Run("open");
    // The Size column's header (x 599 to 639), held past the double-click
    // time, dropped on the Name column's.
    Move(605, kListTop + 12);
    RunXdotool({"mousedown", "1"});
    usleep(1200000);
    Move(500, kListTop + 12);
    Move(400, kListTop + 12);
    RunXdotool({"mouseup", "1"});
    usleep(700000);
    Snapshot("SelectorMouse-moved-column");
    Close();
    Settings s(home_);
    ASSERT_TRUE(s.read) << "no settings file";
    EXPECT_EQ(s.q.columnOrder[0], kSelectorColumnSize);
    EXPECT_EQ(s.q.columnOrder[1], kSelectorColumnName);
    EXPECT_EQ(s.q.columnOrder[2], kSelectorColumnDate);
}

TEST_F(SelectorMouse, TheHeadersMenuPutsTheColumnsBack)
{
    WriteText(folder_ + "a.txt", "a");
    Run("open");
    Drag(kNameEdge, kListTop + 12, kNameEdge - 100);
    Close();
    {
        Settings s(home_);
        ASSERT_TRUE(s.read) << "no settings file";
        ASSERT_EQ(s.q.columnWidth[kSelectorColumnName], kNameEdge - 100 - 367);
    }
    // The next run starts with the narrow column; a secondary click on the
    // header shows its one item under the mouse, which puts it back.
    StopDemoWindow(p_);
    window_ = StartDemoWindow(p_, bin_, "sfdemo", {"open", "--folder", folder_});
    ASSERT_NE(window_, 0u);
    usleep(1500000);
    Move(450, kListTop + 12);
    RunXdotool({"click", "3"});
    usleep(700000);
    Snapshot("SelectorMouse-header-menu");
    Click(470, kListTop + 12 + 7);
    Close();
    Settings s(home_);
    ASSERT_TRUE(s.read) << "no settings file";
    EXPECT_EQ(s.q.columnWidth[kSelectorColumnName], 220);
}

TEST_F(SelectorMouse, TheDisclosureTriangleOpensAFolderWithoutSelectingIt)
{
    WriteText(folder_ + "a.txt", "a");
    ASSERT_EQ(mkdir((folder_ + "sub").c_str(), 0755), 0);
    WriteText(folder_ + "sub/inner.txt", "i");
    Run("several");
    // Rows: a.txt, then sub; its triangle lies within 27 pixels of the
    // list's left edge.
    Click(kListLeft + 14, RowY(1));
    Snapshot("SelectorMouse-opened-folder");
    ScreenImage image;
    ASSERT_TRUE(CaptureWindow(window_, image));
    const uint8_t *band = image.At(kRowX + 150, RowY(1));
    EXPECT_FALSE(band[2] > 200 && band[0] < 60 && band[1] < 60) << "the folder's row was selected";
    // The folder's file is listed under it now, in the third row.
    Click(kRowX, RowY(2));
    Key("Return");
    EXPECT_EQ(ReplyPaths(), (std::vector<std::string>{"sub/inner.txt"}));
}

} // namespace

}  // namespace winter_selector_mouse_test
