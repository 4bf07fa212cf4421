// The pixel engine: CopyBits, CopyMask and CopyDeepMask copy a rectangle of
// any BitMap or PixMap into a rectangle of another, scaling, through a
// transfer mode, a pixel mask and a mask region, clipped by the current
// port's effective clip. All work is on 32-bit working pixels. Main thread
// only: qd, TeloRgnClip and the clip scan state are unguarded.
#pragma once

#include "PixelConversion.h"

// Transfer modes the engine tells apart (classic QuickDraw numbers).
enum {
    srcCopy = 0,
    srcOr = 1,
    srcXor = 2,
    blend = 32,
    transparent = 36,
    kCopyBitsAlphaMode = 16, // also writes the destination's alpha byte
    kCopyBitsQuickMask = 0x27,
    kCopyBitsMaxWidth = 10900 // points; wider destinations are cut
};

extern "C" {

void CopyBits(const BitMap *srcBits, const BitMap *dstBits, const Rect *srcRect, const Rect *dstRect, int16_t mode,
              RgnHandle maskRgn);
void CopyMask(const BitMap *srcBits, const BitMap *maskBits, const BitMap *dstBits, const Rect *srcRect,
              const Rect *maskRect, const Rect *dstRect);
void CopyDeepMask(const BitMap *srcBits, const BitMap *maskBits, const BitMap *dstBits, const Rect *srcRect,
                  const Rect *maskRect, const Rect *dstRect, int16_t mode, RgnHandle maskRgn);
void CopyBitsBlit(const BitMap *srcBits, const BitMap *maskBits, const BitMap *dstBits, const Rect *srcRect,
                  const Rect *maskRect, const Rect *dstRect, int16_t mode, RgnHandle maskRgn);
// Combines rows top..bottom and columns left..right (inclusive, points,
// times scale for pixels) of 32-bit pixels; src, mask and dst address
// pixel (0, 0) of their buffers; maskRowBytes is 0 without a mask.
void CopyBitsComposeRows(int16_t scale, int16_t left, int16_t top, int16_t right, int16_t bottom, const void *src,
                         uint32_t srcRowBytes, const void *mask, uint32_t maskRowBytes, void *dst,
                         uint32_t dstRowBytes, int16_t mode);

} // extern "C"
