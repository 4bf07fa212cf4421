// A focused main window on the test's own X server, driven with xdotool,
// for the tests of mouse waits and clicks.
#pragma once

#include "ChildProcess.h"
#include "Events.h"
#include "MainWindowTestSupport.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// Runs xdotool with these arguments; the test fails when it does.
inline void LanceXdotool(std::vector<std::string> args)
{
    args.insert(args.begin(), "xdotool");
    int status = -1;
    RunProgram(args, &status);
    ASSERT_EQ(0, status);
}

// Presses the mouse at the global point `depart` of X window `fenetre`;
// then, while `pendant` runs, an outside xdotool moves it to `arrivee`
// 0.3 s later and releases it `pause` seconds after that. A release left
// in the queue would end the drag at once, so the queue is flushed first.
template <typename F>
void GlisseSourisX(const std::string &fenetre, Point depart, Point arrivee, F pendant, const char *pause = "0.3")
{
    FlushEvents(mDownMask | mUpMask, 0);
    int status = -1;
    RunProgram({"xdotool", "mousemove", "--window", fenetre, std::to_string(depart.h), std::to_string(depart.v),
                "mousedown", "1"},
               &status);
    ASSERT_EQ(status, 0);
    PumpUntil([] { return StillDown() != 0; });
    ChildProcess suite;
    ASSERT_TRUE(suite.Start("xdotool", {"xdotool", "sleep", "0.3", "mousemove", "--window", fenetre,
                                        std::to_string(arrivee.h), std::to_string(arrivee.v), "sleep", pause,
                                        "mouseup", "1"}));
    pendant();
    EXPECT_EQ(suite.Wait(5000), 0);
}

struct FenetreSourisX : ::testing::Test {
    XvfbDisplay x;
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(800, 600));
        OpenFocusedMainWindow();
        FlushEvents(0xFFFF, 0);
    }
    void Xdotool(std::vector<std::string> args) { LanceXdotool(std::move(args)); }
    std::string Fenetre() const { return std::to_string(MainWindowId()); }
};
