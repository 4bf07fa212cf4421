// Putting offscreen images together: one image drawn into another in a
// compositing mode, margins and crops, images with an opacity plane made
// from any drawing code, and part of an image drawn into the current port.
// Positions are logical. Main thread only (the current port).
#pragma once

#include "OffscreenPixels.h"

// Draws into port, which is already the current port; atScale is passed on
// from the caller.
typedef void (*TeloOffscreenDrawProc)(GrafPort *port, uint8_t atScale, void *refCon);

// Modes of OffscreenEmbed (s source byte, d destination byte, a source
// opacity).
enum {
    kOffscreenEmbedOver = 0,     // s over d by a, opacities combined
    kOffscreenEmbedCopyAll = 1,  // colour and opacity copied
    kOffscreenEmbedCopy = 2,     // colour copied
    kOffscreenEmbedAdd = 3,      // min(s + d, 255)
    kOffscreenEmbedSubtract = 4, // max(d - s, 0)
    kOffscreenEmbedDarken = 5,   // min(s, d)
    kOffscreenEmbedLighten = 6,  // max(s, d)
    kOffscreenEmbedMultiply = 7, // s * d / 255
    kOffscreenEmbedOverlay = 8   // d toward 2 s d / 256 by a
};

extern "C" {

// Draws src into dst with its top-left at (x, y); a src at another backing
// scale is resampled to dst's first.
void OffscreenEmbed(Offscreen *src, Offscreen *dst, int16_t x, int16_t y, uint16_t mode);
// The image inside margins (top, left, bottom and right widths) of the
// colour at the percentage.
Offscreen *OffscreenAddMargins(Offscreen *src, const Rect *margins, uint8_t red, uint8_t green, uint8_t blue,
                               uint8_t percent);
// r cut out of the image; parts of r outside it are transparent.
Offscreen *OffscreenCrop(Offscreen *src, const Rect *r);
// A new 32-bit offscreen of r's size holding what proc draws, at backing
// scale `scale` (drawn at that scale when atScale is set, else at 1 and
// resampled), with an opacity plane: pixels the drawing leaves alone are
// transparent, pixels drawn the same on black and on white are opaque.
// Null when r is empty, proc is null or memory is short. The current port
// is the same afterwards.
GrafPort *OffscreenCreateFromDrawing(const Rect *r, int16_t scale, uint8_t atScale, TeloOffscreenDrawProc proc,
                                     void *refCon);
// Draws srcRect of src into dstRect of the current port; with blend the
// image's opacity shows, without it the pixels land opaque.
void OffscreenCopyBits(Offscreen *src, const Rect *srcRect, const Rect *dstRect, uint8_t blend);

} // extern "C"
