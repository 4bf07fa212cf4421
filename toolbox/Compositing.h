// Putting offscreen images together. For now: an image with an opacity
// plane made from any drawing code. Main thread only (the current port).
#pragma once

#include "QuickDraw.h"

// Draws into port, which is already the current port; atScale is passed on
// from the caller.
typedef void (*TeloOffscreenDrawProc)(GrafPort *port, uint8_t atScale, void *refCon);

extern "C" {

// A new 32-bit offscreen of r's size at backing scale `scale` holding what
// proc draws, with an opacity plane: pixels the drawing leaves alone are
// transparent, pixels drawn the same on black and on white are opaque.
// Null when r is empty, proc is null or memory is short. The current port
// is the same afterwards.
GrafPort *OffscreenCreateFromDrawing(const Rect *r, int16_t scale, uint8_t atScale, TeloOffscreenDrawProc proc,
                                     void *refCon);

} // extern "C"
