// Fills and gradients. Replacing fills write whole 32-bit pixels along
// each row; the others blend each pixel toward the value at the opacity.
#include "OffscreenFill.h"

#include "OffscreenPrivate.h"

#include <math.h>
#include <string.h>

namespace {

// The physical rectangle to paint, cut to the image; false when empty.
bool PhysicalArea(const OffscreenView &v, const Rect *r, int32_t *left, int32_t *top, int32_t *right,
                  int32_t *bottom)
{
    // A null rectangle means nothing to paint, not the whole image.
    if (!r)
        return false;
    *left = OffscreenClamp(r->left * v.scale, 0, v.width);
    *top = OffscreenClamp(r->top * v.scale, 0, v.height);
    *right = OffscreenClamp(r->right * v.scale, 0, v.width);
    *bottom = OffscreenClamp(r->bottom * v.scale, 0, v.height);
    // Also rejects inverted rectangles and those wholly outside. At scale 2 in a 100-pixel-wide
    // image, left -5 and right 20 become 0 and 40.
    return *left < *right && *top < *bottom;
}

// Clamped while still signed, so a negative percentage becomes 0 and not a huge unsigned number.
// The division truncates: 50 gives 127, 100 gives 255.
uint32_t OpacityOf(int32_t percent) { return (uint32_t)OffscreenClamp(percent, 0, 100) * 255 / 100; }

// Blends the pixel toward (blue, green, red) at a, with the union of the
// opacities when asked and the offscreen has a plane.
inline void Paint(uint8_t *p, const uint8_t *value, uint32_t a, bool unite)
{
    for (int c = 0; c < 3; c++)
        p[c] = OffscreenBlend(p[c], value[c], a);
    // The byte may be written only when there is a plane, so callers fold v.plane into unite.
    if (unite)
        p[kOffOpacity] = OffscreenUnion(p[kOffOpacity], a);
}

} // namespace

