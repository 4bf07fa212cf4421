// Shared by the Offscreen modules; not for other modules. An OffscreenView
// is what every pixel loop needs of an offscreen, its sizes already cut to
// the pixel buffer so that no loop can leave it.
#pragma once

#include "OffscreenPixels.h"

struct OffscreenView {
    uint8_t *pixels;   // physical pixel (0, 0)
    uint32_t rowBytes;
    int32_t width;     // physical pixels
    int32_t height;
    int16_t scale;     // pixels per logical unit, at least 1
    bool plane;        // opacity interleaved as the fourth byte
    Rect bounds;       // logical
};

enum { kOffBlue = 0, kOffGreen = 1, kOffRed = 2, kOffOpacity = 3 };

// False for null, for a port without pixels and for one not 32 bits deep.
bool OffscreenLook(Offscreen *off, OffscreenView *view);
// A new 32-bit offscreen of the logical size at the scale, white and, with
// a plane, opaque; null when it cannot be made whole.
Offscreen *OffscreenNew(int32_t width, int32_t height, int16_t scale, bool plane);
// Gives the offscreen a plane (every opacity 255) unless it has one.
void OffscreenGivePlane(Offscreen *off);
bool OffscreenHasPlane(Offscreen *off);
// Gives the offscreen a backing scale and logical bounds at the origin; the
// pixels stay.
void OffscreenRelabel(Offscreen *off, int16_t scale, int16_t width, int16_t height);

// One box-blur pass over the colour bytes and/or the opacity (bits below),
// in place; nothing for r below 1 or an image without rows or columns.
enum { kOffscreenBlurColour = 1, kOffscreenBlurOpacity = 2 };
void OffscreenBoxPass(Offscreen *off, int16_t radius, bool vertical, int what, uint8_t edge, bool multiply);

// Whether the vector (AVX2) kernels run: the processor has them and the
// plain loops have not been asked for. Both give the same bytes; tests hold
// each against the other.
bool OffscreenVectorKernels();
void OffscreenUsePlainKernels(bool plain);

inline uint8_t *OffscreenPixel(const OffscreenView &v, int32_t x, int32_t y)
{
    return v.pixels + (size_t)y * v.rowBytes + (size_t)x * 4;
}

// Exact unsigned division by a divisor fixed for a whole loop, through one
// multiplication: floor(n * m / 2^k) equals n / d for every 32-bit n when
// m = ceil(2^k / d) and k = 32 + ceil(log2 d).
struct OffscreenDivider {
    uint64_t m;
    int k;
    explicit OffscreenDivider(uint32_t d)
    {
        int l = 0;
        while (l < 32 && ((uint64_t)1 << l) < d)
            l++;
        k = 32 + l;
        unsigned __int128 p = (unsigned __int128)1 << k;
        m = (uint64_t)((p + d - 1) / d);
    }
    uint32_t operator()(uint32_t n) const { return (uint32_t)(((unsigned __int128)n * m) >> k); }
};

// floor(s / d) for every window sum s <= 255 d as ((s m) >> 16) >> shift,
// with m = ceil(2^p / d) and e = m d - 2^p: s m / 2^p = s / d + s e /
// (d 2^p), and s e < 2^p keeps the excess below 1 / d, too little to reach
// the next whole quotient. The smallest p >= 16 for which 255 d e < 2^p
// is taken; ok is false for windows over 256 positions or when m would not
// fit 16 bits.
struct OffscreenWindowDivider {
    uint16_t m;
    int shift;
    bool ok;
    explicit OffscreenWindowDivider(uint32_t d) : m(0), shift(0), ok(false)
    {
        if (d < 2 || d > 256)
            return;
        for (int p = 16; p < 40; p++) {
            const uint64_t two = (uint64_t)1 << p, mm = (two + d - 1) / d, e = mm * d - two;
            if (mm > 65535)
                return;
            if ((uint64_t)255 * d * e < two) {
                m = (uint16_t)mm;
                shift = p - 16;
                ok = true;
                return;
            }
        }
    }
    uint8_t operator()(uint16_t s) const { return (uint8_t)((((uint32_t)s * m) >> 16) >> shift); }
};

inline int32_t OffscreenClamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Blending toward v at opacity a, and the union of two opacities.
inline uint8_t OffscreenBlend(uint32_t c, uint32_t v, uint32_t a) { return (uint8_t)((c * (255 - a) + v * a) / 255); }
inline uint8_t OffscreenUnion(uint32_t d, uint32_t a) { return (uint8_t)(d + a - d * a / 255); }
