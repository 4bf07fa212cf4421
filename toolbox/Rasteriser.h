// Integer rasteriser: the geometry of pen runs, lines, outline rectangles
// and bars. Every shape becomes inclusive rectangles of pixels handed to
// the pen's run sink (local coordinates), which clips and fills them.
// Main thread only.
#pragma once

#include "QuickDrawRecords.h"
#include "TeloTypes.h"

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

// A pen over the current port whose runs go through the clipped span fill;
// TeloEndPortPen writes the pen location back to the port.
Boolean TeloBeginPortPen(TeloRasterPen *pen);
void TeloEndPortPen(const TeloRasterPen *pen);

} // extern "C"