extern "C" {

void OffscreenFillRect(Offscreen *off, const Rect *r, uint8_t red, uint8_t green, uint8_t blue, int16_t percent)
{
    // Comes before the rectangle is checked, so it happens even when r is null or empty. The
    // blending and gradient fills don't make this call.
    OffscreenGivePlane(off);
    OffscreenView v;
    int32_t left, top, right, bottom;
    if (!OffscreenLook(off, &v) || !PhysicalArea(v, r, &left, &top, &right, &bottom))
        return;
    // The colour is stored as given, not multiplied by the opacity. Building the pixel as bytes
    // and copying it into the word keeps the byte order right on any processor.
    const uint8_t px[4] = {blue, green, red, (uint8_t)OpacityOf(percent)};
    uint32_t word;
    memcpy(&word, px, 4);
    for (int32_t y = top; y < bottom; y++) {
        uint8_t *p = OffscreenPixel(v, left, y);
        // True only when the colour and the opacity are all zero; the whole row can then be
        // cleared at once.
        if (!word) {
            memset(p, 0, (size_t)(right - left) * 4);
            continue;
        }
        for (int32_t x = left; x < right; x++, p += 4)
            memcpy(p, &word, 4);
    }
}

void OffscreenPaintRect(Offscreen *off, const Rect *r, uint8_t red, uint8_t green, uint8_t blue, int16_t percent,
                        uint16_t mode)
{
    // Replacing goes through OffscreenFillRect, so here percent becomes the stored opacity, where
    // in the blending modes it is the strength of the paint.
    if (mode == kOffscreenPaintReplace) {
        OffscreenFillRect(off, r, red, green, blue, percent);
        return;
    }
    OffscreenView v;
    int32_t left, top, right, bottom;
    if (!OffscreenLook(off, &v) || !PhysicalArea(v, r, &left, &top, &right, &bottom))
        return;
    const uint8_t value[3] = {blue, green, red};
    const uint32_t a = OpacityOf(percent);
    for (int32_t y = top; y < bottom; y++) {
        uint8_t *p = OffscreenPixel(v, left, y);
        for (int32_t x = left; x < right; x++, p += 4) {
            // This mode ignores the colour and percent arguments. A byte of 200 at opacity 128
            // becomes 100, and a second call would darken it again; without a plane o is 255 and
            // nothing changes.
            if (mode == kOffscreenPaintPremultiply) {
                uint32_t o = v.plane ? p[kOffOpacity] : 255;
                for (int c = 0; c < 3; c++)
                    p[c] = (uint8_t)(p[c] * o / 255);
            } else if (a == 255) {
                // At full strength the result is the paint colour itself, so the blend is skipped.
                // The opacity changes only in the union mode.
                memcpy(p, value, 3);
                if (mode == kOffscreenPaintBlendUnion && v.plane)
                    p[kOffOpacity] = 255;
            } else {
                Paint(p, value, a, mode == kOffscreenPaintBlendUnion && v.plane);
            }
        }
    }
}

void OffscreenGradientPaintRect(Offscreen *off, const Rect *r, uint8_t tlRed, uint8_t tlGreen, uint8_t tlBlue,
                                uint8_t trRed, uint8_t trGreen, uint8_t trBlue, uint8_t blRed, uint8_t blGreen,
                                uint8_t blBlue, uint8_t brRed, uint8_t brGreen, uint8_t brBlue, int32_t percent,
                                uint8_t unionOpacity)
{
    OffscreenView v;
    int32_t left, top, right, bottom;
    if (!OffscreenLook(off, &v) || !PhysicalArea(v, r, &left, &top, &right, &bottom))
        return;
    const uint8_t tl[3] = {tlBlue, tlGreen, tlRed}, tr[3] = {trBlue, trGreen, trRed};
    const uint8_t bl[3] = {blBlue, blGreen, blRed}, br[3] = {brBlue, brGreen, brRed};
    const uint32_t a = OpacityOf(percent);
    // Only a full-strength paint that leaves the opacity alone can be copied straight in; the rest
    // goes through Paint.
    const bool replace = a == 255 && !unionOpacity, unite = unionOpacity && v.plane;
    // A one-pixel-wide or -high area takes the left or top colours.
    const float spanX = (float)(right - 1 - left), spanY = (float)(bottom - 1 - top);
    for (int32_t y = top; y < bottom; y++) {
        float fy = spanY > 0 ? (float)(y - top) / spanY : 0.0f;
        uint8_t *p = OffscreenPixel(v, left, y);
        for (int32_t x = left; x < right; x++, p += 4) {
            float fx = spanX > 0 ? (float)(x - left) / spanX : 0.0f;
            uint8_t value[3];
            for (int c = 0; c < 3; c++) {
                // The four weights add up to 1. Halfway along the top row, corners of 0 and 200
                // give 100.
                float f = (1 - fx) * (1 - fy) * (float)tl[c] + fx * (1 - fy) * (float)tr[c] + (1 - fx) * fy * (float)bl[c] +
                          fx * fy * (float)br[c];
                value[c] = (uint8_t)OffscreenClamp((int32_t)f, 0, 255);
            }
            if (replace)
                memcpy(p, value, 3);
            else
                Paint(p, value, a, unite);
        }
    }
}

void OffscreenRotatedGradient(Offscreen *off, int16_t width, const Rect *r, uint8_t red1, uint8_t green1,
                              uint8_t blue1, uint8_t red2, uint8_t green2, uint8_t blue2, int16_t percent,
                              uint8_t unionOpacity, float angle)
{
    OffscreenView v;
    int32_t left, top, right, bottom;
    if (!OffscreenLook(off, &v) || !PhysicalArea(v, r, &left, &top, &right, &bottom))
        return;
    // With a NaN angle, t would fail both comparisons below and reach the conversion to an
    // integer, which is undefined for NaN.
    if (!isfinite(angle))
        angle = 0;
    // A band narrower than a pixel is a one-pixel band.
    const float band = width < 1 ? 1.0f : (float)width;
    // The band is centred on the cut area, so clipping by the image edge moves it.
    const float cx = (float)(left + right) * 0.5f, cy = (float)(top + bottom) * 0.5f;
    const double radians = (double)angle * (3.1415926535 / 180);
    // Dividing by the band makes t run from -0.5 to 0.5 across it. The width is in physical
    // pixels, not multiplied by the scale. At angle 0 the colours change from top to bottom, at 90
    // from left to right.
    const float ks = (float)sin(radians) / band, kc = (float)cos(radians) / band;
    const uint8_t one[3] = {blue1, green1, red1}, two[3] = {blue2, green2, red2};
    const uint32_t a = OpacityOf(percent);
    const bool unite = unionOpacity && v.plane;
    for (int32_t y = top; y < bottom; y++) {
        uint8_t *p = OffscreenPixel(v, left, y);
        for (int32_t x = left; x < right; x++, p += 4) {
            float t = ((float)x - cx) * ks + ((float)y - cy) * kc;
            uint8_t value[3];
            for (int c = 0; c < 3; c++) {
                // Beyond the band each side has one flat colour.
                if (t < -0.5f)
                    value[c] = one[c];
                else if (t > 0.5f)
                    value[c] = two[c];
                else {
                    // With width 100 and angle 0, a pixel 25 rows below the centre has t = 0.25
                    // and u = 0.75, so bytes 0 and 200 mix to about 150.
                    float u = t + 0.5f;
                    value[c] = (uint8_t)OffscreenClamp((int32_t)((float)one[c] * (1 - u) + (float)two[c] * u), 0, 255);
                }
            }
            Paint(p, value, a, unite);
        }
    }
}

} // extern "C"
