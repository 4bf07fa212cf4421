// The video vector: the low-level pixel routines every integer drawing call
// ends in. The port-level routines read the current port; the Telo...Pixels
// forms work on a described pixel buffer so that the pen arithmetic does
// not depend on where the pixels live. Main thread only.
#pragma once

#include "QuickDrawRecords.h"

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

} // extern "C"
