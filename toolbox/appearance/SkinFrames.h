// How far a theme's boxed elements reach outside what they surround, where
// a window's resize margin lies, and the outer shape a window hands to the
// platform. The vector look supplies its own margins; a skinned theme gives
// them in its 'twsh' items, measured from its pieces when it loads, and a
// built-in table stands in for elements the theme does not draw. Main
// thread only.
#pragma once

#include "QuickDraw.h"
#include "ThemeLoad.h"

struct WindowRecord;

extern "C" {

// The element's 20-byte shape record, its margins widened by its shadow
// (window types 0 to 9, control boxes 1000 to 1010).
void TeloGetWindowShape(uint16_t element, ThemeWindowShape *out);
// The margins alone (top, left, bottom, right), each grown by the
// platform's border width when withBorder is set and the element is a
// document, dialog or movable dialog window.
void TeloGetBoxMargins(uint16_t element, Boolean withBorder, Rect *outMargins);
// The frame edges of a resizable, not collapsed window under a point: bits
// 1 left, 2 top, 4 right, 8 bottom (a corner gives two); 0 anywhere else.
uint16_t TeloPtInMargeFenetre(Point pt, uint16_t type, uint32_t attributes, const Rect *contRect);
// Hands the window's outer shape (corner roundings, shadow) to the platform
// for a window whose structure stands at strucRect (global), and places
// its platform window there when setFrame is set.
void TeloCalculateThemeWindowPhysicalRegion(WindowRecord *window, const Rect *strucRect, Boolean setFrame);

} // extern "C"
