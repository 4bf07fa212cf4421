// The main window: the one top-level X11 window into which the toolbox
// composites its menu bar, windows and desktop, and the main draw area
// behind it. Global coordinates are points of its content area; its X
// pixels are points x the interface percent / 100. Main thread only.
#pragma once

#include "TeloTypes.h"

struct GrafPort;

// The X objects of the main window, for the pixel transfer and the event
// pump: a Display*, the Window, its GC and the persistent XImage (null
// unless the frame's backing scale x 100 equals the interface percent).
struct WinterMDIView {
    void *display;
    unsigned long window;
    void *gc;
    void *image;
};

extern "C" {

// Opens the display and the main window once; `open` 0 does nothing.
int32_t SystemDependantInitWindowSystem(uint8_t open);
// rect: the outer frame in screen points; title may be cut in place at
// " - 64" (the class hint takes the cut name). 0 without a display.
int32_t WinterSysMDIOpen(const Rect *rect, char *title);
// Frame extents in pixels in top, left, bottom, right; 0 and all zero
// when the window manager published none.
int32_t WinterSysMDIGetDecorationSize(Rect *out);
// content: (0, 0, height, width) in points; frame: the outer frame in
// screen points. Either may be null; both zero before the window exists.
int32_t WinterSysGetMDIInfo(Rect *content, Rect *frame);
// The main draw area (a WinterDrawArea), null when it has no pixels.
void *WinterSysGetMDIDrawArea(void);
int32_t WinterSysResizeMDIDrawArea(int16_t width, int16_t height);
void WinterMDIResize(int16_t width, int16_t height);
void WinterSysMDISetName(const char *title);
void SystemDependantSetMainWindowTitle(const char *title);
void WinterSysMDISetFocus(void);
void SystemDependantSetFocus(void *window);
void SystemDependantCloseMainWindow(void);
void WinterSysMDIClose(void);
void WinterSysGetScreenInfo(Rect *rectA, Rect *rectB, int16_t *hdpi, int16_t *vdpi, int16_t *depth);
void SystemDependantGetScreenRect(Rect *rect);
void SystemDependantGetScreenDpi(uint16_t *hdpi, uint16_t *vdpi);
void SystemDependantGetFullSystemRect(Rect *rect);
void SystemDependantGetWindowFrame(void *window, Rect *rect);
void SystemDependantWindowToScreen(void *window, Point *point);
void SystemDependantScreenToWindow(void *window, Point *point);
// The screen depth QuickDraw works with (8 here); bounds gets the screen
// bitmap's bounds.
int16_t TeloInitOffscreenSystem(Rect *bounds);
// False before the main window exists.
Boolean WinterSysGetMDIView(WinterMDIView *out);

} // extern "C"
