// Menu selection on a real X server: the toolbox demo's bar of menus 1001
// (Score) and 1002 (Edit), driven by xdotool. Pressing on a title, moving
// to an item and releasing chooses it; the title stays highlighted until
// HiliteMenu(0). A click on the bar outside every title chooses nothing
// and leaves the menu-open flag clear; Command keys choose through
// MenuEvent.
#include "ChildProcess.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace menu_select_display_test {

namespace {

std::string DemoPath() { return std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/tbdemo/tbdemo"; }

// The two numbers after the prefix of a "title X Y" line.
std::vector<std::string> Numbers(const std::string &line)
{
    std::istringstream in(line);
    std::string word, x, y;
    in >> word >> x >> y;
    return {x, y};
}

} // namespace

TEST(MenuSelectDisplay, MouseAndKeysInTheBar)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    ChildProcess demo;
    ASSERT_TRUE(demo.Start(DemoPath(), {"tbdemo", "menus", "select"},
                           {"TBDEMO_TIMEOUT_MS=40000", "ASAN_OPTIONS=detect_leaks=0"}));
    std::string line;
    ASSERT_TRUE(ReadLineStartingWith(demo, "frame ", line, 15000)) << demo.Stderr();
    std::string id = std::to_string(strtoul(line.c_str() + 6, nullptr, 16));
    ASSERT_TRUE(ReadLineStartingWith(demo, "edit ", line, 5000)) << demo.Stderr();
    EXPECT_EQ(line, "edit 1002");
    ASSERT_TRUE(ReadLineStartingWith(demo, "title ", line, 5000)) << demo.Stderr();
    std::vector<std::string> title = Numbers(line);
    ASSERT_TRUE(ReadLineStartingWith(demo, "item ", line, 5000)) << demo.Stderr();
    std::vector<std::string> item = Numbers(line);
    ASSERT_TRUE(ReadLineStartingWith(demo, "ready", line, 5000)) << demo.Stderr();
    ASSERT_TRUE(RunXdotool({"windowfocus", "--sync", id}));

    struct Case {
        const char *what;
        std::vector<std::vector<std::string>> commands;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"press on Score, release on item 3",
         {{"mousemove", "--window", id, title[0], title[1]},
          {"mousedown", "1"},
          // The pointer moves on once the pane has slid in, as a hand does.
          {"sleep", "0.5"},
          {"mousemove", "--window", id, item[0], item[1]},
          {"mouseup", "1"}},
         {"choice 0x03E90003", "hilited 1001 open 0", "released 32767"}},
        {"click on the bar past the titles",
         {{"mousemove", "--window", id, "700", "10"}, {"click", "1"}},
         {"choice 0x00000000", "hilited 32767 open 0", "released 32767"}},
        {"Command-V",
         {{"mousemove", "--window", id, "700", "500"}, {"key", "ctrl+v"}},
         {"choice 0x03EA0005", "hilited 1002 open 0", "released 32767"}},
    };
    for (const Case &c : cases) {
        for (const std::vector<std::string> &command : c.commands)
            ASSERT_TRUE(RunXdotool(command)) << c.what;
        std::vector<std::string> seen;
        ASSERT_TRUE(ReadLineStartingWith(demo, "released", line, 8000, &seen)) << c.what << "\n" << demo.Stderr();
        EXPECT_EQ(seen, c.want) << c.what;
    }
    ASSERT_TRUE(RunXdotool({"key", "q"}));
    EXPECT_TRUE(ReadLineStartingWith(demo, "end", line, 5000));
}

}  // namespace menu_select_display_test
