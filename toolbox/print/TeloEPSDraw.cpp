// The EPS writer's drawing callbacks. The page state remembers the colour,
// pen and clip last written; a new clip first closes the open one, whose
// "grestore" also forgets what was set inside it. Runs on the main thread
// while TeloCloseEPS plays a page.
#include "TeloEPSDraw.h"

#include "FPictPlay.h"
#include "Memory.h"
#include "OffscreenPixels.h"
#include "TeloAntiAlaisDraw.h"

#include <algorithm>

#include <math.h>
#include <string.h>
#include <zlib.h>

namespace {

const OSType kTagClipCopy = TELO_FOURCC('s', 'c', 'r', 't');
const float kMaxLinePen = 4.0f;   // thicker lines come back as paths
const float kClipInset = 0.99f;   // a clip ends just inside its right and bottom edges
const uint8_t kMaskedOpacity = 60; // pixels below this opacity are left out
const OSType kTagImageRow = TELO_FOURCC('s', 'c', 'r', 't');
// An image's pixels go out deflated, this many bytes at a time, as lines
// of hexadecimal digits of this many bytes: the reader takes them through
// filters, never as one string (a string holds at most 64 KB).
const size_t kImageChunk = 16384;
const size_t kImageHexLine = 39;

enum { kVerbFrame = 0, kVerbPaint = 1, kVerbClosedFrame = 5 };

float Component(uint16_t c)
{
    float v = (float)c * (1.0f / 65535.0f);
    return v > 0.99f ? 1.0f : v;
}

void SetPen(EPSPageState *s, const float *pen)
{
    if (!pen)
        return;
    if ((s->flags & kEPSPenKnown) && s->penWidth == pen[0] && s->penHeight == pen[1])
        return;
    EPSLine().Number(pen[0], 1).Number(pen[1], 1).Text("lineWidth\n");
    s->penWidth = pen[0];
    s->penHeight = pen[1];
    s->flags |= kEPSPenKnown;
}

// The colour of a shape: the fore colour mixed with the back one by the
// pattern.
void SetMixedColour(EPSPageState *s, const float *fore, const float *back, const Pattern *pat)
{
    if (!fore)
        return;
    RGBColor f = {EPSColourComponent(fore[0]), EPSColourComponent(fore[1]), EPSColourComponent(fore[2])};
    RGBColor b = {65535, 65535, 65535};
    if (back)
        b = {EPSColourComponent(back[0]), EPSColourComponent(back[1]), EPSColourComponent(back[2])};
    RGBColor out;
    TeloConvertPatternToRGB(pat, &f, &b, &out);
    EPSSetColour(s, out.red, out.green, out.blue);
}

void ClipRect(const FRect &r)
{
    EPSLine l;
    l.Number(r.left, 2).Number(EPSFlipY(r.top), 2).Text("moveto\n");
    l.Number(r.right - kClipInset, 2).Number(EPSFlipY(r.top), 2).Text("lineto\n");
    l.Number(r.right - kClipInset, 2).Number(EPSFlipY(r.bottom) - kClipInset, 2).Text("lineto\n");
    l.Number(r.left, 2).Number(EPSFlipY(r.bottom) - kClipInset, 2).Text("lineto\n");
    l.Number(r.left, 2).Number(EPSFlipY(r.top), 2).Text("lineto\n");
}

void ClipRotated(const FPoint *c)
{
    EPSLine l;
    l.Number(c[0].x, 2).Number(EPSFlipY(c[0].y), 2).Text("moveto\n");
    for (int k = 1; k < 4; k++)
        l.Number(c[k].x, 2).Number(EPSFlipY(c[k].y), 2).Text("lineto\n");
    l.Number(c[0].x, 2).Number(EPSFlipY(c[0].y), 2).Text("lineto\n");
}

void Curve(EPSLine &l, const BzPoint &from, const BzPoint &to)
{
    l.Number(from.outX, 2).Number(EPSFlipY(from.outY), 2).Number(to.inX, 2).Number(EPSFlipY(to.inY), 2);
    l.Number(to.x, 2).Number(EPSFlipY(to.y), 2).Text("curveto\n");
}

} // namespace

