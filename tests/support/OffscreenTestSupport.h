// Tiny 32-bit images for the Offscreen library tests: made at any backing
// scale with or without an opacity plane, closed automatically, and read
// back pixel by pixel (physical coordinates, blue, green, red, opacity).
#pragma once

#include "OffscreenPixels.h"
#include "PixelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

struct OffscreenCloser {
    void operator()(Offscreen *off) const { TeloClosePortOffscreen(off); }
};
typedef std::unique_ptr<Offscreen, OffscreenCloser> OffPtr;

inline Px Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) { return Px{b, g, r, a}; }

// A w x h (logical) image at the scale, every pixel `fill`, with a plane
// when asked (the fill's opacity byte is written either way).
inline OffPtr Image(int16_t w, int16_t h, Px fill, bool plane = true, int16_t scale = 1)
{
    GrafPort *saved = qd.thePort;
    Offscreen *off = TeloCreatePortOffscreenScaled(w, h, 32, scale);
    _SetPort(saved);
    off->opacityInAlpha = plane ? 1 : 0;
    Fill(off, fill);
    return OffPtr(off);
}

// Physical size of an image.
inline int32_t PhysW(Offscreen *off) { return (off->portRect.right - off->portRect.left) * TeloGetPortBackingScale(off); }
inline int32_t PhysH(Offscreen *off) { return (off->portRect.bottom - off->portRect.top) * TeloGetPortBackingScale(off); }
inline bool HasPlane(Offscreen *off) { return off->opacityInAlpha != 0; }

// Every physical pixel against an expectation.
inline void ExpectEach(Offscreen *off, const std::function<Px(int32_t, int32_t)> &want, const char *what = "")
{
    for (int32_t y = 0; y < PhysH(off); y++)
        for (int32_t x = 0; x < PhysW(off); x++)
            ASSERT_EQ(Get(off, x, y), want(x, y)) << what << " at " << x << "," << y;
}
