// The video vector: the low-level pixel routines every integer drawing call
// ends in. The port-level routines read the current port; the Telo...Pixels
// forms work on a described pixel buffer so that the pen arithmetic does
// not depend on where the pixels live. Main thread only.
#pragma once

#include "QuickDrawRecords.h"

// What a fill needs to know of the port: the buffer, the pen and colours.
struct TeloPixelTarget {
    uint8_t *pixels;      // null: nothing is drawn, reads give white
    int32_t rowBytes;
    int16_t width, height; // device pixels; fills are clamped to them
    int16_t depth;        // 8 (indices), 24 or 32 (blue, green, red, alpha)
    int16_t scale;        // device pixels per point
    int16_t penMode;
    Pattern pat;
    uint8_t fgIndex, bkIndex;
    RGBColor fg, bk;
    uint16_t fgOpacity; // above 254 opaque
    RGBColor opColor;   // blend weights of mode 32
    RGBColor hilite;    // highlight colour of 24- and 32-bit buffers
    const uint8_t *xorIndex; // 256 entries: index of each colour's complement
    const RGBColor *indexColors; // colours of an 8-bit buffer's indices, or null
};

enum {
    kTeloHiliteIndex = 10,  // highlight colour of 8-bit ports
    kTeloModeBlend = 32,
    kTeloModeHilite = 128,
    kTeloModeInvertPat = 4,
    kTeloVideoSlots = 4
};

typedef void (*TeloVideoProc)(void);
// The signatures of slots 1 to 3 of the video vector.
typedef void (*TeloVideoRectProc)(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t a, int16_t b);
typedef void (*TeloVideoGetPixelProc)(int16_t x, int16_t y, RGBColor *c);
typedef void (*TeloVideoMoveLineProc)(int16_t x1, int16_t y, int16_t x2, int16_t xDst, int16_t yDst);

struct GrafPort;

extern "C" {

// Slot 0 initialisation, 1 rectangle fill, 2 pixel read, 3 row move; region
// recording swaps slot 1 for a while.
extern TeloVideoProc video[kTeloVideoSlots];

// The routines of the current port (coordinates in points from the port's
// buffer origin, inclusive rectangles; pixel reads in pixels).
void WindowRectangleHardAss(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t a, int16_t b);
void WindowRectangleHardAss24(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void WindowGetPixelAss(int16_t x, int16_t y, RGBColor *c);
void WindowMoveLineAss(int16_t x1, int16_t y, int16_t x2, int16_t xDst, int16_t yDst);

// Describes the pixels, pen and colours of a port; false without pixels.
Boolean TeloPixelTargetOfPort(GrafPort *port, TeloPixelTarget *t);

// Fills the inclusive pixel rectangle with the pen of the target.
void TeloFillPixels(const TeloPixelTarget *t, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The same on a 24- or 32-bit buffer in the modes that keep alpha.
void TeloFillPixels24(const TeloPixelTarget *t, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Colour of one pixel; white for a target without pixels or out of range.
void TeloGetPixelColor(const TeloPixelTarget *t, int32_t x, int32_t y, RGBColor *c);
// Moves pixels x1..x2-1 of row y to xDst of row yDst (pixel units), overlap-safe.
void TeloMovePixels(const TeloPixelTarget *t, int32_t x1, int32_t y, int32_t x2, int32_t xDst, int32_t yDst);

} // extern "C"
