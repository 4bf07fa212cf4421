// What the vector look puts on a window beside its box: the round
// title-bar widgets, the title with its ellipsis, the proxy icon, and the
// widget regions the window definition hit-tests. Main thread only.
#pragma once

#include "Appearance.h"
#include "QuickDraw.h"
#include "Regions.h"

struct WindowRecord;

extern "C" {

OSStatus TeloMacDrawThemeWindowFrame(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                     uint32_t attributes, WindowTitleDrawingProcPtr titleProc, uintptr_t titleData,
                                     const char *title);
// widget: 0 close, 1 zoom, 2 collapse (others draw nothing); state 4 is
// the widget under the mouse, which shows its glyph.
OSStatus TeloMacDrawThemeTitleBarWidget(uint16_t windowType, const Rect *content, uint32_t state,
                                        const void *metrics, uint32_t attributes, uint16_t widget);
// The widget's square in title-bar coordinates; false and an empty out
// when the attributes lack it.
Boolean TeloMacGetTitleBarWidgetRect(uint16_t windowType, const Rect *r, uint32_t attributes, uint16_t widget,
                                     Rect *out);
// One widget of a window by its window part (6 close, 7 and 8 zoom, 10
// collapse).
void TeloMacDrawWidget(WindowRecord *window, int16_t part, int32_t state);
// Close, zoom and collapse boxes (2, 3, 7) and the proxy icon (8) here;
// every other code from the skinned look.
OSStatus TeloMacGetThemeWindowRegion(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                     uint32_t attributes, uint16_t code, RgnHandle region);
void TeloMacDrawProxyIcon(const Rect *r, int32_t state);

} // extern "C"
