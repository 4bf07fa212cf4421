// The pointer's shape on the main window: one X cursor at a time, replaced
// and freed at every change. Standard cursors are glyphs of the X cursor
// font; colour and offscreen cursors become ARGB cursors through X Render
// (loaded at run time), or two-colour pixmap cursors without it. Main
// thread only.
#pragma once

#include "QuickDraw.h"
#include "WinterSysDrawArea.h"

extern "C" {

int32_t WinterSysSetStandardCursor(int32_t number);
int32_t SystemDependantSetStandardCursor(int32_t number);
// Resamples a 16 x 16 colour cursor to the cursor size and sets it; 1.
int32_t SystemDependantSetColorCursor(const CCrsr *colorCursor);
// colorArea: 4-byte pixels (blue, green, red); maskArea: 1-byte values, 0
// transparent, 255 opaque; both of one size in pixels. 1.
int32_t WinterSysSetColorCursor(WinterDrawArea *colorArea, WinterDrawArea *maskArea, int32_t hotX, int32_t hotY);
// 1 when set; 0 without X Render (the previous cursor stays).
int32_t WinterSysSetOffscreenCursor(GrafPort *offscreen, int32_t hotX, int32_t hotY);
int32_t SystemDependantSetOffscreenCursor(GrafPort *offscreen, Point hotSpot);
// 1 when libXrender and its four cursor functions are available.
int32_t WinterSysLoadXRender(void);
// Marks X Render unusable for the rest of the run, as a failing render
// step does: colour cursors take the pixmap path from then on.
void WinterSysMarkXRenderBroken(void);
// Black-and-white cursors leave the current cursor in place here; 1.
int32_t SystemDependantSetMonochromeCursor(const void *data, const void *mask, int16_t hotV, int16_t hotH);
int16_t SystemDependantGetClosestCursor(int16_t id);
void SystemDependantGetMousePos(Point *out);
// The pointer is never hidden on this platform: these do nothing.
void SystemDependantInitCursor(void);
void SystemDependantHideCursor(void);
void SystemDependantShowCursor(void);
void SystemDependantExitCursor(void);

} // extern "C"
