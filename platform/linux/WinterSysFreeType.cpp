// Text measuring and drawing with FreeType faces. Each call walks the text
// one UTF-16 unit at a time with the current port's face, or with one
// fallback face chosen per call for Cyrillic and Japanese characters that
// the face does not cover. Glyph coverage is blended into a draw area in
// the port's foreground colour and opacity. Main thread only.
#include "WinterSysFreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <math.h>
#include <string.h>

#include "BackingScale.h"
#include "DataCache.h"
#include "EncodedStrings.h"
#include "FontRegistry.h"
#include "FontSettings.h"
#include "Memory.h"
#include "PixelBlocks.h"
#include "WinterSysFonts.h"

namespace {

const OSType kTagCoverage = TELO_FOURCC('w', 't', 'l', '2');
const OSType kTagOutlineCoverage = TELO_FOURCC('w', 't', 'l', '5');
const int32_t kCacheBytes = 1000000;
const int32_t kGlyphEntries = 5000;

#pragma pack(push, 1)
struct GlyphKey {
    uint16_t c;
    uint16_t fontId;
    uint16_t pixelSize;
    uint8_t style;
    uint16_t remaining;
    uint16_t angle;
    uint8_t antialias;
    uint8_t precise;  // fractional and hinted advances differ
};
#pragma pack(pop)

struct GlyphEntry {
    int32_t left, top, rows, width, pitch;
    Ptr coverage;
    Ptr outline;
    float advance;
};

TeloCache *gAdvances;
TeloCache *gBounds;
TeloCache *gGlyphs;

// A character's box in pixels, relative to its origin on the baseline.
struct CharBox {
    float left, top, bottom;
};

Boolean ReleaseGlyph(Ptr data)
{
    GlyphEntry *g = (GlyphEntry *)data;
    if (g->coverage)
        DisposePtrMem(g->coverage);
    if (g->outline)
        DisposePtrMem(g->outline);
    return 1;
}

uint16_t KeyHash(const GlyphKey &k) { return (uint16_t)(((uint32_t)k.fontId << 8 | (k.c & 0xFF)) & 0xFFFF); }

// The class a character needs from its face, 0 for any face.
uint32_t ClassOf(UniChar c)
{
    if (c < 0x400)
        return 0;
    if (c <= 0x4FF)
        return kTeloCoverageCyrillic;
    if (c >= 0x3000 && c <= 0x309F)
        return kTeloCoverageHiragana;
    if (c >= 0x30A0 && c <= 0x329F)
        return kTeloCoverageKatakana;
    if (c >= 0x4E00 && c <= 0x9FAF)
        return kTeloCoverageCJK;
    return 0;
}

// The face and state a character is drawn with during one call.
struct Walker {
    GrafPort *port;
    WinterPortFontState own;       // the port's state at the start
    WinterPortFontState fallback;  // chosen once, with its own reference
    bool fallbackChosen;
    bool fallbackMissing;
    uint16_t fallbackId;
};

const WinterPortFontState *StateFor(Walker *w, UniChar c)
{
    uint32_t cls = ClassOf(c);
    if (!cls || (w->own.coverage & cls))
        return &w->own;
    if (!w->fallbackChosen) {
        w->fallbackChosen = true;
        w->fallbackMissing = true;
        int32_t n = TeloGetNbFonts();
        for (int32_t i = 0; i < n; i++) {
            TeloFontRec *rec = TeloGetFontStructFromIndex(i);
            if (rec && (rec->coverageClasses & cls) && rec->id < 0x8000) {
                WinterPortFontState *st = WinterPortFonts(w->port);
                // Keep the port's own face alive while the fallback is chosen.
                WinterSysRetainFace(st->face);
                uint16_t font = w->port->txFont;
                w->port->txFont = rec->id;
                WinterSysSelectPortFace(w->port, st->angle, 0);
                w->fallback = *st;
                w->port->txFont = font;
                *st = w->own;
                w->fallbackId = rec->id;
                w->fallbackMissing = !w->fallback.face;
                break;
            }
        }
    }
    return w->fallbackMissing ? &w->own : &w->fallback;
}

void EndWalk(Walker *w)
{
    if (w->fallbackChosen && !w->fallbackMissing)
        WinterSysReleaseFace(w->fallback.face);
}

uint16_t FontIdOf(const Walker *w, const WinterPortFontState *st) { return st == &w->own ? w->port->txFont : w->fallbackId; }

// UTF-16 units of a run; byte text is UTF-8. Freed with DisposeEncodedStr
// when *owned.
const UniChar *Units(const void *text, int32_t count, Boolean utf16, int32_t *n, bool *owned)
{
    *owned = false;
    *n = 0;
    if (!text || count <= 0)
        return nullptr;
    if (utf16) {
        *n = count;
        return (const UniChar *)text;
    }
    UniChar *u = UTFTextToUnicode((const char *)text, 0, count, n);
    *owned = u != nullptr;
    return u;
}

int32_t BoldExtra(const GrafPort *port)
{
    int32_t n = (int32_t)(port->txSize * 0.06f);
    return n ? n : 1;
}

double SpaceExtra(const GrafPort *port) { return port->spExtra / 65536.0; }

// The cache key of a character in the face of st; angle and anti-aliasing
// only for rendered glyphs. The size is the pixel size.
GlyphKey KeyFor(const Walker *w, const WinterPortFontState *st, UniChar c, uint16_t angle, uint8_t antialias)
{
    double size = (st->size > 0 ? st->size : 12.0) * (st->backingScale > 0 ? st->backingScale : 1);
    return GlyphKey{c, FontIdOf(w, st), (uint16_t)size, w->port->txFace, (uint16_t)st->remaining, angle, antialias,
                    w->port->preciseText};
}

// Looks a glyph's figure up in one of the small caches (made on first
// use); true with the figure copied out when it is there.
bool CachedFigure(TeloCache **cache, const GlyphKey &key, void *out, size_t size)
{
    if (!*cache)
        *cache = TeloNewCache(kCacheBytes, 0, nullptr);
    Ptr cached = *cache ? TeloGetCacheDataPtr(*cache, KeyHash(key), sizeof key, &key) : nullptr;
    if (cached)
        memcpy(out, cached, size);
    return cached != nullptr;
}

bool Advance(Walker *w, const WinterPortFontState *st, UniChar c, double *out)
{
    FT_Face face = st->face ? (FT_Face)st->face->face : nullptr;
    if (!face)
        return false;
    GlyphKey key = KeyFor(w, st, c, 0, 0);
    if (CachedFigure(&gAdvances, key, out, sizeof *out))
        return true;
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0)
        return false;
    double a = w->port->preciseText ? face->glyph->linearHoriAdvance / 65536.0 : face->glyph->advance.x / 64.0;
    if (st->remaining & kTeloStyleBold)
        a += BoldExtra(w->port);
    if (c == ' ')
        a += SpaceExtra(w->port);
    a *= st->stretch;
    if (gAdvances)
        TeloSetCache(gAdvances, KeyHash(key), sizeof key, &key, sizeof a, &a);
    *out = a;
    return true;
}

