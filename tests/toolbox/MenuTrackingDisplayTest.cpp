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

namespace {

std::string DemoPath() { return std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/tbdemo/tbdemo"; }

bool ReadUntil(ChildProcess &demo, const std::string &prefix, std::string &line, int timeoutMs,
               std::vector<std::string> *seen = nullptr)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                       .count();
        if (!demo.ReadLine(line, left > 0 ? left : 1))
            return false;
        if (seen)
            seen->push_back(line);
        if (line.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}

bool Xdotool(const std::vector<std::string> &args)
{
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    int status = -1;
    RunProgram(argv, &status, 5000);
    return status == 0;
}

} // namespace

TEST(MenuTrackingDisplay, KeyboardSelectionsInTheBar)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start());
    ChildProcess demo;
    ASSERT_TRUE(demo.Start(DemoPath(), {"tbdemo", "tracking"}, {"TBDEMO_TIMEOUT_MS=40000", "ASAN_OPTIONS=detect_leaks=0"}));
    std::string line;
    ASSERT_TRUE(ReadUntil(demo, "frame ", line, 15000)) << demo.Stderr();
    std::string id = std::to_string(strtoul(line.c_str() + 6, nullptr, 16));
    ASSERT_TRUE(ReadUntil(demo, "ready", line, 5000)) << demo.Stderr();
    // The pointer rests far from the bar and the menus, so only keys act.
    ASSERT_TRUE(Xdotool({"windowfocus", "--sync", id}));
    ASSERT_TRUE(Xdotool({"mousemove", "--window", id, "700", "500"}));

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
        ASSERT_TRUE(Xdotool(args)) << c.what;
        std::vector<std::string> seen;
        ASSERT_TRUE(ReadUntil(demo, "choice", line, 8000, &seen)) << c.what << "\n" << demo.Stderr();
        EXPECT_EQ(seen, c.want) << c.what;
    }
    ASSERT_TRUE(Xdotool({"key", "q"}));
    EXPECT_TRUE(ReadUntil(demo, "end", line, 5000));
}
