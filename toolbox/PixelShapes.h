// Span shapes of the graphics layer that the integer drawing calls lean
// on: quarter-circle outlines and filled ovals drawn with the current
// port's pen. Main thread only.
#pragma once

#include "QuickDrawRecords.h"

extern "C" {

// One quarter of a circle outline centred at (h, v): 0 upper left, 1 upper
// right, 2 lower left, 3 lower right.
void TeloFrameQuarterArc(int16_t quadrant, int16_t h, int16_t v, int16_t radius);
// The oval inscribed in r filled with runs of the current pen.
void TeloPaintOvalSpans(const Rect *r);

} // extern "C"