bool Box(Walker *w, const WinterPortFontState *st, UniChar c, CharBox *out)
{
    FT_Face face = st->face ? (FT_Face)st->face->face : nullptr;
    if (!face)
        return false;
    GlyphKey key = KeyFor(w, st, c, 0, 0);
    if (CachedFigure(&gBounds, key, out, sizeof *out))
        return true;
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0)
        return false;
    const FT_Glyph_Metrics &m = face->glyph->metrics;
    out->left = (float)(m.horiBearingX / 64.0);
    out->top = (float)(-m.horiBearingY / 64.0);
    out->bottom = (float)((m.height - m.horiBearingY) / 64.0);
    if (out->top == out->bottom)
        out->top = out->bottom - 1;
    if (gBounds)
        TeloSetCache(gBounds, KeyHash(key), sizeof key, &key, sizeof *out, out);
    return true;
}

// Coverage bytes of a rendered bitmap, one per pixel; false for pixel
// modes without one.
bool Coverage(const FT_Bitmap &bm, GlyphEntry *g)
{
    int32_t width = (int32_t)bm.width;
    if (bm.pixel_mode == FT_PIXEL_MODE_LCD)
        width /= 3;
    else if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.pixel_mode != FT_PIXEL_MODE_MONO)
        return false;
    g->rows = (int32_t)bm.rows;
    g->width = width;
    g->pitch = width;
    if (g->rows * width == 0)
        return true;
    g->coverage = NewPtrMemClear(g->rows * width, kTagCoverage);
    if (!g->coverage)
        return false;
    uint8_t *dst = (uint8_t *)g->coverage;
    for (int32_t y = 0; y < g->rows; y++) {
        const uint8_t *row = bm.buffer + (ptrdiff_t)y * bm.pitch;
        for (int32_t x = 0; x < width; x++) {
            uint8_t v;
            if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
                v = row[x];
            else if (bm.pixel_mode == FT_PIXEL_MODE_LCD)
                v = (uint8_t)((row[3 * x] + row[3 * x + 1] + row[3 * x + 2]) / 3);
            else
                v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            dst[y * width + x] = v;
        }
    }
    return true;
}

