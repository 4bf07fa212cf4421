// The main window on the test's own X server, as the input and screen
// update tests need it: opened, mapped and given the focus, and a pump
// driven until a condition holds or a deadline passes.
#pragma once

#include "PixelTestSupport.h"
#include "WindowSettings.h"
#include "WinterSysEvents.h"
#include "WinterSysMDI.h"
#include "WinterSysStartup.h"
#include "WinterSysX11.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

inline Display *MainDisplay()
{
    WinterMDIView view{};
    return WinterSysGetMDIView(&view) ? (Display *)view.display : nullptr;
}

inline unsigned long MainWindowId()
{
    WinterMDIView view{};
    return WinterSysGetMDIView(&view) ? view.window : 0;
}

// Pumps until done() holds; false after timeoutMs.
inline bool PumpUntil(const std::function<bool()> &done, int timeoutMs = 4000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        WinterSysDoEvent();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Opens the main window, waits until it is viewable and gives it the focus.
inline void OpenFocusedMainWindow()
{
    StartPixelTests();
    teloSettings.scalePercent = 100;
    ASSERT_EQ(1, SystemDependantInitWindowSystem(1));
    Display *display = MainDisplay();
    Window window = MainWindowId();
    ASSERT_NE(nullptr, display);
    ASSERT_TRUE(PumpUntil([&] {
        XWindowAttributes a;
        return XGetWindowAttributes(display, window, &a) && a.map_state == IsViewable;
    })) << "the main window is mapped";
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XFlush(display);
    ASSERT_TRUE(PumpUntil([] { return WinterSysIsApplActive() != 0; })) << "the focus arrived";
}
