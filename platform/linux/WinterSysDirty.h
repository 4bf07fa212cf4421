// Screen update of the platform layer: the toolbox hands over the dirty
// rectangles of its ports once per event-pump pass, between a start and an
// end call. Until the main X11 window exists nothing is composited; the
// calls only report to an installed hook. Main thread only.
#pragma once

#include "TeloTypes.h"
#include "WindowFrame.h"
#include "WinterSysStubs.h"

struct GrafPort;
struct WindowRecord;

// Receivers of a screen update pass; any member may be null.
struct WinterDirtyHooks {
    void (*start)(void);
    // Answers whether the window's flush hook should run after its port.
    Boolean (*invalidate)(void *physicalWindow, GrafPort *port, const Rect *r);
    void (*flushWindow)(void *physicalWindow);
    void (*translucent)(WindowRecord *window);
    void (*end)(void);
};

extern "C" {

void SystemDependantStartDirtyProcess(void);
// Queues r (window pixel coordinates of port) for transfer to the screen;
// true when the caller should call the window's flush hook afterwards.
Boolean SystemDependantInvalidateRect(void *physicalWindow, GrafPort *port, const Rect *r);
// Flush hook of a platform window, called after its invalidations asked for it.
void SystemDependantDirtyProcessWindow(void *physicalWindow);
void SystemDependantEndDirtyProcess(void);
// The translucency layer: accounts for a window's dirty area in the windows
// beneath it. There are no translucent windows on this platform.
void TeloProcessTranslucentDirtyRect(WindowRecord *window);

// Test hook: routes the calls above to hooks (null: back to doing nothing).
void WinterSysSetDirtyHooks(const WinterDirtyHooks *hooks);

} // extern "C"