// The glyph's inside border, rendered grey: the filled shape shrunk by the
// stroke radius. False when FreeType cannot stroke or render it.
bool StrokedInside(FT_GlyphSlot slot, const GrafPort *port, int32_t backingScale, GlyphEntry *out)
{
    int32_t r = (int32_t)(port->txSize * 1.7777778f);
    if (port->txSize == 0)
        r = 21;
    FT_Glyph glyph;
    if (FT_Get_Glyph(slot, &glyph) != 0)
        return false;
    FT_Stroker stroker;
    if (FT_Stroker_New(slot->library, &stroker) != 0) {
        FT_Done_Glyph(glyph);
        return false;
    }
    FT_Stroker_Set(stroker, (FT_Fixed)r * (backingScale > 0 ? backingScale : 1), FT_STROKER_LINECAP_SQUARE,
                   FT_STROKER_LINEJOIN_BEVEL, 0);
    bool ok = FT_Glyph_StrokeBorder(&glyph, stroker, 1, 1) == 0 &&
              FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    FT_Stroker_Done(stroker);
    if (ok) {
        FT_BitmapGlyph bitmap = (FT_BitmapGlyph)glyph;
        out->left = bitmap->left;
        out->top = bitmap->top;
        ok = Coverage(bitmap->bitmap, out);
    }
    FT_Done_Glyph(glyph);
    return ok;
}

// The outline map: |filled - stroked| per pixel of the filled map, the two
// aligned by their origins; pixels outside the stroked map keep the filled
// value. Null when there is nothing to draw or no memory.
Ptr OutlineMap(const GlyphEntry &filled, const GlyphEntry &stroked)
{
    if (!filled.coverage)
        return nullptr;
    Ptr map = NewPtrMem(filled.rows * filled.pitch, kTagOutlineCoverage);
    if (!map)
        return nullptr;
    const uint8_t *f = (const uint8_t *)filled.coverage, *s = (const uint8_t *)stroked.coverage;
    uint8_t *o = (uint8_t *)map;
    for (int32_t y = 0; y < filled.rows; y++) {
        int32_t sy = y - filled.top + stroked.top;
        for (int32_t x = 0; x < filled.width; x++) {
            int32_t sx = x + filled.left - stroked.left;
            int32_t v = f[y * filled.pitch + x];
            if (s && sy >= 0 && sy < stroked.rows && sx >= 0 && sx < stroked.width)
                v = abs(v - s[sy * stroked.pitch + sx]);
            o[y * filled.pitch + x] = (uint8_t)v;
        }
    }
    return map;
}

