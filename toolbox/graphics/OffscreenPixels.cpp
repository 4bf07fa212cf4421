// Offscreen creation, pixel access, raw data and whole-image tests. The
// port record and its buffer come from TeloCreatePortOffscreenScaled; this
// module only reads the buffer through TeloGetInfoOffscreen and keeps the
// port's opacity-plane switch (the fourth byte of each pixel is its
// opacity); a separate translucency block is only freed, by
// OffscreenDisposeAlpha.
#include "OffscreenPrivate.h"

#include "Memory.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

namespace {

const uint16_t kDepth = 32;

// The division truncates: 50 gives 127 and 100 gives 255.
uint8_t PercentToByte(uint32_t percent) { return (uint8_t)(percent * 255 / 100); }

void SetAllOpacities(const OffscreenView &v, uint8_t a)
{
    // Each row is located afresh, because row bytes may be more than width x 4.
    for (int32_t y = 0; y < v.height; y++) {
        uint8_t *p = OffscreenPixel(v, 0, y) + kOffOpacity;
        for (int32_t x = 0; x < v.width; x++, p += 4)
            *p = a;
    }
}

// The Fixed value of a resolution, kept inside 32 bits.
int32_t ToFixed(float r)
{
    // Fixed has 16 fraction bits: 72.0 becomes 4718592.
    double f = (double)r * 65536.0;
    // The negated test also sends NaN to the minimum. Both limits are needed, since converting a
    // double outside the range of int32_t is undefined.
    if (!(f > -2147483648.0))
        return INT32_MIN;
    if (f >= 2147483647.0)
        return INT32_MAX;
    return (int32_t)f;
}

} // namespace

// The view is a snapshot: code that later changes the plane switch must look again to see it. It
// is written only on success, so after false its contents must not be used.
bool OffscreenLook(Offscreen *off, OffscreenView *view)
{
    if (!off)
        return false;
    Rect bounds;
    uint32_t rowBytes = 0;
    uint16_t depth = 0;
    uint8_t *pixels = (uint8_t *)TeloGetInfoOffscreen(off, &bounds, &rowBytes, &depth);
    // Depth 24 is accepted beside 32; both are walked here with four bytes a pixel.
    if (!pixels || (depth != 32 && depth != 24))
        return false;
    int32_t s = TeloGetPortBackingScale(off);
    if (s < 1)
        s = 1;
    // The physical rectangle is the logical one times the scale, each
    // product a 16-bit coordinate; the buffer bounds it.
    int32_t w = (int16_t)(bounds.right * s) - (int16_t)(bounds.left * s);
    int32_t h = (int16_t)(bounds.bottom * s) - (int16_t)(bounds.top * s);
    view->pixels = pixels;
    view->rowBytes = rowBytes;
    // The width is held to the buffer's own width and to the pixels a row can hold: 400 row bytes
    // allow at most 100. Loops that stay below it therefore stay inside the row.
    view->width = OffscreenClamp(w, 0, OffscreenClamp(off->pixelWidth, 0, (int32_t)(rowBytes / 4)));
    view->height = OffscreenClamp(h, 0, off->pixelHeight);
    view->scale = (int16_t)s;
    view->plane = off->opacityInAlpha != 0;
    view->bounds = bounds;
    return true;
}

Offscreen *OffscreenNew(int32_t width, int32_t height, int16_t scale, bool plane)
{
    // The creation call takes 16-bit sizes, so larger values are refused rather than cut.
    if (width < 0 || height < 0 || width > INT16_MAX || height > INT16_MAX)
        return nullptr;
    if (scale < 1)
        scale = 1;
    Offscreen *off = TeloCreatePortOffscreenScaled((int16_t)width, (int16_t)height, kDepth, scale);
    if (!off)
        return nullptr;
    // A buffer refused (too wide a row, no memory) leaves a port without
    // pixels, or with pixels of another size: not an image.
    OffscreenView v;
    // The buffer must be exactly the logical size times the scale: 300 wide at scale 2 needs 600.
    // Both regions are required as well, so callers get a complete port or null.
    if (!OffscreenLook(off, &v) || off->pixelWidth != width * scale || off->pixelHeight != height * scale ||
        !off->visRgn || !off->clipRgn) {
        TeloClosePortOffscreen(off);
        return nullptr;
    }
    if (plane)
        off->opacityInAlpha = 1; // the buffer starts all 255: opaque
    return off;
}

