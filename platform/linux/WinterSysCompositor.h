// Screen update: the toolbox hands every dirty rectangle of its ports over
// once per event-pump pass; they are merged into at most five rectangles
// of the main window, each recomposed in the main draw area from the
// desktop background, the windows back to front and the menu bar, and sent
// to the X window. Main thread only.
#pragma once

#include "TeloTypes.h"
#include "WinterSysDrawArea.h"

struct GrafPort;
struct WindowRecord;
struct TeloWindowShadow;

enum { kWinterDirtySlots = 5, kWinterMergeWaste = 99 };

extern "C" {

void SystemDependantStartDirtyProcess(void);
// Adds rect (port pixel-area points) to the dirty list in main-window
// points; 0 always.
Boolean SystemDependantInvalidateRect(void *physicalWindow, GrafPort *port, const Rect *r);
void SystemDependantDirtyProcessWindow(void *physicalWindow);
// Redraws and empties every busy slot, in slot order.
void SystemDependantEndDirtyProcess(void);
// Nothing: there are no translucency layers to account for here.
void TeloProcessTranslucentDirtyRect(WindowRecord *window);
// The five slots (test and benchmark access); empty slots are all zero.
void WinterGetDirtyList(Rect out[kWinterDirtySlots]);

// Recomposes (x, y, width, height) of the main draw area (points) and,
// when transfer is true, sends it to the screen.
void WinterMDIRedraw(int32_t x, int32_t y, int32_t width, int32_t height, Boolean transfer);
// Draws the windows of a list (front to back from first) into target,
// limited to dirty (main-window points).
void WinterCompositeWindows(WindowRecord *first, WinterDrawArea *target, const Rect *dirty);
// A window's screen rectangle: its pixel area placed at its structure origin.
void WinterGetWindowScreenRect(WindowRecord *window, Rect *out);
void WinterAddShadowToRect(const TeloWindowShadow *shadow, Rect *rect);
// Rebuilds the desktop background and redraws the whole main window.
void SystemDependantUpdateAll(void);
void SystemDependantAddWindowToBackgroundDirty(WindowRecord *window);
void SystemDependantStartWindowDeferredShow(WindowRecord *window);
void SystemDependantWindowAreaTransfer(WindowRecord *window, int32_t x, int32_t y, int32_t width, int32_t height,
                                       int32_t srcLeft, int32_t srcTop, int32_t enabled);
void SystemDependantEndWindowDeferredShow(WindowRecord *window);
int32_t SystemDependantCreatePhysicalWindow(WindowRecord *window, const Rect *rect);
void SystemDependantDestroyWindow(void *physicalWindow);
void SystemDependantSetWindowFrame(WindowRecord *window, void *physicalWindow, int16_t left, int16_t top,
                                   int16_t width, int16_t height, int32_t flags, Rect *out);

} // extern "C"
