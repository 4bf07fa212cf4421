// The main frame: the port of the one platform window into which every
// toolbox window is composited, the menu bar's port, and their sizing.
// Main thread only.
#pragma once

#include "QuickDraw.h"

struct WindowRecord;

extern "C" {

// The main window's draw area, null until the window system has started.
extern void *TeloFrameWnd;
// The menu bar's port, and a marker that is non-null once it is open.
extern GrafPort TeloMenuBarGrafPort;
extern void *TeloMenuBarWnd;
// 1 while the frame is minimised; the next non-zero size repaints all.
extern uint8_t TeloFrameWindowMinimized;
extern int16_t MBarHeight;

// Sizes the frame port to width x height points (negative: keep the
// platform window's content size), at least 64 x 64, at the default
// backing scale; rebuilds its pixels when the size or scale changed.
void TeloResizeFrame(int16_t width, int16_t height);
// Moves and sizes a window to a global content rectangle.
void TeloMoveAndSizeWindow(WindowRecord *window, int16_t frameOption, const Rect *globalRect, Boolean invalidate,
                           Boolean manageScrollBars, Boolean forceResize, Boolean adjustDrawers);

} // extern "C"