const GlyphEntry *Glyph(Walker *w, const WinterPortFontState *st, UniChar c)
{
    FT_Face face = st->face ? (FT_Face)st->face->face : nullptr;
    if (!face)
        return nullptr;
    uint16_t mode = TeloGetCurrentFontAntialias();
    GlyphKey key = KeyFor(w, st, c, (uint16_t)st->angle, (uint8_t)mode);
    if (!gGlyphs)
        gGlyphs = TeloNewCache(kCacheBytes, kGlyphEntries, ReleaseGlyph);
    Ptr cached = gGlyphs ? TeloGetCacheDataPtr(gGlyphs, KeyHash(key), sizeof key, &key) : nullptr;
    if (cached)
        return (const GlyphEntry *)cached;
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0)
        return nullptr;
    // Outline is drawn from a stroked copy of the outline: a bitmap-only
    // glyph is drawn filled.
    GlyphEntry stroked = {};
    bool outlined = (st->remaining & kTeloStyleOutline) && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE &&
                    StrokedInside(face->glyph, w->port, st->backingScale, &stroked);
    FT_Render_Mode rm = outlined ? FT_RENDER_MODE_NORMAL
                        : mode == 0 ? FT_RENDER_MODE_MONO
                        : mode == 1 ? FT_RENDER_MODE_NORMAL
                                    : FT_RENDER_MODE_LCD;
    if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(face->glyph, rm) != 0) {
        ReleaseGlyph((Ptr)&stroked);
        return nullptr;
    }
    GlyphEntry g = {};
    g.left = face->glyph->bitmap_left;
    g.top = face->glyph->bitmap_top;
    if (!Coverage(face->glyph->bitmap, &g)) {
        ReleaseGlyph((Ptr)&g);
        ReleaseGlyph((Ptr)&stroked);
        return nullptr;
    }
    if (outlined)
        g.outline = OutlineMap(g, stroked);
    ReleaseGlyph((Ptr)&stroked);
    // The hinted advance comes turned by the face's transform: its length,
    // less the transform's own scale, is the advance along the baseline.
    double scale = hypot((double)st->matrix[0], (double)st->matrix[2]) / 65536.0;
    double hinted = hypot((double)face->glyph->advance.x, (double)face->glyph->advance.y) / 64.0;
    double a = w->port->preciseText ? face->glyph->linearHoriAdvance / 65536.0 : hinted / (scale > 0 ? scale : 1);
    g.advance = (float)(a * st->stretch);
    if (!gGlyphs) {
        ReleaseGlyph((Ptr)&g);
        return nullptr;
    }
    TeloSetCache(gGlyphs, KeyHash(key), sizeof key, &key, sizeof g, &g);
    cached = TeloGetCacheDataPtr(gGlyphs, KeyHash(key), sizeof key, &key);
    if (!cached)
        ReleaseGlyph((Ptr)&g);
    return (const GlyphEntry *)cached;
}

