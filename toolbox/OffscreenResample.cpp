// Resampling. The box stage averages whole blocks of physical pixels in one
// pass over the source, row by row, with one accumulator per block column;
// the bilinear stage samples in 16.16 fixed point with 8-bit weights that
// sum to 255. All pixel arithmetic is integer.
#include "OffscreenResample.h"

#include "Memory.h"
#include "OffscreenPrivate.h"

#include <math.h>
#include <string.h>

namespace {

const OSType kTagResample = TELO_FOURCC('o', 'f', 'r', 's');

// A float size as a whole number of pixels, or -1 when it does not fit.
int32_t Whole(float v)
{
    if (!(v > -1.0f))
        return 0;
    if (v >= 32768.0f)
        return -1;
    return (int32_t)v;
}

int32_t LogicalWidth(const OffscreenView &v) { return v.bounds.right - v.bounds.left; }
int32_t LogicalHeight(const OffscreenView &v) { return v.bounds.bottom - v.bounds.top; }

// Pixels of the intermediate past the last whole block repeat the block
// next to them: left as created they would be opaque white and bleed into
// the bilinear stage's last row and column.
void RepeatEdges(const OffscreenView &d, int32_t filledW, int32_t filledH)
{
    if (filledW < 1 || filledH < 1)
        return;
    for (int32_t y = 0; y < filledH; y++)
        for (int32_t x = filledW; x < d.width; x++)
            memcpy(OffscreenPixel(d, x, y), OffscreenPixel(d, filledW - 1, y), 4);
    for (int32_t y = filledH; y < d.height; y++)
        memcpy(OffscreenPixel(d, 0, y), OffscreenPixel(d, 0, filledH - 1), (size_t)d.width * 4);
}

// The box stage: blocks of fx x fy physical pixels, each one pixel of a new
// offscreen of logical size ceil(w / fx) x ceil(h / fy).
Offscreen *BoxReduce(const OffscreenView &s, int32_t fx, int32_t fy, bool opacityOnly)
{
    int32_t w = LogicalWidth(s), h = LogicalHeight(s);
    Offscreen *out = OffscreenNew((w + fx - 1) / fx, (h + fy - 1) / fy, s.scale, s.plane);
    OffscreenView d;
    if (!OffscreenLook(out, &d)) {
        TeloClosePortOffscreen(out);
        return nullptr;
    }
    int32_t blocksX = (s.width + fx - 1) / fx, blocksY = (s.height + fy - 1) / fy;
    if (blocksX > d.width)
        blocksX = d.width;
    if (blocksY > d.height)
        blocksY = d.height;
    // Per block column: the opacity sum, then the three colour sums, each
    // colour weighted by its opacity (by 1 without a plane).
    uint64_t *acc = (uint64_t *)NewPtrMem((Size)((size_t)blocksX * 4 * sizeof(uint64_t)), kTagResample);
    if (!acc) {
        TeloClosePortOffscreen(out);
        return nullptr;
    }
    for (int32_t by = 0; by < blocksY; by++) {
        memset(acc, 0, (size_t)blocksX * 4 * sizeof(uint64_t));
        int32_t y0 = by * fy, y1 = y0 + fy < s.height ? y0 + fy : s.height;
        for (int32_t y = y0; y < y1; y++) {
            const uint8_t *p = OffscreenPixel(s, 0, y);
            for (int32_t bx = 0; bx < blocksX; bx++) {
                uint64_t *a = acc + 4 * bx;
                int32_t x1 = (bx + 1) * fx < s.width ? (bx + 1) * fx : s.width;
                uint64_t sa = 0, sb = 0, sg = 0, sr = 0;
                for (int32_t x = bx * fx; x < x1; x++, p += 4) {
                    uint32_t o = s.plane ? p[kOffOpacity] : 255, k = s.plane ? o : 1;
                    sa += o;
                    sb += p[kOffBlue] * k;
                    sg += p[kOffGreen] * k;
                    sr += p[kOffRed] * k;
                }
                a[0] += sa;
                a[1 + kOffBlue] += sb;
                a[1 + kOffGreen] += sg;
                a[1 + kOffRed] += sr;
            }
        }
        uint8_t *q = OffscreenPixel(d, 0, by);
        for (int32_t bx = 0; bx < blocksX; bx++, q += 4) {
            const uint64_t *a = acc + 4 * bx;
            int32_t x1 = (bx + 1) * fx < s.width ? (bx + 1) * fx : s.width;
            uint64_t n = (uint64_t)(x1 - bx * fx) * (y1 - y0);
            uint8_t px[4] = {0, 0, 0, (uint8_t)(a[0] / n)};
            if (!opacityOnly) {
                uint64_t divisor = s.plane ? a[0] : n;
                if (divisor)
                    for (int c = 0; c < 3; c++)
                        px[c] = (uint8_t)(a[1 + c] / divisor);
                else
                    px[kOffOpacity] = 0;
            }
            memcpy(q, px, d.plane ? 4 : 3);
        }
    }
    DisposePtrMem((Ptr)acc);
    RepeatEdges(d, blocksX, blocksY);
    return out;
}

// The bilinear stage into a new offscreen of W x H.
Offscreen *Bilinear(Offscreen *src, int32_t W, int32_t H, bool opacityOnly)
{
    OffscreenView s;
    if (!OffscreenLook(src, &s))
        return nullptr;
    if (LogicalWidth(s) == W && LogicalHeight(s) == H)
        return nullptr;
    Offscreen *out = OffscreenNew(W, H, s.scale, s.plane);
    OffscreenView d;
    if (!OffscreenLook(out, &d)) {
        TeloClosePortOffscreen(out);
        return nullptr;
    }
    if (LogicalWidth(s) < 2 || LogicalHeight(s) < 2 || W < 1 || H < 1 || s.width < 2 || s.height < 2) {
        OffscreenCopy(src, out, 0, 0, 0, 0);
        return out;
    }
    // A single output column or row samples the first source column or row.
    const uint64_t stepX = d.width > 1 ? ((uint64_t)(s.width - 2) * 65536 + 65535) / (uint64_t)(d.width - 1) : 0;
    const uint64_t stepY = d.height > 1 ? ((uint64_t)(s.height - 2) * 65536 + 65535) / (uint64_t)(d.height - 1) : 0;
    for (int32_t j = 0; j < d.height; j++) {
        uint64_t y = (uint64_t)j * stepY;
        int32_t iy = (int32_t)(y >> 16);
        uint32_t fy = (uint32_t)(y >> 8) & 255;
        const uint8_t *row0 = OffscreenPixel(s, 0, iy), *row1 = OffscreenPixel(s, 0, iy + 1);
        uint8_t *q = OffscreenPixel(d, 0, j);
        for (int32_t i = 0; i < d.width; i++, q += 4) {
            uint64_t x = (uint64_t)i * stepX;
            int32_t ix = (int32_t)(x >> 16);
            uint32_t fx = (uint32_t)(x >> 8) & 255;
            const uint8_t *p00 = row0 + 4 * ix, *p01 = p00 + 4, *p10 = row1 + 4 * ix, *p11 = p10 + 4;
            uint32_t a00 = 255, a01 = 255, a10 = 255, a11 = 255;
            if (s.plane) {
                a00 = p00[kOffOpacity];
                a01 = p01[kOffOpacity];
                a10 = p10[kOffOpacity];
                a11 = p11[kOffOpacity];
            }
            uint32_t w00 = (255 - fx) * a00, w01 = fx * a01, w10 = (255 - fx) * a10, w11 = fx * a11;
            uint32_t A = (w00 + w01) * (255 - fy) + (w10 + w11) * fy;
            uint8_t px[4] = {0, 0, 0, 0};
            if (opacityOnly) {
                px[kOffOpacity] = (uint8_t)(A >> 16);
            } else if (A) {
                for (int c = 0; c < 3; c++)
                    px[c] = (uint8_t)(((w00 * p00[c] + w01 * p01[c]) * (255 - fy) +
                                       (w10 * p10[c] + w11 * p11[c]) * fy) / A);
                px[kOffOpacity] = (uint8_t)(A / 65025);
            }
            memcpy(q, px, d.plane ? 4 : 3);
        }
    }
    return out;
}

} // namespace

