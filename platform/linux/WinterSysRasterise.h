// The anti-aliased scanline rasteriser: fills closed Bezier paths and
// strokes open or closed ones with a width and a cap, into a port's pixels
// directly or through a temporary image that CopyBits clips and blends.
// Main thread only; it makes the given port current and restores the
// current port.
#pragma once

#include "TeloTypes.h"

struct GrafPort;
struct BzPoint;

extern "C" {

// pts are in the port's local coordinates; mode 0 fills, 1 strokes open,
// 2 strokes closed; cap 0 round, 1 square, 2 butt; alpha 0..255. The join
// and the miter limit are accepted and ignored (joins are always round).
void SystemDependantBezierShape(GrafPort *port, int32_t zero, const BzPoint *pts, int32_t count, uint16_t red,
                                uint16_t green, uint16_t blue, int16_t alpha, int16_t penMode, int32_t mode,
                                int32_t flag, int32_t cap, int32_t join, uint8_t flag2, float width,
                                float miterLimit);
// The open two-point path from (x0, y0) to (x1, y1).
void SystemDependantLineDraw(GrafPort *port, int32_t zero, uint16_t red, uint16_t green, uint16_t blue,
                             int16_t alpha, int16_t penMode, int32_t cap, uint8_t flag, float x0, float y0, float x1,
                             float y1, float width);
// 1: shapes are drawn by this layer.
int32_t SystemDependantCanDrawBezier(void);
// Non-zero draws every clipped shape through a temporary port and
// CopyBits, as ports the in-place path does not take are drawn; for tests
// that compare the two.
void WinterSysRasteriseThroughCopy(int32_t on);
// Strokes go through the general loop over all nearby edges (tests).
void WinterSysStrokeGeneralLoop(int32_t on);
// Partial blends are worked out byte by byte, and runs of one share pixel
// by pixel (tests).
void WinterSysRasteriseOneByOne(int32_t on);

} // extern "C"
