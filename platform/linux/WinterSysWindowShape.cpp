// Window shapes, shadows and blur; see WinterSysWindowShape.h. The masks
// are made once per window size; drawing only reads them. Inside the
// shadow, far from its edge, the base mask forces full shadow so the blur
// leaves those pixels alone.
#include "WinterSysWindowShape.h"

#include "BackingScale.h"
#include "ColorManager.h"
#include "Diagnostics.h"
#include "Memory.h"
#include "Offscreen.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "TeloAntiAlaisDraw.h"
#include "Windows.h"

#include <algorithm>
#include <math.h>
#include <string.h>

namespace {

const OSType kTagRaw = TELO_FOURCC('r', 'a', 'w', 'i');
const OSType kTagRawData = TELO_FOURCC('r', 'w', 'i', 'd');
const OSType kTagCache = TELO_FOURCC('s', 'w', 's', 'h');
const OSType kTagShape = TELO_FOURCC('s', 'w', 's', 'p');
const int kFirstRadius = 4;     // the radii follow four values not read here
const int16_t kPaintVerb = 1;   // FDrawExtRoundRect: paint
const uint16_t kGreyDepthCode = 2;
const int kNoShadowStrength = 1000;

// Pixels per point of the window's port. A result of at least 1 lets callers both multiply and
// divide by it.
int32_t Scale(WindowRecord *w)
{
    int32_t s = TeloGetPortBackingScale((GrafPort *)&w->port);
    return s > 0 ? s : 1;
}

// Null both for a null window and for one that has no shape record yet, so callers test a single
// pointer.
WinterWindowShape *ShapeOf(WindowRecord *w) { return w && w->shape ? (WinterWindowShape *)*w->shape : nullptr; }

bool ShadowWanted(WindowRecord *w)
{
    const TeloWindowShadow &s = w->classShadow;
    return (s.blurRadius || s.spread) && s.strength != kNoShadowStrength;
}

// One nonzero radius among the four is enough; with all four at 0 the window is a plain rectangle
// and gets no shape mask.
bool HasCorners(const int16_t *p)
{
    for (int i = 0; i < 4; i++)
        if (p[kFirstRadius + i])
            return true;
    return false;
}

// Rows are packed without padding: pixel x of row y starts at (y * width + x) * channels, which
// the indexing in the other routines relies on.
size_t Bytes(const WinterRawImage *im) { return (size_t)im->width * im->height * im->channels; }

WinterRawImage *Copy(const WinterRawImage *im)
{
    WinterRawImage *c = WinterRawNew(im->width, im->height, im->channels, 0);
    if (c)
        memcpy(c->data, im->data, Bytes(im));
    return c;
}

// The cache owns both masks. Either may be null, as when the window has no corners or no shadow.
void FreeCache(WinterShapeCache *cache)
{
    if (!cache)
        return;
    WinterRawDispose(cache->shapeMask);
    WinterRawDispose(cache->shadowMask);
    DisposePtrMem((Ptr)cache);
}

// A rectangle lying by pixels inside each edge: 100 by 80 with by = 10 gives left 10, top 10,
// right 90, bottom 70. A negative by reaches past the image and a large one turns the rectangle
// inside out; WinterRawClearRect clips the first and clears nothing for the second.
Rect Inset(int32_t width, int32_t height, int32_t by)
{
    Rect r = {(int16_t)by, (int16_t)by, (int16_t)(height - by), (int16_t)(width - by)};
    return r;
}

// The shape of four corner radii (pixels), 0 inside and 255 outside.
WinterRawImage *DrawShape(int32_t pw, int32_t ph, const float radii[4])
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // Scale 1, because pw and ph are already in pixels.
    GrafPort *port = TeloCreatePortOffscreenScaled((int16_t)pw, (int16_t)ph, kGreyDepthCode, 1);
    if (!port)
        return nullptr;
    _SetPort(port);
    PenNormal();
    // 33 is QuickDraw's black and 30 its white, so the painted shape reads as 0 and the erased
    // ground as 255.
    ForeColor(33);
    BackColor(30);
    Rect all = {0, 0, (int16_t)ph, (int16_t)pw};
    EraseRect(&all);
    FRect f = {0, 0, (float)pw, (float)ph};
    FDrawExtRoundRect(kPaintVerb, &f, radii[0], radii[1], radii[2], radii[3]);
    // Starts as all outside (255); the loop below fills in the drawn values when the port's buffer
    // can be read as 8-bit.
    WinterRawImage *mask = WinterRawNew(pw, ph, 1, 255);
    uint32_t rowBytes = 0;
    uint16_t depth = 0;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &rowBytes, &depth);
    const WinterDrawArea *area = (const WinterDrawArea *)port->drawArea[0];
    if (mask && base && depth == 8) {
        for (int32_t y = 0; y < ph; y++) {
            const uint8_t *row = base + (size_t)y * rowBytes;
            for (int32_t x = 0; x < pw; x++) {
                uint8_t v = row[x];
                // Palette index to its grey level.
                if (area && area->palette && v < area->paletteCount)
                    v = area->palette[v * 3];
                mask->data[(size_t)y * pw + x] = v;
            }
        }
    }
    TeloClosePortOffscreen(port);
    _SetPort(saved);
    return mask;
}