extern "C" {

Offscreen *OffscreenSmoothResize(Offscreen *src, uint8_t opacityOnly, float width, float height)
{
    OffscreenView s;
    if (!OffscreenLook(src, &s))
        return nullptr;
    int32_t W = Whole(floorf(width + 0.999f)), H = Whole(floorf(height + 0.999f));
    if (W < 0 || H < 0)
        return nullptr;
    if (W <= 1 || H <= 1)
        return OffscreenNew(0, 0, s.scale, s.plane);
    int32_t fx = LogicalWidth(s) / W, fy = LogicalHeight(s) / H;
    Offscreen *result;
    if (fx <= 1 && fy <= 1) {
        result = Bilinear(src, W, H, opacityOnly != 0);
        if (!result && LogicalWidth(s) == W && LogicalHeight(s) == H)
            result = OffscreenDuplicate(src);
        return result;
    }
    Offscreen *reduced = BoxReduce(s, fx < 1 ? 1 : fx, fy < 1 ? 1 : fy, opacityOnly != 0);
    OffscreenView r;
    if (!OffscreenLook(reduced, &r))
        return nullptr;
    if (LogicalWidth(r) == W && LogicalHeight(r) == H)
        return reduced;
    result = Bilinear(reduced, W, H, opacityOnly != 0);
    TeloClosePortOffscreen(reduced);
    return result;
}

Offscreen *OffscreenResize(Offscreen *src, const Rect *r)
{
    if (!src || !r)
        return nullptr;
    OffscreenGivePlane(src);
    return OffscreenSmoothResize(src, 0, (float)(r->right - r->left), (float)(r->bottom - r->top));
}

Offscreen *OffscreenZoom(Offscreen *src, uint8_t roundUp, float xPercent, float yPercent)
{
    OffscreenView s;
    if (!OffscreenLook(src, &s))
        return nullptr;
    float w = (float)s.bounds.right * (float)((double)xPercent * 0.01);
    float h = (float)s.bounds.bottom * (float)((double)yPercent * 0.01);
    if (roundUp)
        return OffscreenSmoothResize(src, 0, w, h);
    OffscreenGivePlane(src);
    int32_t tw = Whole(w), th = Whole(h);
    if (tw < 0 || th < 0)
        return nullptr;
    return OffscreenSmoothResize(src, 0, (float)(tw - s.bounds.left), (float)(th - s.bounds.top));
}

Offscreen *OffscreenBilinearResize(Offscreen *src, int16_t width, int16_t height, uint8_t opacityOnly)
{
    return Bilinear(src, width, height, opacityOnly != 0);
}

Offscreen *OffscreenResampleBackingScale(Offscreen *src, uint16_t scale)
{
    OffscreenView s;
    if (!OffscreenLook(src, &s))
        return nullptr;
    int16_t to = (int16_t)(scale < 1 ? 1 : scale > INT16_MAX ? INT16_MAX : scale);
    if (to == s.scale)
        return OffscreenDuplicate(src);
    int32_t w = LogicalWidth(s), h = LogicalHeight(s);
    // For a moment the source is a scale-1 image of its physical size.
    const uint16_t oldScale = src->portBits.backingScale;
    const Rect oldBounds = src->portBits.bounds, oldPortRect = src->portRect;
    src->portBits.backingScale = 1;
    _SetRect(&src->portBits.bounds, (int16_t)(oldBounds.left * s.scale), (int16_t)(oldBounds.top * s.scale),
             (int16_t)(oldBounds.right * s.scale), (int16_t)(oldBounds.bottom * s.scale));
    _SetRect(&src->portRect, (int16_t)(oldPortRect.left * s.scale), (int16_t)(oldPortRect.top * s.scale),
             (int16_t)(oldPortRect.right * s.scale), (int16_t)(oldPortRect.bottom * s.scale));
    OffscreenGivePlane(src);
    Offscreen *out = OffscreenSmoothResize(src, 0, (float)(w * to), (float)(h * to));
    src->portBits.backingScale = oldScale;
    src->portBits.bounds = oldBounds;
    src->portRect = oldPortRect;
    if (!out)
        return nullptr;
    if (out->pixelWidth != w * to || out->pixelHeight != h * to) {
        // Too small to resample (a side of one pixel): the centre, unscaled.
        TeloClosePortOffscreen(out);
        out = OffscreenNew(w, h, to, true);
        OffscreenCopy(src, out, 0, 0, 0, 0);
        return out;
    }
    OffscreenRelabel(out, to, (int16_t)w, (int16_t)h);
    return out;
}

Offscreen *OffscreenRelabelBackingScale(Offscreen *src, int16_t scale)
{
    OffscreenView s;
    Offscreen *dup = OffscreenLook(src, &s) ? OffscreenDuplicate(src) : nullptr;
    if (!dup)
        return nullptr;
    if (scale < 1)
        scale = 1;
    float k = (float)s.scale / (float)scale;
    OffscreenRelabel(dup, scale, (int16_t)(int32_t)((float)(s.bounds.right - s.bounds.left) * k),
                      (int16_t)(int32_t)((float)(s.bounds.bottom - s.bounds.top) * k));
    return dup;
}

} // extern "C"
