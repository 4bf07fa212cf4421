// Integer rasteriser: the port-level line, rectangle and pen preparation
// calls. The geometry works on the pens of PixelEnginePrivate.h. Main
// thread only.
#pragma once

#include "QuickDrawRecords.h"
#include "TeloTypes.h"

extern "C" {

// Drawing verbs of configure_penstate.
enum {
    kTeloVerbFill = 0,
    kTeloVerbErase = 1,
    kTeloVerbSolid = 2,
    kTeloVerbText = 3,
    kTeloVerbInvert = 4,
    kTeloVerbPaint = 5,
    kTeloVerbHilite = 6
};

// Calls on the current port of qd (local coordinates unless noted).
void configure_penstate(int16_t verb);
void LineH(int16_t x1, int16_t y, int16_t x2);
void LineV(int16_t x, int16_t y1, int16_t y2);
void LineAbs(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Inclusive rectangle in buffer coordinates, clipped by TeloRgnClip.
void RemplitRectClip(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void telo_Rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom);
void telo_Bar(int16_t left, int16_t top, int16_t right, int16_t bottom);
void telo_EraseBar(int16_t left, int16_t top, int16_t right, int16_t bottom);
// Paints the rounded rectangle with the current pen.
void telo_RoundRectplein(const Rect *r, int16_t ovalWidth, int16_t ovalHeight);
void GetCPixel(int16_t h, int16_t v, RGBColor *c);
void SetCPixel(int16_t h, int16_t v, const RGBColor *c);

} // extern "C"
