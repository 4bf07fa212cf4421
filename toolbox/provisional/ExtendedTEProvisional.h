// Least forms of calls the styled-text engine makes whose own modules are
// not written yet: the current port's text attribute and erasing in the
// background or a given colour. Each definition is weak: the real module's
// definition replaces it.
#pragma once

#include "ExtendedTE.h"

extern "C" {

uint16_t CarboniseGetTextAttribPortCourant(void);
void CarboniseEraseColorRect(const Rect *rect, const RGBColor *color);
void CarboniseEraseColorRgn(RgnHandle rgn, const RGBColor *color);
void CarboniseEraseRect(const Rect *rect);

} // extern "C"
