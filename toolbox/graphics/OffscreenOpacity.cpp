// Opacity planes. Every operation first gives the offscreen a plane where
// it needs one, then walks the physical pixels; the blur passes are the
// shared box pass of the blur module.
#include "OffscreenOpacity.h"

#include "OffscreenPrivate.h"

#include <math.h>
#include <stdio.h>

namespace {

// Calls f(pixel) for every physical pixel of an offscreen that has a plane
// (given one first).
template <typename F> void EachPixel(Offscreen *off, F f)
{
    // The plane comes before the look, because the view copies the plane switch when it is taken.
    // An offscreen without usable pixels leaves here and f is never called.
    OffscreenGivePlane(off);
    OffscreenView v;
    if (!OffscreenLook(off, &v) || !v.plane)
        return;
    for (int32_t y = 0; y < v.height; y++) {
        uint8_t *p = OffscreenPixel(v, 0, y);
        for (int32_t x = 0; x < v.width; x++, p += 4)
            f(p);
    }
}

} // namespace

extern "C" {

void OffscreenPixelsFromOpacity(Offscreen *off)
{
    EachPixel(off, [](uint8_t *p) {
        // The colours must take the opacity before the next line overwrites it with 255.
        p[kOffBlue] = p[kOffGreen] = p[kOffRed] = p[kOffOpacity];
        p[kOffOpacity] = 255;
    });
}

void OffscreenCreateOpacityFromColor(Offscreen *off, const char *keyColour)
{
    unsigned int key = 0;
    // Null or unreadable text falls back to key 0, so pure black becomes the transparent colour.
    if (!keyColour || sscanf(keyColour, "%x", &key) != 1)
        key = 0;
    const uint8_t r = (uint8_t)(key >> 16), g = (uint8_t)(key >> 8), b = (uint8_t)key;
    EachPixel(off, [=](uint8_t *p) {
        // The match is exact on all three bytes. With "FF8000" only 255, 128, 0 turns transparent;
        // 254, 128, 0 becomes opaque.
        p[kOffOpacity] = p[kOffRed] == r && p[kOffGreen] == g && p[kOffBlue] == b ? 0 : 255;
    });
}

void OffscreenCreateOpacityFromLuminance(Offscreen *off)
{
    // Plain mean with equal weights, truncated: 10, 20 and 40 give 70 / 3 = 23. The largest sum,
    // 765, gives 255, so the byte cannot overflow.
    EachPixel(off, [](uint8_t *p) { p[kOffOpacity] = (uint8_t)((p[kOffBlue] + p[kOffGreen] + p[kOffRed]) / 3); });
}

void OffscreenInvertOpacity(Offscreen *off)
{
    // An image that had no plane is first made opaque by EachPixel, so inverting it leaves it
    // fully transparent.
    EachPixel(off, [](uint8_t *p) { p[kOffOpacity] = (uint8_t)(255 - p[kOffOpacity]); });
}

void OffscreenComputeOpacity(Offscreen *src, Offscreen *dst, uint16_t mode)
{
    // Both images may be changed here: src also gains an opaque plane when it has none.
    OffscreenGivePlane(src);
    OffscreenGivePlane(dst);
    OffscreenView s, d;
    if (!OffscreenLook(src, &s) || !OffscreenLook(dst, &d) || !s.plane || !d.plane || mode > kOffscreenOpacityIntersect)
        return;
    // Half the size difference centres src on dst. A src 100 wide over a dst 60 wide gives 20, so
    // column 0 reads column 20; a smaller src gives a negative offset.
    int32_t xOff = (s.width - d.width) / 2, yOff = (s.height - d.height) / 2;
    for (int32_t y = 0; y < d.height; y++) {
        uint8_t *q = OffscreenPixel(d, 0, y) + kOffOpacity;
        int32_t sy = y + yOff;
        for (int32_t x = 0; x < d.width; x++, q += 4) {
            int32_t sx = x + xOff;
            bool paired = sx >= 0 && sy >= 0 && sx < s.width && sy < s.height;
            if (!paired) {
                // Outside src only Copy writes, clearing the opacity; the other modes leave dst's
                // value alone.
                if (mode == kOffscreenOpacityCopy)
                    *q = 0;
                continue;
            }
            uint32_t a = OffscreenPixel(s, sx, sy)[kOffOpacity], o = *q;
            switch (mode) {
            case kOffscreenOpacityCopy:
                *q = (uint8_t)a;
                break;
            case kOffscreenOpacityUnion:
                *q = OffscreenUnion(o, a);
                break;
            case kOffscreenOpacitySubtract:
                *q = (uint8_t)(o > a ? o - a : 0);
                break;
            // Modes above Intersect were refused before the loop, so this is Intersect: 128 with
            // 128 gives 16384 / 255 = 64.
            default:
                *q = (uint8_t)(o * a / 255);
                break;
            }
        }
    }
}

void OffscreenFadeOpacity(Offscreen *off, float percent)
{
    if (!off)
        return;
    // Without a plane the image counts as opaque, so fading it means giving every pixel one
    // opacity: 50 % becomes 127.
    if (!OffscreenHasPlane(off)) {
        // The percentage truncated to a byte, as a plain opacity.
        OffscreenSetOpacity(off, (uint8_t)OffscreenClamp((int32_t)fminf(fmaxf(percent, -1.0f), 256.0f), 0, 255));
        return;
    }
    // The factor is in 256ths, so that 100 % is exactly 256 and the shift below divides it out; 50
    // % is 128.
    double scaled = (double)percent * 2.56;
    // Written as a negated test so that a NaN percentage also becomes 0.
    if (!(scaled > 0))
        scaled = 0;
    // The cap keeps both the conversion to an integer and the product with an opacity of 255
    // inside 32 bits.
    if (scaled > 65536)
        scaled = 65536;
    uint32_t f = (uint32_t)scaled;
    if (f == 256)
        return;
    EachPixel(off, [=](uint8_t *p) {
        // Opacity 200 at 50 % gives 200 * 128 >> 8 = 100. Factors above 100 % can pass 255 and are
        // held there.
        uint32_t a = (p[kOffOpacity] * f) >> 8;
        p[kOffOpacity] = (uint8_t)(a > 255 ? 255 : a);
    });
}

void OffscreenProgressiveFadeOpacity(Offscreen *off, float tl, float tr, float bl, float br)
{
    OffscreenView v;
    // Unlike OffscreenFadeOpacity, an image without a plane is left untouched.
    if (!OffscreenLook(off, &v) || !v.plane || v.width < 1 || v.height < 1)
        return;
    for (int32_t y = 0; y < v.height; y++) {
        // The fraction starts at 0 and stops one step short of 1: with 4 rows the last is at 0.75,
        // so the bottom and right values are approached but not reached.
        float fy = (float)y / (float)v.height;
        float left = (1 - fy) * tl + fy * bl, right = (1 - fy) * tr + fy * br;
        uint8_t *p = OffscreenPixel(v, 0, y) + kOffOpacity;
        for (int32_t x = 0; x < v.width; x++, p += 4) {
            float fx = (float)x / (float)v.width;
            float a = ((1 - fx) * left + fx * right) * 0.01f * (float)*p;
            *p = a > 255.0f ? 255 : a > 0 ? (uint8_t)a : 0;
        }
    }
}

void OffscreenBlurOpacityH(Offscreen *off, int16_t radius, uint8_t edgeOpaque, uint8_t multiply)
{
    OffscreenBoxPass(off, radius, false, kOffscreenBlurOpacity, edgeOpaque ? 255 : 0, multiply != 0);
}

void OffscreenBlurOpacityV(Offscreen *off, int16_t radius, uint8_t edgeOpaque, uint8_t multiply)
{
    OffscreenBoxPass(off, radius, true, kOffscreenBlurOpacity, edgeOpaque ? 255 : 0, multiply != 0);
}

void OffscreenBlurOpacity(Offscreen *off, int16_t radius, uint8_t edgeOpaque)
{
    if (radius < 1)
        return;
    // The vertical pass works on the result of the horizontal one, which turns two line averages
    // into a square box.
    OffscreenBlurOpacityH(off, radius, edgeOpaque, 0);
    OffscreenBlurOpacityV(off, radius, edgeOpaque, 0);
}

void OffscreenBlurInnerOpacity(Offscreen *off, int16_t radius, uint8_t edgeOpaque)
{
    if (radius < 1)
        return;
    // Multiply is set in both passes, so a fully transparent pixel stays transparent and the blur
    // only eats inward from the edges.
    OffscreenBlurOpacityH(off, radius, edgeOpaque, 1);
    OffscreenBlurOpacityV(off, radius, edgeOpaque, 1);
}

} // extern "C"
