// Pixel reading and conversion to 32 bits for the pixel engine: any BitMap
// or PixMap (1 to 32 bits, any backing scale) becomes a buffer of blue,
// green, red, alpha bytes at a requested size, colourised with the current
// port's colours and scaled (bilinear up, area average down). Scaled results
// live in one process-wide cache keyed by an XXH64 digest of the source.
// Main thread only: the cache, the switches and qd are unguarded.
#pragma once

#include "ColorManager.h"
#include "QuickDraw.h"

extern "C" {

// A converted rectangle: pixels points at pixel (0, 0); an allocated buffer
// (tag 'awc1') is freed by the caller with DisposePtrMem.
struct CopyBitsConverted {
    Ptr pixels;
    uint32_t rowBytes;
    Rect bounds; // (0, 0, height, width) in points
    int16_t scale;
    Boolean allocated;
};

// Working pixels: four bytes, blue, green, red, alpha.
enum { kPixBlue = 0, kPixGreen = 1, kPixRed = 2, kPixAlpha = 3 };

enum {
    kCopyBitsCacheBytes = 20000000,
    kCopyBitsCacheEntries = 2000,
    kCopyBitsKeyBytes = 44
};

// Reads one pixel; x and y are pixel coordinates of the buffer, pulled
// into bounds (pixels) so that reads outside repeat the edge.
void GetPixMapRGB(const void *base, uint32_t rowBytes, int16_t depth, CTabHandle ctab, int32_t x, int32_t y,
                  const Rect *bounds, uint8_t *red, uint8_t *green, uint8_t *blue);
Boolean CopyBitsConvertRect(const BitMap *bits, const Rect *srcRect, const Rect *dstRect, CopyBitsConverted *out,
                            int16_t targetScale, Boolean boundsCheck);
// The destination area of a transfer in working form: a pointer into a
// 24- or 32-bit bitmap, else a copy read without colourising.
Boolean TeloCopyBitsConvertDestination(const BitMap *bits, const Rect *rect, CopyBitsConverted *out);
// Source and mask sharing one rectangle, scaled together into a colour
// buffer (tag 'awc2') and a coverage buffer (tag 'awc3') of the
// destination's size; false when a buffer cannot be made.
Boolean CopyBitsConvertPair(const BitMap *src, const BitMap *mask, const Rect *rect, int16_t dstWidth,
                            int16_t dstHeight, int16_t targetScale, CopyBitsConverted *colour,
                            CopyBitsConverted *coverage);

void CopyBitsSetCacheLimits(int32_t byteLimit, int32_t entryLimit);
void CopyBitsPurgeCache(void);
void CopyBitsGetCacheLimits(int32_t *byteLimit, int32_t *entryLimit);

// Number of conversions served from the conversion cache since start-up.
uint32_t TeloCopyBitsCacheHits(void);

} // extern "C"