extern "C" {

uint16_t EPSColourComponent(float c)
{
    float v = floorf(c * 65535.0f);
    return v <= 0 ? 0 : v >= 65535.0f ? 65535 : (uint16_t)v;
}

void EPSSetColour(EPSPageState *s, uint16_t red, uint16_t green, uint16_t blue)
{
    if ((s->flags & kEPSColourKnown) && s->red == red && s->green == green && s->blue == blue)
        return;
    EPSLine().Number(Component(red), 3).Number(Component(green), 3).Number(Component(blue), 3).Text("setrgbcolor\n");
    s->red = red;
    s->green = green;
    s->blue = blue;
    s->flags |= kEPSColourKnown;
}

Boolean EPSPathProc(void *state, int32_t kind, int32_t verb, const void *path, const float *fore, const float *back,
                    const Pattern *pat, int16_t, const float *pen, const void *)
{
    if (kind != kTeloShapeBezier || !path)
        return false;
    EPSPageState *s = (EPSPageState *)state;
    const FPictShape *shape = (const FPictShape *)path;
    if (!shape->points || shape->count < 1)
        return true;
    SetMixedColour(s, fore, back, pat);
    // A stroke is as wide as the shape says, which is not always the pen.
    bool stroke = verb == kVerbFrame || verb == kVerbClosedFrame;
    float width[2] = {shape->lineWidth, shape->lineWidth};
    SetPen(s, stroke && shape->lineWidth > 0 ? width : pen);
    const BzPoint *p = (const BzPoint *)*shape->points;
    int32_t n = shape->count;
    EPSLine l;
    l.Text("newpath ").Number(p[0].x, 2).Number(EPSFlipY(p[0].y), 2).Text("moveto\n");
    for (int32_t k = 1; k < n; k++)
        Curve(l, p[k - 1], p[k]);
    // An open frame ends at its last point: a curve back to the start would
    // draw a segment the shape does not have.
    if (verb != kVerbFrame)
        Curve(l, p[n - 1], p[0]);
    if (verb == kVerbFrame)
        l.Text("stroke\n");
    else if (verb == kVerbClosedFrame)
        l.Text("closepath stroke\n");
    else if (verb == kVerbPaint)
        l.Text("closepath eofill\n");
    else
        l.Text("closepath fill\n");
    return true;
}

Boolean EPSClipProc(void *state, Handle rects, const FRect *centre, const Region *, float angle)
{
    if (!rects || !state)
        return true;
    EPSPageState *s = (EPSPageState *)state;
    Size bytes = GetTailleHandle(rects);
    int32_t count = (int32_t)(bytes / (Size)sizeof(FRect));
    bytes = (Size)count * (Size)sizeof(FRect);
    if ((s->flags & kEPSClipKnown) && s->clipCount == count && s->clip &&
        memcmp(s->clip, *rects, (size_t)bytes) == 0)
        return true;
    if (s->clip)
        DisposePtrMem(s->clip);
    s->clip = nullptr;
    if (EPSClipOpen()) {
        EPSPrintf("grestore\n");
        EPSResetPageState(s);
    }
    EPSSetClipOpen(true);
    EPSPrintf("gsave newpath\n");
    const FRect *r = (const FRect *)*rects;
    if (count == 1) {
        ClipRect(r[0]);
    } else if (count > 1) {
        Handle corners = centre && angle != 0
                             ? TeloFRectsRotatedTo4FPoints(rects, (centre->left + centre->right) / 2,
                                                           (centre->top + centre->bottom) / 2, angle)
                             : nullptr;
        for (int32_t i = 1; i < count; i++) {
            r = (const FRect *)*rects;
            if (corners)
                ClipRotated((const FPoint *)*corners + 4 * i);
            else
                ClipRect(r[i]);
        }
        if (corners)
            DisposeHandleMem(corners);
    }
    EPSPrintf("closepath clip\n");
    s->clip = bytes > 0 ? NewPtrMem(bytes, kTagClipCopy) : nullptr;
    if (s->clip)
        memcpy(s->clip, *rects, (size_t)bytes);
    s->clipCount = count;
    // Without a copy the next clip cannot be compared: it is written again.
    if (s->clip || bytes == 0)
        s->flags |= kEPSClipKnown;
    return true;
}

void EPSImageProc(void *, GrafPort *image, const FRect *src, const FRect *dst, float, float)
{
    if (!src || !dst)
        return;
    int32_t w = (int32_t)floorf(src->right - src->left), h = (int32_t)floorf(src->bottom - src->top);
    int32_t x0 = (int32_t)floorf(src->left), y0 = (int32_t)floorf(src->top);
    EPSPrintf("%.2f %.2f  %% target pos\n", dst->left, EPSFlipY(dst->top));
    EPSPrintf("%.2f %.2f %% target size\n", dst->right - dst->left, dst->bottom - dst->top);
    EPSPrintf("%d %d  %% source size\n", w, h);
    if (h < 1 || w < 1 || !image) {
        EPSPrintf("0 _pict\n>\n");
        return;
    }
    // Pixels outside the image read as transparent. The rows are read in
    // place: a printed page's image has tens of millions of pixels.
    uint8_t *base = nullptr, *opacity = nullptr;
    uint32_t rowBytes = 0, opacityRowBytes = 0;
    uint16_t step = 0, opacityStep = 0;
    Rect physical = {0, 0, 0, 0};
    OffscreenGetInfo(image, nullptr, &base, &rowBytes, &step, &opacity, &opacityRowBytes, &opacityStep, &physical);
    const int32_t largeur = step == 4 ? std::min<int32_t>(physical.right - physical.left, (int32_t)(rowBytes / 4)) : 0;
    const int32_t hauteur = base ? physical.bottom - physical.top : 0;
    auto pixel = [&](int32_t x, int32_t y, uint8_t *r, uint8_t *g, uint8_t *b, uint8_t *a) {
        if (x < 0 || y < 0 || x >= largeur || y >= hauteur) {
            *r = *g = *b = *a = 0;
            return;
        }
        const uint8_t *p = base + (size_t)y * rowBytes + (size_t)x * 4;
        *b = p[0];
        *g = p[1];
        *r = p[2];
        *a = opacity ? opacity[(size_t)y * opacityRowBytes + (size_t)x * opacityStep] : 255;
    };
    // The mask comes only with an image that is not wholly opaque or does
    // not cover the part of it shown (a printed page's image never has one).
    const bool masked = !OffscreenIsOpaque(image) || x0 < 0 || y0 < 0 || x0 + w > largeur || y0 + h > hauteur;
    EPSPrintf("%d _pict\n", masked ? 1 : 0);
    const size_t parPixel = masked ? 4 : 3;
    uint8_t *ligne = (uint8_t *)NewPtrMem((Size)((size_t)w * parPixel), kTagImageRow);
    z_stream z;
    memset(&z, 0, sizeof z);
    if (!ligne || deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) {
        // The reader still finds an end to the pixels: the image is
        // left out rather than the rest of the page.
        if (ligne)
            DisposePtrMem((Ptr)ligne);
        EPSPrintf(">\n");
        return;
    }
    uint8_t sortie[kImageChunk];
    char hex[2 * kImageChunk + kImageChunk / kImageHexLine + 2];
    // Every deflated byte as two hexadecimal digits, in short lines.
    auto ecrit = [&](int flush) {
        int etat;
        do {
            z.next_out = sortie;
            z.avail_out = (uInt)sizeof sortie;
            etat = deflate(&z, flush);
            const size_t n = sizeof sortie - z.avail_out;
            size_t k = 0;
            for (size_t i = 0; i < n; i++) {
                static const char chiffres[] = "0123456789ABCDEF";
                hex[k++] = chiffres[sortie[i] >> 4];
                hex[k++] = chiffres[sortie[i] & 15];
                if (i % kImageHexLine == kImageHexLine - 1)
                    hex[k++] = '\n';
            }
            if (k > 0 && hex[k - 1] != '\n')
                hex[k++] = '\n';
            EPSWriteBytes(hex, (Size)k);
        } while (z.avail_out == 0 || (flush == Z_FINISH && etat == Z_OK));
    };
    for (int32_t y = 0; y < h; y++) {
        uint8_t *p = ligne;
        if (!masked) {
            // Wholly opaque and inside the image (a printed page): each
            // pixel's colour as it is, straight from its row.
            const uint8_t *q = base + (size_t)(y0 + y) * rowBytes + (size_t)x0 * 4;
            for (int32_t x = 0; x < w; x++, q += 4) {
                *p++ = q[2];
                *p++ = q[1];
                *p++ = q[0];
            }
            z.next_in = ligne;
            z.avail_in = (uInt)((size_t)w * parPixel);
            ecrit(Z_NO_FLUSH);
            continue;
        }
        for (int32_t x = 0; x < w; x++) {
            uint8_t rgb[3], a;
            pixel(x0 + x, y0 + y, &rgb[0], &rgb[1], &rgb[2], &a);
            float k = (float)a * 0.003921569f;
            if (masked)
                *p++ = a < kMaskedOpacity ? 255 : 0;
            for (int c = 0; c < 3; c++)
                *p++ = (uint8_t)(((float)rgb[c] - 255.0f) * k + 255.0f);
        }
        z.next_in = ligne;
        z.avail_in = (uInt)((size_t)w * parPixel);
        ecrit(Z_NO_FLUSH);
    }
    ecrit(Z_FINISH);
    deflateEnd(&z);
    DisposePtrMem((Ptr)ligne);
    EPSPrintf(">\n");
}

Boolean EPSLineProc(void *state, const float *line, const float *rgb, const Pattern *pat, int16_t, const float *pen)
{
    if (!line || !state)
        return false;
    float pw = pen ? pen[0] : 1.0f, ph = pen ? pen[1] : 1.0f;
    if (pw > kMaxLinePen || ph > kMaxLinePen)
        return false;
    EPSPageState *s = (EPSPageState *)state;
    SetMixedColour(s, rgb, nullptr, pat);
    SetPen(s, pen);
    EPSLine().Number(line[0], 2).Number(EPSFlipY(line[1]) - pw / 2, 2).Number(line[2], 2).Number(EPSFlipY(line[3]) - pw / 2, 2).Text("line\n");
    return true;
}

} // extern "C"
