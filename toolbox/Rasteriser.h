// Integer rasteriser: the geometry of pen runs, lines, outline rectangles
// and bars. Every shape becomes inclusive rectangles of pixels handed to
// the pen's run sink (local coordinates), which clips and fills them.
// Main thread only.
#pragma once

#include "QuickDrawRecords.h"

// Receives one inclusive rectangle of pixels to fill.
typedef void (*TeloRunSink)(void *ctx, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

struct TeloRasterPen {
    Point loc;          // follows every run drawn
    int16_t pw, ph;     // pen width and height
    Boolean buildingRgn; // a region under construction takes no vertical runs
    TeloRunSink run;
    void *ctx;
};

enum {
    kTeloLineFracBits = 15,   // 17.15 fixed point of the line stepper
    kTeloLineRound = 0x3FFF   // start value: just under half a pixel
};

extern "C" {

// Horizontal run from min(x1, x2) to max(x1, x2) + pw - 1, rows y to y + ph - 1.
void TeloRasterLineH(TeloRasterPen *pen, int16_t x1, int16_t y, int16_t x2);
// Vertical run at columns x to x + pw - 1, rows min(y1, y2) to max(y1, y2) + ph - 1.
void TeloRasterLineV(TeloRasterPen *pen, int16_t x, int16_t y1, int16_t y2);
// The line between two points with the pen.
void TeloRasterLineAbs(TeloRasterPen *pen, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Outline with the pen inside the edges.
void TeloRasterRectangle(TeloRasterPen *pen, int16_t left, int16_t top, int16_t right, int16_t bottom);
// Filled rectangle, right and bottom excluded.
void TeloRasterBar(TeloRasterPen *pen, int16_t left, int16_t top, int16_t right, int16_t bottom);
// Outline of the ellipse inscribed in the rectangle (midpoint stepping).
void TeloRasterFrameOval(TeloRasterPen *pen, int16_t left, int16_t top, int16_t right, int16_t bottom);
// The filled ellipse, one run per row.
void TeloRasterPaintOval(TeloRasterPen *pen, int16_t left, int16_t top, int16_t right, int16_t bottom);

} // extern "C"
