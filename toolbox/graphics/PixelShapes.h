// Span shapes of legacy ports: rounded-corner arcs and filled ovals drawn
// as horizontal runs of the current port's pen, and the point collector
// that turns a replayed polygon's lines into a classic polygon. Main
// thread only.
#pragma once

#include "QuickDrawRecords.h"

extern "C" {

// One quarter-circle arc of a rounded-rectangle outline around (cx, cy):
// corner 0 top left, 1 top right, 2 bottom left, 3 bottom right. Connected,
// within the corner's quarter square; nothing for a negative radius.
void TeloFrameRoundCorner(int16_t corner, int16_t cx, int16_t cy, int16_t radius);
// The oval inscribed in r filled with one run of the current pen per row.
void TeloPaintOvalSpans(const Rect *r);
// Float-picture line callback of polygon recording: appends the line's
// points (rounded half away from zero) to the polygon handle given as user
// data; joined lines give each vertex once. Always true.
Boolean TeloCollectPolyPoint(void *polygon, const float *line, const float *rgb, const Pattern *pat, int16_t mode,
                             const float *penSize);
// Fills the rectangle of the 8-bit screen buffer with the index of black
// and marks it dirty.
void TransfereAntialias(int16_t left, int16_t top, int16_t right, int16_t bottom);

} // extern "C"
