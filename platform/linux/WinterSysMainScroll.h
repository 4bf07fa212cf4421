// The main window's own scroll bars, 6 points thick along its bottom and
// right edges, shown while windows reach beyond its content area. They are
// drawn straight onto the X window and tracked from the pump's pointer
// polling; scrolling moves every window that is not pinned. Main thread
// only. Bar 1 is the horizontal bar, bar 0 the vertical one.
#pragma once

#include "TeloTypes.h"

enum { kWinterMainScrollSize = 6 };

extern "C" {

void WinterSysGetMDIScrollSize(int16_t *vWidth, int16_t *hHeight);
// (0, 0, 6 when the horizontal bar is shown, 6 when the vertical one is).
void SystemDependantGetMDIMargins(Rect *rect);
// Margins the dock reserves; null clears them.
void SystemDependantSetMDIReservedMargins(const Rect *rect);
void SystemDependantManageMainScrollBars(void);
void WinterComputeMainScrollBars(void);
void WinterSysSetStateMDIScroll(int16_t bar, const Rect *rect);
void WinterSysSetStateMDIGrowBox(const Rect *rect);
// Whether a bar is shown, and its rectangle (main-window points).
Boolean WinterSysIsMDIScrollShown(int16_t bar, Rect *rect);
Boolean WinterSysIsMDIGrowBoxShown(void);
void WinterSysSetMDIScrollValue(int16_t bar, int32_t min, int32_t max, int32_t value, int32_t page);
void WinterSysGetMDIScrollValue(int16_t bar, int32_t *min, int32_t *max, int32_t *value, int32_t *page,
                                int32_t *drag);
void WinterSysDrawMainScrollBar(int16_t bar);
// x, y: pointer in main-window points; buttons: the X button mask. A click
// the bars take comes back as buttons 0 at (-2000, -2000).
void WinterSysManageClickInMainScroll(int32_t *x, int32_t *y, uint32_t *buttons);
// mode 0 steps of 32 points, 1 half pages, 2 the dragged thumb value.
void SystemDependantMDIScrollCallback(int16_t bar, int16_t mode, int32_t delta);

} // extern "C"
