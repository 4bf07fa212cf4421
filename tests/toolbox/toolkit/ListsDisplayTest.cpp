// Clicks in a list on a real X server: the toolbox demo's 10 × 2 list with
// the selection flags of each case, driven by xdotool (ctrl is the command
// key). After each click the demo prints LClick's answer and the selected
// cells.
#include "ChildProcess.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace lists_display_test {

namespace {

std::string DemoPath() { return std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/tbdemo/tbdemo"; }

class ListDemo {
public:
    bool Start(const char *flags)
    {
        if (!x_.Start())
            return false;
        if (!demo_.Start(DemoPath(), {"tbdemo", "list", flags},
                         {"TBDEMO_TIMEOUT_MS=60000", "ASAN_OPTIONS=detect_leaks=0"}))
            return false;
        std::string line;
        if (!ReadLineStartingWith(demo_, "frame ", line, 15000))
            return false;
        id_ = std::to_string(strtoul(line.c_str() + 6, nullptr, 16));
        if (!ReadLineStartingWith(demo_, "cell ", line, 5000))
            return false;
        std::istringstream(line.substr(5)) >> width_ >> height_;
        if (!ReadLineStartingWith(demo_, "origin ", line, 5000))
            return false;
        std::istringstream(line.substr(7)) >> left_ >> top_;
        return ReadLineStartingWith(demo_, "ready", line, 5000) && RunXdotool({"windowfocus", "--sync", id_});
    }

    // Clicks in cell (row, col), dx pixels right of its left edge, with the
    // modifier key held ("" none); the "click" and "selection" lines.
    std::vector<std::string> Click(int row, int col, const std::string &modifier = "", int dx = 10)
    {
        int x = left_ + col * width_ + dx, y = top_ + row * height_ + height_ / 2;
        std::vector<std::vector<std::string>> commands = {
            {"mousemove", "--window", id_, std::to_string(x), std::to_string(y)}};
        if (!modifier.empty())
            commands.push_back({"keydown", modifier});
        commands.push_back({"click", "1"});
        if (!modifier.empty())
            commands.push_back({"keyup", modifier});
        for (const auto &c : commands)
            if (!RunXdotool(c))
                return {"xdotool failed"};
        std::vector<std::string> seen;
        std::string line;
        if (!ReadLineStartingWith(demo_, "selection", line, 8000, &seen))
            return {"no selection line: " + demo_.Stderr()};
        return seen;
    }

    std::vector<std::string> DoubleClick(int row, int col)
    {
        int x = left_ + col * width_ + 10, y = top_ + row * height_ + height_ / 2;
        if (!RunXdotool({"mousemove", "--window", id_, std::to_string(x), std::to_string(y)}) ||
            !RunXdotool({"click", "--repeat", "2", "--delay", "80", "1"}))
            return {"xdotool failed"};
        std::vector<std::string> all, seen;
        std::string line;
        for (int i = 0; i < 2; i++) {
            if (!ReadLineStartingWith(demo_, "selection", line, 8000, &seen))
                return {"no selection line"};
            all.insert(all.end(), seen.begin(), seen.end());
            seen.clear();
        }
        return all;
    }

    void Quit()
    {
        RunXdotool({"key", "q"});
        std::string line;
        EXPECT_TRUE(ReadLineStartingWith(demo_, "end", line, 5000));
    }

private:
    XvfbDisplay x_;
    ChildProcess demo_;
    std::string id_;
    int width_ = 0, height_ = 0, left_ = 0, top_ = 0;
};

using Lines = std::vector<std::string>;

} // namespace

TEST(ListsDisplay, PlainCommandShiftAndDoubleClicks)
{
    ListDemo demo;
    ASSERT_TRUE(demo.Start("0"));
    EXPECT_EQ(demo.Click(1, 0), (Lines{"click 0", "selection 1,0"}));
    // A plain click elsewhere moves the selection.
    EXPECT_EQ(demo.Click(2, 0, "", 30), (Lines{"click 0", "selection 2,0"}));
    // Command toggles the clicked cell alone.
    EXPECT_EQ(demo.Click(7, 1, "ctrl"), (Lines{"click 0", "selection 2,0 7,1"}));
    EXPECT_EQ(demo.Click(7, 1, "ctrl", 40), (Lines{"click 0", "selection 2,0"}));
    // Shift spans the rectangle from the selected cell, nothing else.
    EXPECT_EQ(demo.Click(7, 1, "ctrl", 60), (Lines{"click 0", "selection 2,0 7,1"}));
    EXPECT_EQ(demo.Click(5, 1, "shift"),
              (Lines{"click 0", "selection 2,0 2,1 3,0 3,1 4,0 4,1 5,0 5,1"}));
    // The second click at the same point is a double click.
    EXPECT_EQ(demo.DoubleClick(8, 0), (Lines{"click 0", "selection 8,0", "click 1", "selection 8,0"}));
    demo.Quit();
}

TEST(ListsDisplay, OnlyOneKeepsTheShiftClickedCell)
{
    ListDemo demo;
    ASSERT_TRUE(demo.Start("0x80"));
    EXPECT_EQ(demo.Click(2, 0), (Lines{"click 0", "selection 2,0"}));
    EXPECT_EQ(demo.Click(5, 1, "shift"), (Lines{"click 0", "selection 5,1"}));
    EXPECT_EQ(demo.Click(6, 0, "ctrl"), (Lines{"click 0", "selection 6,0"}));
    demo.Quit();
}

TEST(ListsDisplay, UseSenseTogglesWithPlainClicks)
{
    ListDemo demo;
    ASSERT_TRUE(demo.Start("0x04"));
    EXPECT_EQ(demo.Click(4, 0), (Lines{"click 0", "selection 4,0"}));
    EXPECT_EQ(demo.Click(4, 0, "", 40), (Lines{"click 0", "selection"}));
    demo.Quit();
}

}  // namespace lists_display_test