void OffscreenGivePlane(Offscreen *off)
{
    OffscreenView v;
    // An existing plane is kept as it is, so calling this repeatedly never resets opacities.
    if (!OffscreenLook(off, &v) || v.plane)
        return;
    off->opacityInAlpha = 1;
    // Without a plane the fourth bytes carry no meaning, so they are set to opaque once the switch
    // is on.
    SetAllOpacities(v, 255);
}

bool OffscreenHasPlane(Offscreen *off)
{
    // Tests the switch only; it can be true for a port whose pixels OffscreenLook refuses.
    return off && off->opacityInAlpha;
}

void OffscreenRelabel(Offscreen *off, int16_t scale, int16_t width, int16_t height)
{
    // Only the description changes: the pixels are neither moved nor reallocated. off must not be
    // null, and it is for the caller to choose a size and scale that fit the existing buffer.
    off->portBits.backingScale = (uint16_t)(scale < 1 ? 1 : scale);
    _SetRect(&off->portRect, 0, 0, width, height);
    off->portBits.bounds = off->portRect;
    // The visible region has to follow the new rectangle, or drawing would still be limited to the
    // old one.
    if (off->visRgn)
        RectRgn(off->visRgn, &off->portRect);
    TeloIsRecalculeRgnClip = 1;
}

