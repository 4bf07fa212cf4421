// Window frames of the skinned look: the regions of a window's frame
// (structure, content, title bar and title text, drag area, grow box and
// the title-bar widgets) for a window type, content rectangle, state and
// attribute bits, the region a point hits (the invisible resize margin
// included), and the frame painted from the theme's pieces with its
// widgets and title. Regions are in content coordinates; painting goes
// into the port's window frame. Main thread only.
#pragma once

#include "Appearance.h"
#include "QuickDraw.h"
#include "Regions.h"

// Title-bar widgets.
enum {
    kTeloWidgetClose = 0,
    kTeloWidgetZoom = 1,
    kTeloWidgetCollapse = 2,
    kTeloWidgetIcon = 3,
    kTeloWidgetZoomed = 4
};

extern "C" {

// rgn becomes contRect grown by the type's margins (the platform border
// added for document and dialog windows when withBorder is set).
void TeloGetWindowStrucRgn(uint16_t type, Boolean withBorder, const Rect *contRect, RgnHandle rgn);

// The region of a code: 0 title bar, 1 title text, 2 close box, 3 zoom box,
// 5 drag area, 6 grow box, 7 collapse box, 8 window icon, 32 and 34 the
// structure, 33 the content; any other code leaves rgn as it was.
OSStatus TeloGetThemeWindowRegion(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                  uint32_t attributes, uint16_t code, RgnHandle region);

// Where a widget sits on a title bar (titleBar: its rectangle; a vertical
// bar runs down the left side, a small bar is a utility window's). The gap
// outputs, which may be null, receive the space kept beside the widget:
// 2 for the window icon, 0 for the others. Always true.
Boolean TeloGetTitleBarWidgetRect(Boolean horizontalBar, Boolean smallBar, uint32_t attributes, const Rect *titleBar,
                                  uint16_t widget, uint32_t state, Rect *out, int16_t *gapOut1, int16_t *gapOut2);

// True when pt lies in a region of the frame; its code in *code (the resize
// margin answers as the grow box, 6).
Boolean TeloGetThemeWindowRegionHit(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                    uint32_t attributes, Point pt, uint16_t *code);

// The frame with its widgets and, with the title attribute, the title
// drawn by titleProc in the theme's title font and text effect.
OSStatus TeloDrawThemeWindowFrame(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                  uint32_t attributes, WindowTitleDrawingProcPtr titleProc, uintptr_t titleData,
                                  const char *title);
// One widget where its region lies: the theme's piece between its shade
// and light layers, else the built-in picture (state 2 pressed, state 4
// under the mouse).
OSStatus TeloDrawThemeTitleBarWidget(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                     uint32_t attributes, uint16_t widget);

// The colour icon shown as the window icon when neither the theme nor the
// platform has one; 0 for none.
void TeloSetAppIconWidget(int16_t colourIconId);

} // extern "C"