// Blends a coverage map at pixel (px, py): colour bytes r g b, transparency t.
// The map's columns inside the area are found once per glyph; a fully
// covered pixel of an opaque colour takes the colour itself, which is what
// the blend gives at alpha 255.
void Blit(WinterDrawArea *area, const GlyphEntry *g, const uint8_t *map, int32_t px, int32_t py, uint8_t r,
          uint8_t gr, uint8_t b, double t)
{
    if (!map || area->bytesPerPixel < 3)
        return;
    const int32_t w = area->width * area->scale, h = area->height * area->scale;
    const int32_t bpp = area->bytesPerPixel;
    const bool opaque = t == 0.0;
    const int64_t debut = px < 0 ? -(int64_t)px : 0;
    const int64_t fin = (int64_t)w - px < g->width ? (int64_t)w - px : g->width;
    if (debut >= fin)
        return;
    const int32_t x0 = (int32_t)debut, x1 = (int32_t)fin;
    auto melange = [&](uint8_t *p, int32_t alpha) {
        p[0] = (uint8_t)((p[0] * (255 - alpha) + b * alpha) / 255);
        p[1] = (uint8_t)((p[1] * (255 - alpha) + gr * alpha) / 255);
        p[2] = (uint8_t)((p[2] * (255 - alpha) + r * alpha) / 255);
    };
    for (int32_t y = 0; y < g->rows; y++) {
        int32_t yy = py + y;
        if (yy < 0 || yy >= h)
            continue;
        const uint8_t *m = map + (ptrdiff_t)y * g->pitch;
        uint8_t *p = (uint8_t *)area->pixels + (ptrdiff_t)yy * area->rowBytes + ((ptrdiff_t)px + x0) * bpp;
        if (opaque) {
            for (int32_t x = x0; x < x1; x++, p += bpp) {
                const int32_t cover = m[x];
                if (cover == 0)
                    continue;
                if (cover == 255) {
                    p[0] = b;
                    p[1] = gr;
                    p[2] = r;
                } else {
                    melange(p, cover);
                }
            }
        } else {
            for (int32_t x = x0; x < x1; x++, p += bpp) {
                const int32_t cover = m[x];
                if (cover == 0)
                    continue;
                const int32_t alpha = (int32_t)(cover * (1.0 - t));
                if (alpha > 0)
                    melange(p, alpha);
            }
        }
    }
}

// Blends a map with the bold the face does not provide: n + 1 passes along
// the angle at t^(1/n), or two passes at t when n is 0.
void Stamp(WinterDrawArea *area, const GrafPort *port, const WinterPortFontState *st, const GlyphEntry *g,
           const uint8_t *map, int32_t px, int32_t py, const RGBColor &colour, double t, double angle)
{
    uint8_t r = (uint8_t)(colour.red >> 8), gr = (uint8_t)(colour.green >> 8), b = (uint8_t)(colour.blue >> 8);
    if (!(st->remaining & kTeloStyleBold)) {
        Blit(area, g, map, px, py, r, gr, b, t);
        return;
    }
    int32_t n = (int32_t)(port->txSize * 0.06f);
    double c = cos(angle), sn = sin(angle);
    if (n) {
        double tn = pow(t, 1.0 / n);
        for (int32_t i = 0; i <= n; i++)
            Blit(area, g, map, px + (int32_t)(i * c), py - (int32_t)(i * sn), r, gr, b, tn);
    } else {
        Blit(area, g, map, px, py, r, gr, b, t);
        Blit(area, g, map, px + (int32_t)c, py - (int32_t)sn, r, gr, b, t);
    }
}

void DrawGlyph(WinterDrawArea *area, const GrafPort *port, const WinterPortFontState *st, const GlyphEntry *g,
               double x, double y, double angle)
{
    int32_t s = area->scale > 0 ? area->scale : 1;
    int32_t px = (int32_t)(x * s + g->left), py = (int32_t)(y * s - g->top);
    const uint8_t *filled = (const uint8_t *)g->coverage;
    double t = (255 - port->fgOpacity) / 255.0;
    if (st->remaining & kTeloStyleShadow) {
        int32_t d = (int32_t)(port->txSize + 8) / 16;
        if (d == 0)
            d = 1;
        bool dark = port->rgbBkColor.red < 0x600 && port->rgbBkColor.green < 0x600 && port->rgbBkColor.blue < 0x600;
        uint16_t v = dark ? 0xFFFF : 0;
        Stamp(area, port, st, g, filled, px + d, py + d, RGBColor{v, v, v}, 1 - port->fgOpacity * 0.3 / 255, angle);
    }
    if ((st->remaining & kTeloStyleOutline) && g->outline) {
        Stamp(area, port, st, g, filled, px, py, port->rgbBkColor, (255 - port->bkOpacity) / 255.0, angle);
        Stamp(area, port, st, g, (const uint8_t *)g->outline, px, py, port->rgbFgColor, t, angle);
        return;
    }
    Stamp(area, port, st, g, filled, px, py, port->rgbFgColor, t, angle);
}

