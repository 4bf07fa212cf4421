// Least forms of calls the styled-text engine makes whose own modules are
// not written yet: the current port's text attribute, erasing in a given
// colour, the selection setter and the redraw entry. Each definition is
// weak: the real module's definition replaces it.
#pragma once

#include "ExtendedTE.h"

extern "C" {

uint16_t CarboniseGetTextAttribPortCourant(void);
void CarboniseEraseColorRect(const Rect *rect, const RGBColor *color);
void CarboniseEraseColorRgn(RgnHandle rgn, const RGBColor *color);
// Orders and clamps the selection to the text and places the caret.
void ExtendedTESetStartEnd(ExtendedTEHandle te, int32_t start, int32_t end);
// Draws nothing until the drawing module exists.
void ExtendedTEDoText(ExtendedTEHandle te, int32_t first, int32_t last, float oldHeight);

} // extern "C"