// Each pixel becomes the smallest (grow) or largest of itself and its four
// neighbours; where base is 0 the result is 0.
void Spread(WinterRawImage *m, const WinterRawImage *base, bool grow)
{
    // Reads come from a copy, because a pixel changed in place would feed its neighbour and travel
    // further than one pixel per call. The row 0 255 255 grows to 0 0 255; in place it would
    // become 0 0 0. If the copy fails, m is left as it was.
    WinterRawImage *src = Copy(m);
    if (!src)
        return;
    int32_t w = m->width, h = m->height;
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            uint8_t v = src->data[y * w + x];
            const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
            for (int k = 0; k < 4; k++) {
                int32_t nx = x + dx[k], ny = y + dy[k];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                    continue;
                uint8_t n = src->data[ny * w + nx];
                v = grow ? (n < v ? n : v) : (n > v ? n : v);
            }
            // base is read with m's index, so the two must have the same size.
            if (base && base->data[y * w + x] == 0)
                v = 0;
            m->data[y * w + x] = v;
        }
    WinterRawDispose(src);
}

// A running mean along rows or columns. Pixel x + w gets the mean of the 2w pixels from x to x +
// 2w - 1: with w = 3, pixel 3 averages pixels 0 to 5. The first w and last w - 1 pixels of each
// line are not written and keep what out held, and nothing is written when a line is shorter than
// 2w. w must be at least 1, since the span is a divisor.
void BoxPass(const WinterRawImage *in, WinterRawImage *out, const WinterRawImage *mask, int32_t w, bool horizontal)
{
    int32_t width = in->width, height = in->height, ch = in->channels;
    int32_t lines = horizontal ? height : width, length = horizontal ? width : height;
    int32_t span = 2 * w;
    if (length < span)
        return;
    for (int32_t line = 0; line < lines; line++) {
        auto at = [&](int32_t i) {
            return horizontal ? ((size_t)line * width + i) : ((size_t)i * width + line);
        };
        for (int32_t c = 0; c < ch; c++) {
            uint32_t sum = 0;
            for (int32_t i = 0; i < span; i++)
                sum += in->data[at(i) * ch + c];
            for (int32_t x = 0; x + span <= length; x++) {
                // Adds the entering pixel and drops the leaving one, so the cost does not grow
                // with w. The difference may be negative; unsigned arithmetic wraps and the sum
                // still comes out right.
                if (x > 0)
                    sum += in->data[at(x + span - 1) * ch + c] - in->data[at(x - 1) * ch + c];
                size_t o = at(x + w);
                uint32_t v = sum / (uint32_t)span;
                // Where the mask is 0 the result is forced to 0, which is full shadow.
                if (mask && mask->data[o] == 0)
                    v = 0;
                out->data[o * ch + c] = (uint8_t)(v > 255 ? 255 : v);
            }
        }
    }
}

} // namespace