// Blends one pixel with the foreground colour at coverage alpha (0..256).
void BlendPixel(WinterDrawArea *area, int32_t x, int32_t y, int32_t alpha, const RGBColor &c)
{
    int32_t w = area->width * area->scale, h = area->height * area->scale;
    if (x < 0 || y < 0 || x >= w || y >= h || alpha <= 0 || area->bytesPerPixel < 3)
        return;
    uint8_t *p = (uint8_t *)area->pixels + (ptrdiff_t)y * area->rowBytes + (ptrdiff_t)x * area->bytesPerPixel;
    const uint8_t rgb[3] = {(uint8_t)(c.blue >> 8), (uint8_t)(c.green >> 8), (uint8_t)(c.red >> 8)};
    for (int i = 0; i < 3; i++)
        p[i] = alpha > 254 ? rgb[i] : (uint8_t)((p[i] * (256 - alpha) + rgb[i] * alpha) / 256);
}

// An anti-aliased line of half-width hw pixels from (x0, y0) to (x1, y1),
// stepped along its major axis; pixels wholly inside get full coverage,
// the edge pixels the covered fraction.
void Underline(WinterDrawArea *area, double x0, double y0, double x1, double y1, double hw, const RGBColor &c)
{
    bool steep = fabs(y1 - y0) > fabs(x1 - x0);
    if (steep) {
        double t = x0;
        x0 = y0, y0 = t, t = x1, x1 = y1, y1 = t;
    }
    if (x0 > x1) {
        double t = x0;
        x0 = x1, x1 = t, t = y0, y0 = y1, y1 = t;
    }
    double slope = x1 > x0 ? (y1 - y0) / (x1 - x0) : 0;
    for (int32_t i = (int32_t)floor(x0); i < (int32_t)ceil(x1); i++) {
        double centre = y0 + (i + 0.5 - x0) * slope, lo = centre - hw, hi = centre + hw;
        for (int32_t j = (int32_t)floor(lo); j < (int32_t)ceil(hi); j++) {
            double cover = fmin(hi, j + 1.0) - fmax(lo, (double)j);
            int32_t alpha = (int32_t)(cover * 256);
            if (steep)
                BlendPixel(area, j, i, alpha, c);
            else
                BlendPixel(area, i, j, alpha, c);
        }
    }
}

bool BeginWalk(Walker *w, float angle)
{
    w->port = qd.thePort;
    w->fallbackChosen = w->fallbackMissing = false;
    if (!w->port)
        return false;
    WinterSysSelectPortFace(w->port, angle, 1);
    w->own = *WinterPortFonts(w->port);
    return w->own.face != nullptr;
}

} // namespace

