// The main window for the screen benchmarks: a private Xvfb (stopped at
// exit) and the main window moved and sized to width x height, with its draw
// area at that size. Header-only, like the server start it uses.
#pragma once

#include "PhysicalWindows.h"
#include "WinterSysDrawArea.h"
#include "WinterSysMDI.h"
#include "WinterSysStartup.h"

#include "WinterSysX11.h"
#include "../tests/support/XvfbServer.h"

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

inline pid_t gBenchServer = -1;

inline void StopBenchServer()
{
    if (gBenchServer > 0) {
        kill(gBenchServer, SIGTERM);
        waitpid(gBenchServer, nullptr, 0);
    }
}

// The main draw area, or null when no server or window could be had.
inline WinterDrawArea *StartBenchMainWindow(int width, int height)
{
    std::string display = StartXvfbServer(2400, 1400, &gBenchServer);
    if (display.empty())
        return nullptr;
    atexit(StopBenchServer);
    setenv("DISPLAY", display.c_str(), 1);
    SystemDependantInitWindowSystem(1);
    WinterMDIView view;
    if (!WinterSysGetMDIView(&view))
        return nullptr;
    XMoveResizeWindow((Display *)view.display, view.window, 0, 0, width, height);
    TeloResizeFrame((int16_t)width, (int16_t)height);
    WinterDrawArea *a = (WinterDrawArea *)WinterSysGetMDIDrawArea();
    return a && a->width == width && a->height == height ? a : nullptr;
}
