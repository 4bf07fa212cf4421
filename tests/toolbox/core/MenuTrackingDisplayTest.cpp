// Menu tracking on a real X server: the toolbox demo's bar (Fichier with
// Ouvrir, Ouvrir recent, Enregistrer; Edition) driven by xdotool. Alt plus
// a title's letter opens the menu, arrows, Return, Escape and letters
// choose, and Right from the last title wraps to the first, whose first
// item is then highlighted.
#include "ChildProcess.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace menu_tracking_display_test {

namespace {

std::string DemoPath() { return std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/tbdemo/tbdemo"; }

} // namespace

TEST(MenuTrackingDisplay, KeyboardSelectionsInTheBar)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    ChildProcess demo;
    ASSERT_TRUE(demo.Start(DemoPath(), {"tbdemo", "tracking"}, {"TBDEMO_TIMEOUT_MS=40000", "ASAN_OPTIONS=detect_leaks=0"}));
    std::string line;
    ASSERT_TRUE(ReadLineStartingWith(demo, "frame ", line, 15000)) << demo.Stderr();
    std::string id = std::to_string(strtoul(line.c_str() + 6, nullptr, 16));
    ASSERT_TRUE(ReadLineStartingWith(demo, "ready", line, 5000)) << demo.Stderr();
    // The pointer rests far from the bar and the menus, so only keys act.
    ASSERT_TRUE(RunXdotool({"windowfocus", "--sync", id}));
    ASSERT_TRUE(RunXdotool({"mousemove", "--window", id, "700", "500"}));

    struct Case {
        const char *what;
        std::vector<std::string> keys;
        std::vector<std::string> want; // the lines up to the choice
    };
    const std::vector<Case> cases = {
        {"Alt+F, Down, Return", {"alt+f", "Down", "Return"}, {"track 128", "choice 8388610"}},
        {"Alt+F, r", {"alt+f", "r"}, {"track 128", "choice 8388610"}},
        {"Alt+F, Escape", {"alt+f", "Escape"}, {"track 128", "choice 0"}},
        {"Alt+E, Right wraps", {"alt+e", "Right", "Down", "Down", "Return"},
         {"track 129", "track 128", "choice 8388611"}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"key", "--delay", "60"};
        args.insert(args.end(), c.keys.begin(), c.keys.end());
        ASSERT_TRUE(RunXdotool(args)) << c.what;
        std::vector<std::string> seen;
        ASSERT_TRUE(ReadLineStartingWith(demo, "choice", line, 8000, &seen)) << c.what << "\n" << demo.Stderr();
        EXPECT_EQ(seen, c.want) << c.what;
    }
    ASSERT_TRUE(RunXdotool({"key", "q"}));
    EXPECT_TRUE(ReadLineStartingWith(demo, "end", line, 5000));
}

}  // namespace menu_tracking_display_test
