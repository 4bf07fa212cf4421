// A focused main window on the test's own X server, driven with xdotool,
// for the tests of mouse waits and clicks.
#pragma once

#include "ChildProcess.h"
#include "Events.h"
#include "MainWindowTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

struct FenetreSourisX : ::testing::Test {
    XvfbDisplay x;
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(800, 600));
        OpenFocusedMainWindow();
        FlushEvents(0xFFFF, 0);
    }
    void Xdotool(std::vector<std::string> args)
    {
        args.insert(args.begin(), "xdotool");
        int status = -1;
        RunProgram(args, &status);
        ASSERT_EQ(0, status);
    }
    std::string Fenetre() const { return std::to_string(MainWindowId()); }
};