extern "C" {

// Makes an image with every byte set to fill, or returns null for a bad size or when memory runs
// out. Sizes stop at 0x7FFF because the record keeps them as 16-bit values. The caller owns the
// result and releases it with WinterRawDispose.
WinterRawImage *WinterRawNew(int32_t width, int32_t height, int32_t channels, uint8_t fill)
{
    if (width < 0 || height < 0 || width > 0x7FFF || height > 0x7FFF || channels < 1)
        return nullptr;
    WinterRawImage *im = (WinterRawImage *)NewPtrMemClear(sizeof(WinterRawImage), kTagRaw);
    if (!im)
        return nullptr;
    im->width = (int16_t)width;
    im->height = (int16_t)height;
    im->channels = (uint16_t)channels;
    size_t n = Bytes(im);
    // An empty image still gets one byte, so that null data can only mean a failed allocation.
    im->data = (uint8_t *)NewPtrMem((Size)(n ? n : 1), kTagRawData);
    if (!im->data) {
        DisposePtrMem((Ptr)im);
        return nullptr;
    }
    memset(im->data, fill, n);
    return im;
}

void WinterRawDispose(WinterRawImage *image)
{
    if (!image)
        return;
    DisposePtrMem((Ptr)image->data);
    DisposePtrMem((Ptr)image);
}

void WinterRawClearRect(WinterRawImage *im, const Rect *r)
{
    if (!im || !r)
        return;
    // Clipped to the image, so the rectangle may reach past any edge. The rr > l test below
    // matters: a negative width would turn into a huge count for memset.
    int32_t l = r->left < 0 ? 0 : r->left, t = r->top < 0 ? 0 : r->top;
    int32_t rr = r->right > im->width ? im->width : r->right, b = r->bottom > im->height ? im->height : r->bottom;
    for (int32_t y = t; y < b; y++)
        if (rr > l)
            memset(im->data + ((size_t)y * im->width + l) * im->channels, 0, (size_t)(rr - l) * im->channels);
}

// Moves the image by (left, top) into a new buffer whose added border has the given colour.
// Negative margins crop: a width of 100 with 8 on both sides becomes 116, and -8 on both sides
// brings it back to 100. Three-channel images take all three colour bytes, others just c0. When no
// memory is left the image keeps its old size and data.
void WinterRawAddMargins(WinterRawImage *im, int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t c0,
                         uint8_t c1, uint8_t c2)
{
    if (!im)
        return;
    int32_t w = im->width + left + right, h = im->height + top + bottom;
    if (w < 0)
        w = 0;
    if (h < 0)
        h = 0;
    WinterRawImage *n = WinterRawNew(w, h, im->channels, c0);
    if (!n)
        return;
    const uint8_t colour[3] = {c0, c1, c2};
    if (im->channels == 3)
        for (size_t i = 0; i < (size_t)w * h; i++)
            memcpy(n->data + i * 3, colour, 3);
    for (int32_t y = 0; y < im->height; y++) {
        int32_t ny = y + top;
        if (ny < 0 || ny >= h)
            continue;
        for (int32_t x = 0; x < im->width; x++) {
            int32_t nx = x + left;
            if (nx < 0 || nx >= w)
                continue;
            memcpy(n->data + ((size_t)ny * w + nx) * im->channels, im->data + ((size_t)y * im->width + x) * im->channels,
                   im->channels);
        }
    }
    // The record keeps its identity: only its data and size change.
    DisposePtrMem((Ptr)im->data);
    // The new buffer now belongs to im, so just the emptied record n is released; WinterRawDispose
    // would free the pixels too.
    im->data = n->data;
    im->width = n->width;
    im->height = n->height;
    DisposePtrMem((Ptr)n);
}

// Copies a part of a draw area into a new three-channel image, which the caller disposes of. r is
// in pixels, not points, and may reach outside the area: pixels there stay 0. An empty r gives an
// empty image rather than null.
WinterRawImage *WinterRawFromDrawArea(const WinterDrawArea *area, const Rect *r)
{
    if (!area || !r)
        return nullptr;
    int32_t w = r->right - r->left, h = r->bottom - r->top;
    WinterRawImage *im = WinterRawNew(w > 0 ? w : 0, h > 0 ? h : 0, 3, 0);
    if (!im)
        return nullptr;
    int32_t aw = area->width * area->scale, ah = area->height * area->scale;
    for (int32_t y = 0; y < h; y++) {
        int32_t sy = r->top + y;
        if (sy < 0 || sy >= ah)
            continue;
        for (int32_t x = 0; x < w; x++) {
            int32_t sx = r->left + x;
            if (sx < 0 || sx >= aw)
                continue;
            const uint8_t *p = (const uint8_t *)area->pixels + (size_t)sy * area->rowBytes + (size_t)sx * area->bytesPerPixel;
            uint8_t *o = im->data + ((size_t)y * w + x) * 3;
            if (area->bytesPerPixel >= 3) {
                memcpy(o, p, 3);
            } else if (area->palette && *p < area->paletteCount) {
                // The palette holds red first, while direct pixels are copied blue first; the swap
                // gives both sources the same byte order. An index past the palette leaves the
                // pixel 0.
                const uint8_t *c = area->palette + *p * 3; // red, green, blue
                o[0] = c[2];
                o[1] = c[1];
                o[2] = c[0];
            }
        }
    }
    return im;
}

// Blurs in place with n rounds of box averages whose half-widths add up to the whole part of r. A
// mask, if given, must be the size of im; where it is 0 the result is 0. Both images are enlarged
// for the work and cropped at the end, so they come back at their first size.
void WinterRawBlur(WinterRawImage *im, WinterRawImage *mask, int32_t n, uint8_t c0, uint8_t c1, uint8_t c2, float r)
{
    if (!im)
        return;
    int32_t ri = (int32_t)r;
    if (ri < 0)
        ri = 0;
    // BoxPass cannot write the ends of a line, so a border of ri pixels gives it room. The mask's
    // border is 255, which forces nothing.
    WinterRawAddMargins(im, ri, ri, ri, ri, c0, c1, c2);
    if (mask)
        WinterRawAddMargins(mask, ri, ri, ri, ri, 255, 255, 255);
    // Filled with the border colour because BoxPass leaves the ends of work's lines unwritten, and
    // the second pass reads them.
    WinterRawImage *work = WinterRawNew(im->width, im->height, im->channels, c0);
    if (work && im->channels == 3) {
        const uint8_t colour[3] = {c0, c1, c2};
        for (size_t i = 0; i < (size_t)im->width * im->height; i++)
            memcpy(work->data + i * 3, colour, 3);
    }
    if (work && ri >= 1 && n >= 1) {
        // Each round is half as wide as the one before. With n = 2 and ri = 9, q is 3 and the
        // half-widths are 6 and 3, together 9. With ri = 4 they are 3 and then 1: a width below 3
        // is replaced by all that is left, which ends the loop.
        double q = (double)ri / (double)((1 << n) - 1);
        int32_t d = 0;
        for (int32_t p = n; p >= 0 && d < ri; p--) {
            int32_t w = (int32_t)(ldexp(1.0, p - 1) * q + 0.5);
            if (w < 3)
                w = ri - d;
            // Rows go from im to work and columns back from work to im, so after each round the
            // result is in im.
            BoxPass(im, work, mask, w, true);
            BoxPass(work, im, mask, w, false);
            d += w;
        }
    } else if (work && ri >= 1 && n == 0) {
        // n = 0 has its own branch because the division above would be by zero; it does one round
        // at the full radius.
        BoxPass(im, work, mask, ri, true);
        BoxPass(work, im, mask, ri, false);
    }
    WinterRawDispose(work);
    WinterRawAddMargins(im, -ri, -ri, -ri, -ri, c0, c1, c2);
    if (mask)
        WinterRawAddMargins(mask, -ri, -ri, -ri, -ri, 255, 255, 255);
}

// Stores the eight-value parameter block when one is given, then rebuilds the masks and the
// backing for a window of rect's size. Only the width and height of rect count. Null parameters
// keep the stored ones, so a resize can pass null. Pointers obtained earlier from
// WinterGetShapeCache are dead after this call.
void SystemDependantSetWindowShape(WindowRecord *window, const Rect *rect, const int16_t *parameters)
{
    if (!window || !rect)
        return;
    if (!window->shape) {
        window->shape = NewHandleMemClear(sizeof(WinterWindowShape), kTagShape);
        if (!window->shape)
            return;
    }
    WinterWindowShape *ws = ShapeOf(window);
    // The drawing routines pass the record's own parameters back in, and then there is nothing to
    // copy.
    if (parameters && parameters != ws->parameters)
        memmove(ws->parameters, parameters, sizeof ws->parameters);
    FreeCache(ws->cache);
    // Cleared at once, so that an early return below leaves no pointer to freed memory.
    ws->cache = nullptr;
    if (ws->backing)
        WinterDisposeDrawArea(ws->backing);
    ws->backing = nullptr;
    WinterShapeCache *cache = (WinterShapeCache *)NewPtrMemClear(sizeof(WinterShapeCache), kTagCache);
    if (!cache)
        return;

    int32_t s = Scale(window);
    int32_t pw = (rect->right - rect->left) * s, ph = (rect->bottom - rect->top) * s;
    if (pw < 0)
        pw = 0;
    if (ph < 0)
        ph = 0;
    // Needed just for a translucent window that blurs what lies behind it; it holds the pixels
    // under the window.
    if (window->transparency && window->blurBehind)
        ws->backing = WinterNewDrawArea(pw, ph, 24, s, 0, nullptr);

    const TeloWindowShadow &sh = window->classShadow;
    bool wanted = ShadowWanted(window);
    WinterRawImage *base = wanted ? WinterRawNew(pw, ph, 1, 255) : nullptr;
    const int16_t *p = ws->parameters;
    if (HasCorners(p)) {
        float radii[4];
        int32_t largest = 0;
        for (int i = 0; i < 4; i++) {
            radii[i] = (float)(p[kFirstRadius + i] * s);
            if (p[kFirstRadius + i] * s > largest)
                largest = p[kFirstRadius + i] * s;
        }
        if (base) {
            // Marks as 0 the part too deep inside for the blur to change. With radius 10, blur 8,
            // spread 2 and scale 1 the inset is 16, so a 100 by 80 window is marked from 16 to 84
            // across and from 16 to 64 down.
            Rect inner = Inset(pw, ph, largest + (sh.blurRadius - sh.spread) * s);
            WinterRawClearRect(base, &inner);
        }
        cache->shapeMask = DrawShape(pw, ph, radii);
    }
    if (!wanted) {
        ws->cache = cache;
        return;
    }
    WinterRawImage *shape = cache->shapeMask;
    // No corner mask: the shadow is cast by the full rectangle, an image of zeros. It is a
    // temporary, kept out of the cache so that drawing still takes the plain rectangular path.
    if (!shape) {
        shape = WinterRawNew(pw, ph, 1, 0);
        Rect inner = Inset(pw, ph, (sh.blurRadius - sh.spread) * s);
        WinterRawClearRect(base, &inner);
    }
    int32_t b = sh.blurRadius * s, g = sh.spread * s;
    WinterRawImage *m = shape ? Copy(shape) : nullptr;
    WinterRawImage *bc = base ? Copy(base) : nullptr;
    if (m && bc) {
        if (g != 0) {
            int32_t pad = g > 0 ? g : -g;
            // A negative spread shrinks: pad by its size so both keep one size.
            WinterRawAddMargins(m, g, g, g, g, 255, 255, 255);
            WinterRawAddMargins(bc, g, g, g, g, 255, 255, 255);
            // Each call moves the edge by one pixel, so a spread of g pixels takes g calls.
            if (g > 0)
                for (int32_t i = 0; i < pad; i++)
                    Spread(m, bc, true);
            else
                Spread(m, bc, false);
        }
        // Room for the blur to fade out. The mask is now the window plus spread and blur on each
        // side, the size WinterDrawShadow expects.
        WinterRawAddMargins(m, b, b, b, b, 255, 255, 255);
        WinterRawAddMargins(bc, b, b, b, b, 255, 255, 255);
        WinterRawBlur(m, bc, 2, 255, 255, 255, (float)b);
        // The cache takes over m here; on the other path it is disposed of.
        cache->shadowMask = m;
        // Places the larger mask relative to the window's corner. At scale 1, blur 8 and spread 2
        // make a 100-wide window's mask 120 wide, so with no offset shadowX is -10. The offsets
        // are fixed at this point; changing them takes a new call.
        cache->shadowX = (int16_t)(sh.offsetH - (m->width - pw) / 2);
        cache->shadowY = (int16_t)(sh.offsetV - (m->height - ph) / 2);
    } else {
        WinterRawDispose(m);
    }
    WinterRawDispose(bc);
    // Frees just the temporary rectangle; a corner mask belongs to the cache.
    if (shape != cache->shapeMask)
        WinterRawDispose(shape);
    WinterRawDispose(base);
    ws->cache = cache;
}

// The masks and the backing are separate allocations, so they go before the handle that points to
// them. Clearing the field makes a second call harmless.
void SystemDependantDisposeWindowShape(WindowRecord *window)
{
    WinterWindowShape *ws = ShapeOf(window);
    if (!ws)
        return;
    FreeCache(ws->cache);
    if (ws->backing)
        WinterDisposeDrawArea(ws->backing);
    DisposeHandleMem(window->shape);
    window->shape = nullptr;
}

Boolean WinterHasShadow(WindowRecord *window) { return window && ShadowWanted(window); }

// Judged by the stored radii, not by the cache, so it is true even when no mask could be made.
Boolean WinterHasShape(WindowRecord *window)
{
    WinterWindowShape *ws = ShapeOf(window);
    return ws && HasCorners(ws->parameters);
}

// The cache stays owned by the window; fetch it again after SystemDependantSetWindowShape, which
// frees the old one.
WinterShapeCache *WinterGetShapeCache(WindowRecord *window)
{
    WinterWindowShape *ws = ShapeOf(window);
    return ws ? ws->cache : nullptr;
}

// Blends the shadow colour into target, with R and clip in points. The shadow is also painted
// beneath the window's own area, so it has to come before the window.
void WinterDrawShadow(WinterDrawArea *target, WindowRecord *window, const Rect *R, const Rect *clip)
{
    if (!target || !window || !R || !clip)
        return;
    int32_t s = Scale(window);
    const TeloWindowShadow &sh = window->classShadow;
    if (ShadowWanted(window)) {
        WinterShapeCache *c = WinterGetShapeCache(window);
        // The mask size this window should have now. A mismatch means that the window, its blur or
        // its spread has changed since the mask was made, so it is rebuilt before use.
        int32_t ew = (R->right - R->left + 2 * sh.blurRadius + 2 * sh.spread) * s;
        int32_t eh = (R->bottom - R->top + 2 * sh.blurRadius + 2 * sh.spread) * s;
        if (!c || !c->shadowMask || c->shadowMask->width != ew || c->shadowMask->height != eh) {
            Rect size = {0, 0, (int16_t)(R->bottom - R->top), (int16_t)(R->right - R->left)};
            SystemDependantSetWindowShape(window, &size, ShapeOf(window) ? ShapeOf(window)->parameters : nullptr);
        }
    }
    WinterShapeCache *c = WinterGetShapeCache(window);
    if (!c || !c->shadowMask)
        return;
    const WinterRawImage *m = c->shadowMask;
    int32_t mx = R->left * s + c->shadowX, my = R->top * s + c->shadowY;
    int32_t ts = target->scale > 0 ? target->scale : 1;
    int32_t cl = clip->left * s, ct = clip->top * s, cr = clip->right * s, cb = clip->bottom * s;
    int32_t tw = target->width * ts, th = target->height * ts;
    if (cl < 0)
        cl = 0;
    if (ct < 0)
        ct = 0;
    if (cr > tw)
        cr = tw;
    if (cb > th)
        cb = th;
    // How far the shadow is faded, in thousandths: at 1000 nothing shows. With transparency 0 and
    // strength 600, a is 400; a mask value of 0 then gives k = 102, and a black shadow turns a
    // pixel of 200 into 200 * 102 / 255 = 80.
    int32_t a = 1000 - (1000 - (int32_t)window->transparency) * sh.strength / 1000;
    // The high byte of each 16-bit component, in the blue, green, red order of the pixels.
    const uint8_t colour[3] = {(uint8_t)(sh.colour.blue >> 8), (uint8_t)(sh.colour.green >> 8),
                               (uint8_t)(sh.colour.red >> 8)};
    int32_t bpp = target->bytesPerPixel;
    if (bpp < 3)
        return;
    for (int32_t y = 0; y < m->height; y++) {
        int32_t ty = my + y;
        if (ty < ct || ty >= cb)
            continue;
        for (int32_t x = 0; x < m->width; x++) {
            int32_t tx = mx + x;
            if (tx < cl || tx >= cr)
                continue;
            int32_t v = m->data[(size_t)y * m->width + x];
            if (v >= 255)
                continue;
            int32_t k = v + (255 - v) * a / 1000;
            uint8_t *px = (uint8_t *)target->pixels + (size_t)ty * target->rowBytes + (size_t)tx * bpp;
            for (int i = 0; i < 3; i++)
                px[i] = (uint8_t)((px[i] * k + colour[i] * (255 - k)) / 255);
        }
    }
}

// Replaces rect of target by a blurred copy of itself. Pixels of under, which lies at underRect,
// take the place of target's before blurring. In the mask, 255 keeps the target pixel and 0 takes
// the blurred one; positions outside the mask count as 255. Rectangles are in points.
void WinterBlurDrawArea(WinterDrawArea *target, const Rect *rect, WinterDrawArea *under, const Rect *underRect,
                        WinterRawImage *mask, int32_t maskX, int32_t maskY, float radius, int32_t passes, uint8_t c0,
                        uint8_t c1, uint8_t c2)
{
    if (!target || !rect || rect->right <= rect->left || rect->bottom <= rect->top)
        return;
    int32_t s = target->scale > 0 ? target->scale : 1;
    // Twice the blur's reach is taken on each side, so pixels at the edge of rect average their
    // real neighbours and the c0, c1, c2 border stays out of reach. Radius 8 at scale 2 gives 32
    // pixels.
    int32_t grow = (int32_t)(2 * radius * s);
    Rect e = {(int16_t)(rect->top * s - grow), (int16_t)(rect->left * s - grow), (int16_t)(rect->bottom * s + grow),
              (int16_t)(rect->right * s + grow)};
    WinterRawImage *r = WinterRawFromDrawArea(target, &e);
    if (!r) {
        TeloErreur("RawOnRaw wrong target");
        return;
    }
    int32_t us = under && under->scale > 0 ? under->scale : 1;
    if (under && underRect) {
        Rect u = {(int16_t)(underRect->top * us), (int16_t)(underRect->left * us), (int16_t)(underRect->bottom * us),
                  (int16_t)(underRect->right * us)};
        Rect v;
        if (SectRect(&u, &e, &v)) {
            // v is in target pixels; reading from under needs the same rectangle counted from
            // under's own corner.
            Rect own = v;
            _OffsetRect(&own, (int16_t)-u.left, (int16_t)-u.top);
            WinterRawImage *part = WinterRawFromDrawArea(under, &own);
            if (!part) {
                WinterRawDispose(r);
                TeloErreur("RawOnRaw img and mask NULL");
                return;
            }
            for (int32_t y = 0; y < part->height; y++)
                for (int32_t x = 0; x < part->width; x++) {
                    int32_t rx = v.left - e.left + x, ry = v.top - e.top + y;
                    if (rx < 0 || ry < 0 || rx >= r->width || ry >= r->height)
                        continue;
                    memcpy(r->data + ((size_t)ry * r->width + rx) * 3, part->data + ((size_t)y * part->width + x) * 3,
                           3);
                }
            WinterRawDispose(part);
        }
    }
    WinterRawBlur(r, nullptr, passes, c0, c1, c2, radius * s);
    int32_t bpp = target->bytesPerPixel;
    int32_t tw = target->width * s, th = target->height * s;
    int32_t w = (rect->right - rect->left) * s, h = (rect->bottom - rect->top) * s;
    for (int32_t y = 0; y < h; y++) {
        int32_t ty = rect->top * s + y;
        if (ty < 0 || ty >= th || grow + y >= r->height || bpp < 3)
            continue;
        for (int32_t x = 0; x < w; x++) {
            int32_t tx = rect->left * s + x;
            if (tx < 0 || tx >= tw || grow + x >= r->width)
                continue;
            uint8_t *px = (uint8_t *)target->pixels + (size_t)ty * target->rowBytes + (size_t)tx * bpp;
            const uint8_t *blurred = r->data + ((size_t)(grow + y) * r->width + grow + x) * 3;
            int32_t m = 0;
            if (mask) {
                int32_t mx = maskX * us + x, my = maskY * us + y;
                m = mx >= 0 && my >= 0 && mx < mask->width && my < mask->height ? mask->data[(size_t)my * mask->width + mx]
                                                                                 : 255;
            }
            if (m == 255)
                continue;
            // A mask value of 51 mixes 204 parts blurred with 51 parts target, which is 80 percent
            // blurred.
            for (int i = 0; i < 3; i++)
                px[i] = mask ? (uint8_t)((blurred[i] * (255 - m) + px[i] * m) / 255) : blurred[i];
        }
    }
    WinterRawDispose(r);
}

// Draws the part of the window that lies in clip: area holds the window's pixels, W its place in
// target. The shape mask is remade first if the size has changed, then the background is blurred
// if asked for, and the window is laid over it last.
void WinterDrawClippedShapedWindow(WindowRecord *window, WinterDrawArea *area, WinterDrawArea *target, const Rect *W,
                                   const Rect *clip)
{
    if (!window || !area || !target || !W || !clip)
        return;
    int32_t s = Scale(window);
    WinterWindowShape *ws = ShapeOf(window);
    if (ws && HasCorners(ws->parameters)) {
        WinterShapeCache *c = ws->cache;
        if (!c || !c->shapeMask || c->shapeMask->width / s != W->right - W->left ||
            c->shapeMask->height / s != W->bottom - W->top) {
            Rect size = {0, 0, (int16_t)(W->bottom - W->top), (int16_t)(W->right - W->left)};
            SystemDependantSetWindowShape(window, &size, ws->parameters);
            ws = ShapeOf(window);
        }
    }
    Rect v = {W->top > clip->top ? W->top : clip->top, W->left > clip->left ? W->left : clip->left,
              W->bottom < clip->bottom ? W->bottom : clip->bottom, W->right < clip->right ? W->right : clip->right};
    if (v.right <= v.left || v.bottom <= v.top)
        return;
    // Where the visible part starts inside the window; never negative, since v lies within W.
    int32_t ox = v.left - W->left, oy = v.top - W->top;
    WinterRawImage *mask = ws && ws->cache ? ws->cache->shapeMask : nullptr;
    if (window->transparency && window->blurBehind && ws && ws->backing) {
        // Saves the background before the window covers it. Outside v, target may already show
        // this window from an earlier draw, while the backing still holds what was behind; the
        // blur therefore reads the backing across all of W.
        WinterCopyDrawArea(target, v.left, v.top, v.right - v.left, v.bottom - v.top, ws->backing, ox, oy, kWinterOpaque);
        WinterBlurDrawArea(target, &v, ws->backing, W, mask, ox, oy, window->blurBehind, 2, 0, 0, 0);
    }
    if (!mask) {
        WinterCopyDrawArea(area, ox, oy, v.right - v.left, v.bottom - v.top, target, v.left, v.top,
                           (int16_t)window->transparency);
        return;
    }
    // Opacity from 0 to 255: transparency 0 gives 255 and 400 gives 153.
    int32_t a = 255 - (window->transparency * 255) / 1000;
    int32_t ts = target->scale > 0 ? target->scale : 1, as = area->scale > 0 ? area->scale : 1;
    int32_t w = (v.right - v.left) * s, h = (v.bottom - v.top) * s;
    int32_t tbpp = target->bytesPerPixel, abpp = area->bytesPerPixel;
    if (tbpp < 3 || abpp < 3)
        return;
    // With four bytes on both sides whole pixels can be copied; otherwise three bytes are written
    // per pixel.
    bool words = tbpp == 4 && abpp == 4;
    // The columns that fall inside the mask, the window and the target.
    int32_t xFrom = -v.left * ts > 0 ? -v.left * ts : 0, xTo = w;
    // Limiting the columns once here lets the inner loop index all three buffers without further
    // tests.
    xTo = std::min(xTo, std::min(mask->width - ox * s, std::min(area->width * as - ox * s, target->width * ts - v.left * ts)));
    for (int32_t y = 0; y < h; y++) {
        int32_t wy = oy * s + y, ty = v.top * ts + y;
        if (wy >= mask->height || wy >= area->height * as || ty >= target->height * ts || ty < 0)
            continue;
        const uint8_t *maskRow = mask->data + (size_t)wy * mask->width;
        for (int32_t x = xFrom; x < xTo; x++) {
            int32_t wx = ox * s + x, tx = v.left * ts + x;
            int32_t m = maskRow[wx];
            const uint8_t *src = (const uint8_t *)area->pixels + (size_t)wy * area->rowBytes + (size_t)wx * abpp;
            uint8_t *dst = (uint8_t *)target->pixels + (size_t)ty * target->rowBytes + (size_t)tx * tbpp;
            if (a == 255 && words && m == 0) {
                // A run of opaque pixels: one copy (the whole window but
                // its rounded corners).
                int32_t run = 1;
                while (x + run < xTo && maskRow[wx + run] == 0)
                    run++;
                memcpy(dst, src, (size_t)run * 4);
                // One less than the run, as the loop's own x++ adds the last step.
                x += run - 1;
                continue;
            }
            if (a != 255) {
                // Mask and opacity combined, 65025 being 255 * 255. With m = 0 and a = 153 the
                // window counts for 0.6 and the background for 0.4; with m = 255 the background
                // stays.
                float f = (float)((255 - m) * a) / 65025.0f;
                for (int i = 0; i < 3; i++)
                    dst[i] = (uint8_t)(dst[i] * (1 - f) + src[i] * f);
            } else if (!words) {
                if (m == 0) {
                    memcpy(dst, src, 3);
                } else {
                    float f = (float)(255 - m) / 255.0f;
                    for (int i = 0; i < 3; i++)
                        dst[i] = (uint8_t)(dst[i] * (1 - f) + src[i] * f);
                }
            } else if (m == 0) {
                memcpy(dst, src, 4);
            } else {
                for (int i = 0; i < 3; i++)
                    dst[i] = (uint8_t)((dst[i] * m + src[i] * (255 - m)) / 255);
            }
        }
    }
}

} // extern "C"
