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

// num / den truncated, from a reciprocal computed once for several
// numerators; the estimate is off by at most one and is corrected.
inline uint64_t Quotient(uint64_t num, uint64_t den, double inv)
{
    uint64_t q = (uint64_t)((double)num * inv);
    if (q * den > num)
        q--;
    else if ((q + 1) * den <= num)
        q++;
    return q;
}

// Exact division by every divisor up to a bound, for numerators below
// 2^bits: floor(n * m / 2^k) with m = ceil(2^k / d) and k = bits +
// ceil(log2 d), all in 64 bits while bits stays below 32 - 8.
struct DividerTable {
    uint64_t *magic; // per divisor: m in the high bits, k in the low 8
    uint32_t most;
    int bits;
    DividerTable(uint32_t largest, uint64_t numerators) : magic(nullptr), most(largest), bits(0)
    {
        while (bits < 40 && ((uint64_t)1 << bits) <= numerators)
            bits++;
        if (bits > 24 || largest > 65536)
            return;
        magic = (uint64_t *)NewPtrMem((Size)((largest + 1) * sizeof(uint64_t)), kTagResample);
        for (uint32_t d = 1; magic && d <= largest; d++) {
            int l = 0;
            while (((uint64_t)1 << l) < d)
                l++;
            int k = bits + l;
            magic[d] = ((((uint64_t)1 << k) + d - 1) / d) << 8 | (uint64_t)k;
        }
    }
    ~DividerTable() { DisposePtrMem((Ptr)magic); }
    uint64_t Divide(uint64_t n, uint32_t d) const
    {
        uint64_t e = magic[d];
        return (n * (e >> 8)) >> (e & 255);
    }
};

// Adds one source row into per-column sums: for each pixel its colour
// bytes times its opacity and the opacity itself, in the pixel's byte order
// (without a plane the plain bytes, weight 1).
__attribute__((target_clones("avx2", "default"))) void AccumulateRow(const uint8_t *__restrict p,
                                                                      uint32_t *__restrict col, int32_t width,
                                                                      bool plane)
{
    if (plane) {
        for (int32_t x = 0; x < width; x++, p += 4, col += 4) {
            const uint16_t a = p[kOffOpacity];
            const uint16_t weight[4] = {a, a, a, 1};
            for (int c = 0; c < 4; c++)
                col[c] += (uint16_t)(p[c] * weight[c]);
        }
    } else {
        for (int32_t i = 0; i < width * 4; i++)
            col[i] += p[i];
    }
}

// The box stage: blocks of fx x fy physical pixels, each one pixel of a new
// offscreen of logical size ceil(w / fx) x ceil(h / fy). Rows of a block
// row are summed per column first, then the columns of each block.
Offscreen *BoxReduce(const OffscreenView &s, int32_t fx, int32_t fy, bool opacityOnly)
{
    int32_t w = LogicalWidth(s), h = LogicalHeight(s);
    // Per-column sums of a block row must fit 32 bits: fy x 255 x 255.
    if ((uint64_t)fy * 65025 > UINT32_MAX)
        return nullptr;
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
    uint32_t *col = (uint32_t *)NewPtrMem((Size)((size_t)s.width * 4 * sizeof(uint32_t) + 4), kTagResample);
    if (!col) {
        TeloClosePortOffscreen(out);
        return nullptr;
    }
    // Block sums stay below n x 65025; opacity sums (the colours' divisors)
    // at most 255 n.
    const uint64_t most = (uint64_t)fx * fy;
    const DividerTable table((uint32_t)(most * 255 < UINT32_MAX ? most * 255 : UINT32_MAX), most * 65025);
    for (int32_t by = 0; by < blocksY; by++) {
        memset(col, 0, (size_t)s.width * 4 * sizeof(uint32_t));
        int32_t y0 = by * fy, y1 = y0 + fy < s.height ? y0 + fy : s.height;
        for (int32_t y = y0; y < y1; y++)
            AccumulateRow(OffscreenPixel(s, 0, y), col, blocksX * fx < s.width ? blocksX * fx : s.width, s.plane);
        uint8_t *q = OffscreenPixel(d, 0, by);
        uint64_t lastN = 0;
        double invN = 0;
        for (int32_t bx = 0; bx < blocksX; bx++, q += 4) {
            int32_t x0 = bx * fx, x1 = x0 + fx < s.width ? x0 + fx : s.width;
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int32_t x = x0; x < x1; x++)
                for (int c = 0; c < 4; c++)
                    sum[c] += col[4 * x + c];
            const uint64_t n = (uint64_t)(x1 - x0) * (y1 - y0);
            if (n != lastN) {
                lastN = n;
                invN = 1.0 / (double)n;
            }
            // Without a plane the fourth sums count nothing: every pixel weighs 255.
            const uint64_t sumA = s.plane ? sum[3] : 255 * n;
            uint8_t px[4] = {0, 0, 0, 0};
            if (table.magic) {
                px[kOffOpacity] = (uint8_t)table.Divide(sumA, (uint32_t)n);
                const uint64_t d = s.plane ? sumA : n;
                if (!opacityOnly && d)
                    for (int c = 0; c < 3; c++)
                        px[c] = (uint8_t)table.Divide(sum[c], (uint32_t)d);
            } else {
                px[kOffOpacity] = (uint8_t)Quotient(sumA, n, invN);
                if (!opacityOnly && !s.plane) {
                    for (int c = 0; c < 3; c++)
                        px[c] = (uint8_t)Quotient(sum[c], n, invN);
                } else if (!opacityOnly && sumA) {
                    const double invA = 1.0 / (double)sumA;
                    for (int c = 0; c < 3; c++)
                        px[c] = (uint8_t)Quotient(sum[c], sumA, invA);
                }
            }
            memcpy(q, px, d.plane ? 4 : 3);
        }
    }
    DisposePtrMem((Ptr)col);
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
                const double inv = 1.0 / (double)A;
                for (int c = 0; c < 3; c++)
                    px[c] = (uint8_t)Quotient((w00 * p00[c] + w01 * p01[c]) * (255 - fy) +
                                                  (w10 * p10[c] + w11 * p11[c]) * fy,
                                              A, inv);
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