extern "C" {

void CvtColorTxtToRGB(const char *text, RGBColor *out)
{
    if (!out)
        return;
    unsigned int v = 0;
    // Null or unreadable text gives black.
    if (!text || sscanf(text, "%x", &v) != 1)
        v = 0;
    // Each byte goes into the high half of a 16-bit component: "FF8000" gives 65280, 32768 and 0.
    out->red = (uint16_t)(((v >> 16) & 255) * 256);
    out->green = (uint16_t)(((v >> 8) & 255) * 256);
    out->blue = (uint16_t)((v & 255) * 256);
}

Offscreen *OffscreenCreate(const Rect *r)
{
    if (!r)
        return nullptr;
    // Right and bottom serve directly as the size, as for a rectangle starting at 0, 0. The image
    // starts with an opaque plane.
    return OffscreenNew(r->right, r->bottom, 1, true);
}

Offscreen *OffscreenCreateCompatible(const Rect *r, Offscreen *model)
{
    if (!r)
        return nullptr;
    // Here the size is the difference of the edges, and the backing scale comes from the model.
    // The plane is added afterwards, and only if the model has one; the model's pixels are not
    // copied.
    Offscreen *off = OffscreenNew(r->right - r->left, r->bottom - r->top, TeloGetPortBackingScale(model), false);
    if (off && OffscreenHasPlane(model))
        OffscreenGivePlane(off);
    return off;
}

void OffscreenCreateAlpha(Offscreen *off)
{
    OffscreenGivePlane(off);
}

void OffscreenSetOpacity(Offscreen *off, uint8_t percent)
{
    OffscreenView v;
    if (!OffscreenLook(off, &v))
        return;
    // The switch is set directly instead of through OffscreenGivePlane, because every opacity is
    // overwritten on the next line anyway.
    off->opacityInAlpha = 1;
    SetAllOpacities(v, PercentToByte(percent));
}

void OffscreenDisposeAlpha(Offscreen *off)
{
    if (!off)
        return;
    if (off->translucencyData)
        DisposePtrMem((Ptr)off->translucencyData);
    // Clearing the pointer keeps a second call from freeing the same block twice.
    off->translucencyData = nullptr;
    // The opacity bytes stay in the buffer but no longer count; a later OffscreenGivePlane
    // overwrites them with 255.
    off->opacityInAlpha = 0;
}

Offscreen *OffscreenDuplicate(Offscreen *off)
{
    OffscreenView v;
    if (!OffscreenLook(off, &v))
        return nullptr;
    // Size, scale and plane all match the source, so with equal row bytes OffscreenCopy takes its
    // whole-block path. The fill values are then irrelevant.
    Offscreen *dup = OffscreenNew(v.bounds.right - v.bounds.left, v.bounds.bottom - v.bounds.top, v.scale, v.plane);
    if (dup)
        OffscreenCopy(off, dup, 0, 0, 0, 0);
    return dup;
}

void OffscreenGetInfo(Offscreen *off, Rect *bounds, uint8_t **pixels, uint32_t *rowBytes, uint16_t *pixelStep,
                      uint8_t **opacity, uint32_t *opacityRowBytes, uint16_t *opacityStep, Rect *physical)
{
    OffscreenView v;
    bool ok = OffscreenLook(off, &v);
    // With a zeroed view every requested output still gets a defined value: null pointers, zero
    // sizes and empty rectangles.
    if (!ok)
        memset(&v, 0, sizeof v);
    if (bounds)
        *bounds = v.bounds;
    if (pixels)
        *pixels = v.pixels;
    if (rowBytes)
        *rowBytes = v.rowBytes;
    if (pixelStep)
        *pixelStep = ok ? 4 : 0;
    // The opacity pointer leads into the pixel buffer itself, at the first pixel's fourth byte. It
    // is stepped by 4, shares the buffer's lifetime and must not be freed separately.
    if (opacity)
        *opacity = v.plane ? v.pixels + kOffOpacity : nullptr;
    if (opacityRowBytes)
        *opacityRowBytes = v.plane ? v.rowBytes : 0;
    if (opacityStep)
        *opacityStep = v.plane ? 4 : 0;
    if (physical) {
        int32_t s = ok ? v.scale : 1;
        // Edges are multiplied separately and cut to 16 bits, matching OffscreenLook. They are not
        // held to the buffer's size as the view's width and height are.
        _SetRect(physical, (int16_t)(v.bounds.left * s), (int16_t)(v.bounds.top * s), (int16_t)(v.bounds.right * s),
                 (int16_t)(v.bounds.bottom * s));
    }
}

void OffscreenGetPixel(Offscreen *off, int16_t x, int16_t y, uint8_t *r, uint8_t *g, uint8_t *b, uint8_t *a)
{
    uint8_t px[4] = {0, 0, 0, 0};
    OffscreenView v;
    // Coordinates are physical pixels, not logical ones. Outside the image, or without one, all
    // four results are 0.
    if (OffscreenLook(off, &v) && x >= 0 && y >= 0 && x < v.width && y < v.height) {
        memcpy(px, OffscreenPixel(v, x, y), 4);
        // Without a plane the stored fourth byte is ignored and the pixel reported as opaque.
        if (!v.plane)
            px[kOffOpacity] = 255;
    }
    if (r)
        *r = px[kOffRed];
    if (g)
        *g = px[kOffGreen];
    if (b)
        *b = px[kOffBlue];
    if (a)
        *a = px[kOffOpacity];
}

void OffscreenSetPixel(Offscreen *off, int16_t x, int16_t y, uint8_t r, uint8_t g, uint8_t b, int32_t a)
{
    OffscreenView v;
    if (!OffscreenLook(off, &v) || x < 0 || y < 0 || x >= v.width || y >= v.height)
        return;
    uint8_t *p = OffscreenPixel(v, x, y);
    p[kOffRed] = r;
    p[kOffGreen] = g;
    p[kOffBlue] = b;
    // A negative opacity such as -1 keeps the present one. The sign is taken from the low 16 bits,
    // so 65535 counts as -1 too.
    if ((int16_t)a >= 0 && v.plane)
        p[kOffOpacity] = (uint8_t)a;
}

void OffscreenGetRawData(Offscreen *off, uint8_t *buffer)
{
    OffscreenView v;
    if (!buffer || !OffscreenLook(off, &v))
        return;
    // The caller's buffer has no padding between rows and must hold width x height x 4 bytes in
    // physical pixels.
    for (int32_t y = 0; y < v.height; y++, buffer += (size_t)v.width * 4) {
        memcpy(buffer, OffscreenPixel(v, 0, y), (size_t)v.width * 4);
        // The copied fourth bytes mean nothing without a plane, so the caller receives 255
        // instead.
        if (!v.plane)
            for (int32_t x = 0; x < v.width; x++)
                buffer[4 * x + kOffOpacity] = 255;
    }
}

void OffscreenSetRawData(Offscreen *off, const uint8_t *buffer)
{
    OffscreenView v;
    if (!buffer || !OffscreenLook(off, &v))
        return;
    for (int32_t y = 0; y < v.height; y++, buffer += (size_t)v.width * 4) {
        uint8_t *p = OffscreenPixel(v, 0, y);
        // With a plane whole rows can be copied. Otherwise only the three colour bytes are taken
        // and the fourth byte of each pixel stays as it was.
        if (v.plane) {
            memcpy(p, buffer, (size_t)v.width * 4);
            continue;
        }
        for (int32_t x = 0; x < v.width; x++, p += 4)
            memcpy(p, buffer + 4 * x, 3);
    }
}

Boolean OffscreenIsMonochrome(Offscreen *off)
{
    OffscreenView v;
    // No readable image means no visible colour, hence true.
    if (!OffscreenLook(off, &v))
        return true;
    for (int32_t y = 0; y < v.height; y++) {
        const uint8_t *p = OffscreenPixel(v, 0, y);
        for (int32_t x = 0; x < v.width; x++, p += 4) {
            uint32_t a = v.plane ? p[kOffOpacity] : 255;
            // The test is for black, weighted by opacity, not for equal components. At opacity 255
            // a component of 1 passes (255) and 2 fails (510); at opacity 10, 25 still passes
            // (250) and 26 fails (260).
            if (p[kOffBlue] * a >= 256 || p[kOffGreen] * a >= 256 || p[kOffRed] * a >= 256)
                return false;
        }
    }
    return true;
}

Boolean OffscreenIsOpaque(Offscreen *off)
{
    OffscreenView v;
    // Without a plane nothing can be transparent, so the pixels need not be read.
    if (!OffscreenLook(off, &v) || !v.plane)
        return true;
    for (int32_t y = 0; y < v.height; y++) {
        const uint8_t *p = OffscreenPixel(v, 0, y) + kOffOpacity;
        for (int32_t x = 0; x < v.width; x++, p += 4)
            if (*p != 255)
                return false;
    }
    return true;
}

void OffscreenGetAverageColor(Offscreen *off, uint8_t *r, uint8_t *g, uint8_t *b, uint8_t *a)
{
    // 64-bit sums are needed: about 17 million opaque pixels already exceed 32 bits.
    uint64_t sumA = 0, sum[3] = {0, 0, 0};
    OffscreenView v;
    bool ok = OffscreenLook(off, &v);
    for (int32_t y = 0; ok && y < v.height; y++) {
        const uint8_t *p = OffscreenPixel(v, 0, y);
        for (int32_t x = 0; x < v.width; x++, p += 4) {
            uint32_t o = v.plane ? p[kOffOpacity] : 255;
            sumA += o;
            // Colours are weighted by opacity, so transparent pixels do not tint the average. Each
            // term truncates: 200 at opacity 128 adds 100.
            for (int c = 0; c < 3; c++)
                sum[c] += p[c] * o / 255;
        }
    }
    // Nothing visible has no colour: all four results are then 0.
    uint8_t out[4] = {0, 0, 0, 0};
    if (sumA) {
        // Dividing by the summed opacity undoes the weighting. The single pixel of 200 at opacity
        // 128 comes back as 100 * 255 / 128 = 199, the loss coming from truncation.
        for (int c = 0; c < 3; c++)
            out[c] = (uint8_t)(sum[c] * 255 / sumA);
        // The opacity is averaged over all pixels, visible or not. A nonzero sumA proves there is
        // at least one pixel, so the divisor is not 0.
        out[kOffOpacity] = (uint8_t)(sumA / ((uint64_t)v.width * v.height));
    }
    if (r)
        *r = out[kOffRed];
    if (g)
        *g = out[kOffGreen];
    if (b)
        *b = out[kOffBlue];
    if (a)
        *a = out[kOffOpacity];
}

float OffscreenCompare(Offscreen *offA, Offscreen *offB)
{
    OffscreenView va, vb;
    // An unreadable image compares as 0, the same result as a complete mismatch.
    if (!OffscreenLook(offA, &va) || !OffscreenLook(offB, &vb))
        return 0;
    // Only the common top left part is compared, without the centring OffscreenCopy uses.
    // Opacities are ignored.
    int32_t w = va.width < vb.width ? va.width : vb.width;
    int32_t h = va.height < vb.height ? va.height : vb.height;
    if (w <= 0 || h <= 0)
        return 0;
    double sum = 0;
    for (int32_t y = 0; y < h; y++) {
        const uint8_t *p = OffscreenPixel(va, 0, y), *q = OffscreenPixel(vb, 0, y);
        for (int32_t x = 0; x < w; x++, p += 4, q += 4) {
            float e = 0;
            for (int c = 0; c < 3; c++) {
                // Distance of each component from the middle value 128.
                int32_t dp = p[c] > 128 ? p[c] - 128 : 128 - p[c];
                int32_t dq = q[c] > 128 ? q[c] - 128 : 128 - q[c];
                // The divisor is 128 plus the smaller of the two distances, so a given difference
                // weighs most near the middle. 128 against 192 gives 64 / 128 = 0.5, and 0 against
                // 255 gives 255 / 255 = 1; the quotient never exceeds 1.
                float d = (float)(p[c] > q[c] ? p[c] - q[c] : q[c] - p[c]) / (float)((dp < dq ? dp : dq) + 128);
                // The worst of the three components stands for the whole pixel.
                if (d > e)
                    e = d;
            }
            sum += e * e;
        }
    }
    // The mean squared difference becomes a likeness from 0 to 100: identical parts give 100, and
    // a difference of 0.5 everywhere gives 75.
    return (float)(100.0 * (1.0 - sum / ((double)w * h)));
}

// Note the parameter order red, blue, green: swapped arguments compile without complaint.
void OffscreenCopy(Offscreen *src, Offscreen *dst, uint8_t fillRed, uint8_t fillBlue, uint8_t fillGreen,
                   uint8_t fillOpacity)
{
    OffscreenView s, d;
    if (!OffscreenLook(src, &s) || !OffscreenLook(dst, &d))
        return;
    // Images of the same logical size, row bytes, scale and plane state can be copied as one
    // block. A differing plane state needs the slow path, which translates the opacity bytes.
    if (s.bounds.right - s.bounds.left == d.bounds.right - d.bounds.left &&
        s.bounds.bottom - s.bounds.top == d.bounds.bottom - d.bounds.top && s.rowBytes == d.rowBytes &&
        s.scale == d.scale && s.plane == d.plane) {
        int32_t rows = s.height < d.height ? s.height : d.height;
        if (src->pixelHeight < rows || dst->pixelHeight < rows)
            rows = src->pixelHeight < dst->pixelHeight ? src->pixelHeight : dst->pixelHeight;
        // Copying an image onto itself is skipped, since memcpy does not allow overlapping memory.
        if (rows > 0 && s.pixels != d.pixels)
            memcpy(d.pixels, s.pixels, (size_t)s.rowBytes * rows);
        return;
    }
    // The source is centred, and a larger one is cropped on both sides. Halves truncate toward
    // zero: widths 7 and 4 give 1, widths 4 and 7 give -1.
    int32_t xOff = (s.width - d.width) / 2, yOff = (s.height - d.height) / 2;
    // The fill is rearranged into the pixel's memory order, so it can be copied straight in.
    const uint8_t fill[4] = {fillBlue, fillGreen, fillRed, fillOpacity};
    for (int32_t y = 0; y < d.height; y++) {
        uint8_t *q = OffscreenPixel(d, 0, y);
        int32_t sy = y + yOff;
        for (int32_t x = 0; x < d.width; x++, q += 4) {
            int32_t sx = x + xOff;
            if (sx >= 0 && sy >= 0 && sx < s.width && sy < s.height) {
                const uint8_t *p = OffscreenPixel(s, sx, sy);
                memcpy(q, p, 3);
                // A source without a plane counts as opaque. A destination without one keeps its
                // fourth byte untouched.
                if (d.plane)
                    q[kOffOpacity] = s.plane ? p[kOffOpacity] : 255;
            } else {
                // Positions the source does not reach take the fill colour, and its opacity only
                // when dst has a plane.
                memcpy(q, fill, d.plane ? 4 : 3);
            }
        }
    }
}

int32_t OffscreenPictResolutionProc(TeloPictInfo *info, float h, float v)
{
    int32_t hFixed = ToFixed(h), vFixed = ToFixed(v);
    if (info) {
        // The record is only ever raised, so over several calls it collects the largest
        // resolution, separately for each axis.
        if (hFixed > info->hRes)
            info->hRes = hFixed;
        if (vFixed > info->vRes)
            info->vRes = vFixed;
    }
    // The result is this call's own horizontal value, not the collected maximum, and is returned
    // even when info is null.
    return hFixed;
}

} // extern "C"