extern "C" {

float WinterSysGetTextWidth(const void *text, int32_t count, Boolean utf16)
{
    int32_t n;
    bool owned;
    const UniChar *u = Units(text, count, utf16, &n, &owned);
    Walker w;
    double sum = 0;
    if (u && BeginWalk(&w, 0)) {
        for (int32_t i = 0; i < n; i++) {
            double a;
            if (Advance(&w, StateFor(&w, u[i]), u[i], &a))
                sum += a;
        }
        EndWalk(&w);
    }
    if (owned)
        DisposeEncodedStr((UniChar *)u);
    int32_t scale = qd.thePort ? TeloGetPortBackingScale(qd.thePort) : 1;
    return (float)(sum / (scale > 0 ? scale : 1));
}

float WinterSysGetTextBound(GrafPort *port, const void *text, int32_t count, Boolean utf16, FRect *bounds)
{
    FRect box = {0, 0, 0, 0};
    int32_t n;
    bool owned;
    const UniChar *u = Units(text, count, utf16, &n, &owned);
    GrafPort *saved = qd.thePort;
    if (port)
        qd.thePort = port;
    Walker w;
    int32_t scale = qd.thePort ? TeloGetPortBackingScale(qd.thePort) : 1;
    if (scale < 1)
        scale = 1;
    if (u && BeginWalk(&w, 0)) {
        double left = 0, top = 0, right = 0, bottom = 0, run = 0;
        for (int32_t i = 0; i < n; i++) {
            const WinterPortFontState *st = StateFor(&w, u[i]);
            double a;
            CharBox cb;
            if (!Advance(&w, st, u[i], &a) || !Box(&w, st, u[i], &cb))
                continue;
            double l = cb.left, t = cb.top, bo = cb.bottom;
            double r = u[i] == ' ' ? a - SpaceExtra(w.port) * st->stretch : a;
            if (st->remaining & kTeloStyleUnderline)
                bo += scale + (w.port->txSize != 0 ? 0.13 * w.port->txSize : 1.56);
            if (u[i] == ' ')
                r = r + SpaceExtra(w.port);
            if (l + run < left)
                left = l + run;
            if (t < top)
                top = t;
            if (bo > bottom)
                bottom = bo;
            if (r + run > right)
                right = r + run;
            if (r > 0)
                run += r;
        }
        EndWalk(&w);
        box.left = (float)floor(left / scale);
        box.top = (float)floor(top / scale);
        box.right = (float)floor(right / scale + 0.5);
        box.bottom = (float)floor(bottom / scale + 0.5);
        if (w.own.remaining & kTeloStyleShadow) {
            int32_t d = (int32_t)(w.port->txSize * 0.03f);
            box.right += d ? d : 1;
            box.bottom += d ? d : 1;
        }
    }
    qd.thePort = saved;
    if (owned)
        DisposeEncodedStr((UniChar *)u);
    if (bounds)
        *bounds = box;
    return box.right;
}

void WinterSysDrawText(WinterDrawArea *area, float x, float y, const void *text, int32_t count, Boolean utf16)
{
    if (!area)
        return;
    int32_t n;
    bool owned;
    const UniChar *u = Units(text, count, utf16, &n, &owned);
    float angleDeg = TeloGetFontAngle();
    double angle = (int32_t)angleDeg * M_PI / 180.0;
    int32_t s = area->scale > 0 ? area->scale : 1;
    Walker w;
    double px = x, py = y;
    if (u && BeginWalk(&w, angleDeg)) {
        bool underline = (w.own.remaining & kTeloStyleUnderline) != 0;
        double c = cos(angle), sn = sin(angle);
        for (int32_t i = 0; i < n; i++) {
            const WinterPortFontState *st = StateFor(&w, u[i]);
            const GlyphEntry *g = Glyph(&w, st, u[i]);
            if (!g)
                continue;
            DrawGlyph(area, w.port, st, g, px, py, angle);
            double A = g->advance * st->hScale;
            px += A * c / s;
            py -= A * sn / s;
            if (st->remaining & kTeloStyleBold) {
                px += BoldExtra(w.port) * c;
                py -= BoldExtra(w.port) * sn;
            }
            if (u[i] == ' ') {
                px += SpaceExtra(w.port) * c;
                py -= SpaceExtra(w.port) * sn;
            }
        }
        if (underline) {
            float size = w.port->txSize != 0 ? w.port->txSize : 12;
            double t = w.port->txSize != 0 ? fmax(0.25, w.port->txSize * 0.07) : 0.84;
            double dx = 0.06 * size * sn, dy = 0.06 * size * c;
            // In 24.8 fixed point, as the half-width is.
            double hw = (double)(((int32_t)(t * s * 256)) >> 1) / 256.0;
            Underline(area, (x + dx) * s, (y + dy) * s, (px + dx) * s, (py + dy) * s, hw, w.port->rgbFgColor);
        }
        EndWalk(&w);
    }
    if (owned)
        DisposeEncodedStr((UniChar *)u);
}

void WinterSysDisposeTextCaches(void)
{
    if (gAdvances)
        TeloDisposeCache(gAdvances);
    if (gBounds)
        TeloDisposeCache(gBounds);
    if (gGlyphs)
        TeloDisposeCache(gGlyphs);
    gAdvances = gBounds = gGlyphs = nullptr;
}

} // extern "C"
