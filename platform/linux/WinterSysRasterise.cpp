// The anti-aliased scanline rasteriser. A path is flattened into a polyline
// of pixel coordinates; fills run a row pass and a column pass over its
// edges (each edge anti-aliased in the pass it is steep in), strokes a
// distance field around its segments. Every loop is cut to the draw area
// before coordinates become integers, so any float input stays bounded.
// Temporary buffers live for one call. Main thread only.
#include "WinterSysRasterise.h"

#include "BackingScale.h"
#include "ColorManager.h"
#include "CopyBits.h"
#include "Memory.h"
#include "DirtyRects.h"
#include "Offscreen.h"
#include "OffscreenPixels.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "Shapes.h"
#include "TeloAntiAlaisDraw.h"
#include "WinterSysDrawArea.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const OSType kTagRaster = TELO_FOURCC('w', 'i', 'n', 't');

struct Pt {
    float x, y;
};

// What the core writes into: the whole pixel buffer of a draw area.
struct Target {
    uint8_t *pixels;
    int32_t rowBytes;
    int32_t bytesPerPixel; // 3 or 4
    int32_t width, height; // pixels
};

struct RasterPen {
    uint8_t red, green, blue;
    float width; // pixels
    float weight;
};

// A growable array of T: the first kInline items live in the record, so
// the short paths of lines and glyph pieces allocate nothing; longer ones
// move to a tagged pointer block.
template <typename T> struct List {
    enum { kInline = 32 };
    T local[kInline];
    T *items = local;
    int32_t count = 0, capacity = kInline;
    bool ok = true;
    ~List()
    {
        if (items != local)
            DisposePtrMem((Ptr)items);
    }
    bool Reserve(int32_t n)
    {
        if (n <= capacity)
            return ok;
        int32_t cap = capacity;
        while (cap < n)
            cap *= 2;
        Size bytes = (Size)((int64_t)cap * (int64_t)sizeof(T) <= INT32_MAX ? cap * (int64_t)sizeof(T) : -1);
        T *grown = bytes > 0 ? (T *)NewPtrMem(bytes, kTagRaster) : nullptr;
        if (!grown)
            return ok = false;
        memcpy(grown, items, (size_t)count * sizeof(T));
        if (items != local)
            DisposePtrMem((Ptr)items);
        items = grown;
        capacity = cap;
        return true;
    }
    void Push(const T &v)
    {
        if (count < capacity || Reserve(count + 1))
            items[count++] = v;
    }
};

struct Edge {
    float x0, y0, x1, y1;
    uint16_t shallow; // |dx| > |dy|
    float dxdy, dydx;
};

struct Crossing {
    uint16_t shallow;
    float pos;
    float half; // half the edge's absolute slope across the scan direction
};

// Deepest subdivision of a cubic: at most 2^6 pieces.
const int kMaxFlattenDepth = 6;

// Integer of a coordinate cut to [lo, hi] first, so that no conversion
// leaves the int range.
inline int32_t CutTrunc(double v, int32_t lo, int32_t hi)
{
    if (!(v >= lo))
        return lo;
    if (v > hi)
        return hi;
    return (int32_t)v;
}

// fmin and fmax without the library call: the number of the two when the
// other is not one (the sign of a zero result may differ, which no
// comparison sees).
inline double MinNombre(double a, double b)
{
    return b < a || a != a ? b : a;
}

inline double MaxNombre(double a, double b)
{
    return b > a || a != a ? b : a;
}

// floor without the library call: v lies in [lo, hi] by then, so its
// truncation is an int, one more than the floor when v is negative and not
// whole.
inline int32_t CutFloor(double v, int32_t lo, int32_t hi)
{
    if (!(v >= lo))
        return lo;
    if (v > hi)
        return hi;
    const int32_t t = (int32_t)v;
    return (double)t > v ? t - 1 : t;
}

// Set by tests that compare the blends of four bytes at once and the runs
// that compare only the ground with the one-by-one forms.
bool sUnParUn = false;

// The partial blend of a 32-bit pixel: each colour byte v becomes
// (double)(v * k) + pen * rest and the opacity 255 * rest + (double)(a * k),
// truncated to an int whose low byte is kept. The four bytes go through the
// same float and double operations side by side where the processor has
// them, so the bytes are those of the one-by-one form.
inline __attribute__((always_inline)) void Melange32(uint8_t *p, const RasterPen &pen, float k, double rest)
{
#if defined(__SSE2__)
    if (sUnParUn) {
        p[0] = (uint8_t)(int32_t)((double)(p[0] * k) + pen.blue * rest);
        p[1] = (uint8_t)(int32_t)((double)(p[1] * k) + pen.green * rest);
        p[2] = (uint8_t)(int32_t)((double)(p[2] * k) + pen.red * rest);
        p[3] = (uint8_t)(int32_t)(255.0 * rest + (double)(p[3] * k));
        return;
    }
    uint32_t v;
    memcpy(&v, p, 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i octets = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128((int)v), zero), zero);
    const __m128 produits = _mm_mul_ps(_mm_cvtepi32_ps(octets), _mm_set1_ps(k));
    const __m128d bleuVert = _mm_add_pd(_mm_cvtps_pd(produits), _mm_set_pd(pen.green * rest, pen.blue * rest));
    const __m128d rougeOpacite =
        _mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(produits, produits)), _mm_set_pd(255.0 * rest, pen.red * rest));
    __m128i entiers = _mm_unpacklo_epi64(_mm_cvttpd_epi32(bleuVert), _mm_cvttpd_epi32(rougeOpacite));
    entiers = _mm_and_si128(entiers, _mm_set1_epi32(0xFF));
    const __m128i serres = _mm_packus_epi16(_mm_packs_epi32(entiers, entiers), zero);
    v = (uint32_t)_mm_cvtsi128_si32(serres);
    memcpy(p, &v, 4);
#else
    p[0] = (uint8_t)(int32_t)((double)(p[0] * k) + pen.blue * rest);
    p[1] = (uint8_t)(int32_t)((double)(p[1] * k) + pen.green * rest);
    p[2] = (uint8_t)(int32_t)((double)(p[2] * k) + pen.red * rest);
    p[3] = (uint8_t)(int32_t)(255.0 * rest + (double)(p[3] * k));
#endif
}

// The last partial blend of a 32-bit pixel by a stroke: a line's row or
// column blends the same coverage of the same pen into the same ground
// pixel after pixel, so the result is taken again instead of worked out
// again (fills, whose coverage changes from pixel to pixel, do not look).
// Main thread.
struct DernierMelange {
    uint32_t avant = 0, apres = 0;
    float k = -1.0f;
    uint8_t red = 0, green = 0, blue = 0;
};
DernierMelange sDernierMelange;

template <bool memo = false>
inline __attribute__((always_inline)) void TeloBlendPixel(const Target &area, int32_t x, int32_t y, const RasterPen &pen, float u)
{
    if (x < 0 || y < 0 || x >= area.width || y >= area.height)
        return;
    float k = (u - 1.0f) * pen.weight + 1.0f;
    uint8_t *p = area.pixels + (size_t)y * area.rowBytes + (size_t)x * area.bytesPerPixel;
    if (k == 0.0f) {
        // Full coverage: the blend below gives exactly the pen and opaque.
        p[0] = pen.blue;
        p[1] = pen.green;
        p[2] = pen.red;
        if (area.bytesPerPixel == 4)
            p[3] = 255;
        return;
    }
    DernierMelange &m = sDernierMelange;
    uint32_t avant = 0;
    if (memo && area.bytesPerPixel == 4) {
        memcpy(&avant, p, 4);
        if (avant == m.avant && k == m.k && pen.red == m.red && pen.green == m.green && pen.blue == m.blue) {
            memcpy(p, &m.apres, 4);
            return;
        }
    }
    double rest = 1.0 - (double)k;
    if (area.bytesPerPixel != 4) {
        p[0] = (uint8_t)(int32_t)((double)(p[0] * k) + pen.blue * rest);
        p[1] = (uint8_t)(int32_t)((double)(p[1] * k) + pen.green * rest);
        p[2] = (uint8_t)(int32_t)((double)(p[2] * k) + pen.red * rest);
        return;
    }
    Melange32(p, pen, k, rest);
    if (memo) {
        m.avant = avant;
        memcpy(&m.apres, p, 4);
        m.k = k;
        m.red = pen.red;
        m.green = pen.green;
        m.blue = pen.blue;
    }
}

inline __attribute__((always_inline)) void Cover(const Target &area, int32_t x, int32_t y, const RasterPen &pen, double coverage)
{
    TeloBlendPixel(area, x, y, pen, (float)(1.0 - coverage));
}

// The blend of TeloBlendPixel into a pixel known to lie in the area, with
// the factor k already worked out.
inline __attribute__((always_inline)) void MelangeFacteur(uint8_t *p, int32_t bytesPerPixel, const RasterPen &pen,
                                                          float k)
{
    if (k == 0.0f) {
        p[0] = pen.blue;
        p[1] = pen.green;
        p[2] = pen.red;
        if (bytesPerPixel == 4)
            p[3] = 255;
        return;
    }
    double rest = 1.0 - (double)k;
    if (bytesPerPixel == 4) {
        Melange32(p, pen, k, rest);
        return;
    }
    p[0] = (uint8_t)(int32_t)((double)(p[0] * k) + pen.blue * rest);
    p[1] = (uint8_t)(int32_t)((double)(p[1] * k) + pen.green * rest);
    p[2] = (uint8_t)(int32_t)((double)(p[2] * k) + pen.red * rest);
}

void TeloFlattenCubic(List<Pt> &out, Pt p0, Pt p1, Pt p2, Pt p3, int depth)
{
    double cx = p3.x - p0.x, cy = p3.y - p0.y;
    if (depth > kMaxFlattenDepth || cx * cx + cy * cy < 4.0) {
        out.Push(p0);
        return;
    }
    double d1, d2;
    if (cx == 0) {
        d1 = (p1.x - p0.x) * (double)(p1.x - p0.x);
        d2 = (p2.x - p0.x) * (double)(p2.x - p0.x);
    } else if (cy == 0) {
        d1 = (p1.y - p0.y) * (double)(p1.y - p0.y);
        d2 = (p2.y - p0.y) * (double)(p2.y - p0.y);
    } else {
        double len2 = cx * cx + cy * cy;
        double c1 = (p1.x - p0.x) * cy - (p1.y - p0.y) * cx;
        double c2 = (p2.x - p0.x) * cy - (p2.y - p0.y) * cx;
        d1 = c1 * c1 / len2;
        d2 = c2 * c2 / len2;
    }
    if (d1 < 4.0 && d2 < 0.05) {
        out.Push(p0);
        return;
    }
    Pt a = {(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
    Pt b = {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    Pt c = {(p2.x + p3.x) / 2, (p2.y + p3.y) / 2};
    Pt ab = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    Pt bc = {(b.x + c.x) / 2, (b.y + c.y) / 2};
    Pt mid = {(ab.x + bc.x) / 2, (ab.y + bc.y) / 2};
    TeloFlattenCubic(out, p0, a, ab, mid, depth + 1);
    TeloFlattenCubic(out, mid, bc, c, p3, depth + 1);
}

// Edges between consecutive points (and back to the first when closed);
// zero-length edges go unless keepZeroLength, but one edge always stays.
void TeloBuildEdges(List<Edge> &edges, const Pt *pts, int32_t n, bool closed, bool keepZeroLength)
{
    if (n <= 0 || !edges.Reserve(n))
        return;
    for (int32_t k = 0; k < n; k++) {
        Pt a = pts[k];
        Pt b = k + 1 < n ? pts[k + 1] : closed ? pts[0] : pts[k];
        if (!keepZeroLength && a.x == b.x && a.y == b.y && !(edges.count == 0 && k == n - 1))
            continue;
        Edge e;
        e.x0 = a.x;
        e.y0 = a.y;
        e.x1 = b.x;
        e.y1 = b.y;
        float dx = b.x - a.x, dy = b.y - a.y;
        e.shallow = fabsf(dx) > fabsf(dy);
        e.dxdy = dy != 0 ? dx / dy : 0;
        e.dydx = dx != 0 ? dy / dx : 0;
        edges.Push(e);
    }
}

int TeloCompareCrossings(const void *a, const void *b)
{
    float pa = ((const Crossing *)a)->pos, pb = ((const Crossing *)b)->pos;
    return pa < pb ? -1 : pa > pb ? 1 : 0;
}

// One scan line of a fill pass. rows: the pass runs along rows (x is the
// position), else along columns. partial edges are those steep across the
// scan line; the others are left to the other pass.
void FillLine(const Target &area, const RasterPen &pen, Crossing *cr, int32_t n, int32_t line, bool rows)
{
    if (n == 0)
        return;
    if (n & 1) {
        cr[n] = cr[n - 1];
        n++;
    }
    if (n == 2) {
        if (cr[1].pos < cr[0].pos) {
            Crossing t = cr[0];
            cr[0] = cr[1];
            cr[1] = t;
        }
    } else {
        qsort(cr, (size_t)n, sizeof *cr, TeloCompareCrossings);
    }
    int32_t limit = rows ? area.width : area.height;
    auto plot = [&](int32_t at, double coverage) __attribute__((always_inline)) {
        if (rows)
            Cover(area, at, line, pen, coverage);
        else
            Cover(area, line, at, pen, coverage);
    };
    for (int32_t i = 0; i + 1 < n; i += 2) {
        const Crossing &L = cr[i], &R = cr[i + 1];
        bool leftPartial = rows ? !L.shallow : L.shallow;
        bool rightPartial = rows ? !R.shallow : R.shallow;
        int32_t start, end;
        if (!leftPartial) {
            start = CutTrunc((double)L.pos + L.half, -2, limit + 2);
        } else {
            int32_t p = CutTrunc(L.pos, -2, limit + 2);
            bool single = rows ? p + 1 >= R.pos : p + 1 > R.pos;
            if (single) {
                plot(p, (double)R.pos - L.pos);
                continue;
            }
            plot(p, 1.0 - ((double)L.pos - p));
            start = p + 1;
        }
        if (!rightPartial) {
            end = CutTrunc((double)R.pos - 0.1 * R.half, -2, limit + 2);
        } else {
            int32_t e = CutFloor(R.pos, -2, limit + 2);
            plot(e, (double)R.pos - e);
            end = e;
        }
        if (start < 0)
            start = 0;
        if (end > limit)
            end = limit;
        if (start >= end || line < 0 || line >= (rows ? area.height : area.width))
            continue;
        // The covered pixels between: Cover at 1.0 with the bounds checked
        // once, the pen's colour itself when the blend keeps none of the
        // ground.
        const float k = ((float)(1.0 - 1.0) - 1.0f) * pen.weight + 1.0f;
        const int32_t bpp = area.bytesPerPixel;
        const size_t pas = rows ? (size_t)bpp : (size_t)area.rowBytes;
        uint8_t *p = rows ? area.pixels + (size_t)line * area.rowBytes + (size_t)start * bpp
                          : area.pixels + (size_t)start * area.rowBytes + (size_t)line * bpp;
        if (k == 0.0f && bpp == 4) {
            const uint8_t couleur[4] = {pen.blue, pen.green, pen.red, 255};
            uint32_t mot;
            memcpy(&mot, couleur, 4);
            for (int32_t x = start; x < end; x++, p += pas)
                memcpy(p, &mot, 4);
        } else {
            for (int32_t x = start; x < end; x++, p += pas)
                MelangeFacteur(p, bpp, pen, k);
        }
    }
}

// An edge of a fill with the scan lines of one pass it crosses: those
// whose centre c has lo <= c < hi.
struct Traversee {
    float lo, hi;
    int32_t bord;
};

void Fill(const Target &area, const RasterPen &pen, const Pt *pts, int32_t n)
{
    List<Edge> edges;
    TeloBuildEdges(edges, pts, n, true, false);
    if (!edges.ok || edges.count == 0)
        return;
    double minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (int32_t k = 1; k < n; k++) {
        minX = MinNombre(minX, pts[k].x);
        maxX = MaxNombre(maxX, pts[k].x);
        minY = MinNombre(minY, pts[k].y);
        maxY = MaxNombre(maxY, pts[k].y);
    }
    List<Crossing> cr;
    if (!cr.Reserve(edges.count + 2))
        return;
    // The edges a pass can meet, with the half-open span [lo, hi) of scan
    // lines they cross (a line through a vertex meets only one of the two
    // edges there): flat edges, and those with a coordinate that is not a
    // number, meet none.
    List<Traversee> lignes, colonnes;
    if (!lignes.Reserve(edges.count) || !colonnes.Reserve(edges.count))
        return;
    for (int32_t k = 0; k < edges.count; k++) {
        const Edge &e = edges.items[k];
        if (e.y0 < e.y1)
            lignes.Push({e.y0, e.y1, k});
        else if (e.y1 < e.y0)
            lignes.Push({e.y1, e.y0, k});
        if (e.x0 < e.x1)
            colonnes.Push({e.x0, e.x1, k});
        else if (e.x1 < e.x0)
            colonnes.Push({e.x1, e.x0, k});
    }
    // Row pass.
    int32_t yFirst = CutTrunc(minY - 1, 0, area.height), yEnd = CutTrunc(maxY + 1, 0, area.height);
    for (int32_t y = yFirst; y < yEnd; y++) {
        float c = (float)y + 0.5f;
        int32_t m = 0;
        for (int32_t j = 0; j < lignes.count; j++) {
            const Traversee &t = lignes.items[j];
            if (!(t.lo <= c && c < t.hi))
                continue;
            const Edge &e = edges.items[t.bord];
            cr.items[m++] = {e.shallow, e.x0 + (c - e.y0) * e.dxdy, fabsf(e.dxdy) / 2};
        }
        if (m)
            FillLine(area, pen, cr.items, m, y, true);
    }
    // Column pass.
    int32_t xFirst = CutTrunc(minX - 1, 0, area.width), xEnd = CutTrunc(ceil(maxX + 1), 0, area.width);
    for (int32_t x = xFirst; x < xEnd && x < maxX + 1; x++) {
        float c = (float)x + 0.5f;
        int32_t m = 0;
        for (int32_t j = 0; j < colonnes.count; j++) {
            const Traversee &t = colonnes.items[j];
            if (!(t.lo <= c && c < t.hi))
                continue;
            const Edge &e = edges.items[t.bord];
            cr.items[m++] = {e.shallow, e.y0 + (c - e.x0) * e.dydx, fabsf(e.dydx) / 2};
        }
        if (m)
            FillLine(area, pen, cr.items, m, x, false);
    }
}

// How an edge of a stroke ends: round ends measure to the segment; square
// and butt ends of an open path cut the first and last edge.
enum { kEndSegment, kEndFirst, kEndLast, kEndSingle };

struct StrokeEdge {
    double ax, ay, bx, by, ux, uy, length;
    double minX, maxX, minY, maxY;
    int kind;
};

// Set by tests that compare the one-edge rows with the general loop.
bool sStrokeGeneral = false;

// Squared distance from a pixel centre to a stroke edge, HUGE_VAL where a cut
// end leaves the pixel out.
template <int kind>
inline __attribute__((always_inline)) double DistanceBord(const StrokeEdge &s, double cx, double cy, double e)
{
    double px = cx - s.ax, py = cy - s.ay;
    double toA = px * px + py * py;
    double p = px * s.ux + py * s.uy;
    double perp = toA - p * p;
    if (perp < 0)
        perp = 0;
    double qx = cx - s.bx, qy = cy - s.by;
    double toB = qx * qx + qy * qy;
    switch (kind) {
    case kEndFirst:
        return p < 0 ? (-p <= e ? perp : HUGE_VAL) : p > s.length ? toB : perp;
    case kEndLast:
        return p < 0 ? toA : p > s.length + e ? HUGE_VAL : perp;
    case kEndSingle:
        return p < 0 ? (-p <= e ? perp : HUGE_VAL) : p > s.length + e ? HUGE_VAL : perp;
    default:
        return s.length == 0 || p < 0 ? toA : p > s.length ? toB : perp;
    }
}

// A pixel whose centre lies at squared distance `best` from the stroke's
// middle line: fully covered inside the half width less one, partly within
// the last pixel of it, untouched beyond `limit`.
inline __attribute__((always_inline)) void CoverAtDistance(const Target &area, int32_t x, int32_t y,
                                                           const RasterPen &pen, double best, double limit,
                                                           double h)
{
    if (best > limit)
        return;
    // Along a line the squared distance repeats from pixel to pixel: its
    // root is taken again, not worked out again.
    static double sCarre = -1.0, sRacine = 0.0;
    if (best != sCarre) {
        sCarre = best;
        sRacine = sqrt(best);
    }
    const double d = sRacine;
    if (d <= h - 1)
        TeloBlendPixel<true>(area, x, y, pen, (float)(1.0 - 1.0));
    else if (d <= h)
        TeloBlendPixel<true>(area, x, y, pen, (float)(1.0 - (h - d)));
}

inline __attribute__((always_inline)) double DistanceBord(const StrokeEdge &s, double cx, double cy, double e)
{
    switch (s.kind) {
    case kEndFirst:
        return DistanceBord<kEndFirst>(s, cx, cy, e);
    case kEndLast:
        return DistanceBord<kEndLast>(s, cx, cy, e);
    case kEndSingle:
        return DistanceBord<kEndSingle>(s, cx, cy, e);
    default:
        return DistanceBord<kEndSegment>(s, cx, cy, e);
    }
}

// What CoverAtDistance does with a pixel at squared distance `best`:
// kLaisse leaves it, kPlein covers it, kPartiel blends it; *k is the share
// of the ground TeloBlendPixel keeps.
enum { kLaisse, kPlein, kPartiel };

inline __attribute__((always_inline)) int FacteurDistance(double best, double limit, double h, double plein,
                                                          float weight, float *k)
{
    if (best > limit)
        return kLaisse;
    const double d = sqrt(best);
    float u;
    int issue;
    if (d <= plein) {
        u = (float)(1.0 - 1.0);
        issue = kPlein;
    } else if (d <= h) {
        u = (float)(1.0 - (h - d));
        issue = kPartiel;
    } else {
        return kLaisse;
    }
    *k = (u - 1.0f) * weight + 1.0f;
    return issue;
}

// Along a row of a horizontal edge, and down a column of a vertical one,
// the squared distance of the pixels measured across the edge (the
// middle of the segment, not its ends) is the same square `carre` up to
// the rounding of the sums it is taken from: within 2^-51 of `ampleur`,
// the largest sum. When both ends of that band give a pixel the same
// fate, every pixel in between gets it too, as the fate only grows with
// the distance (covered, then blended by a share that grows, then left):
// the pixels take it without being measured.
struct Uniforme {
    bool uniforme; // the band has a single fate
    int issue;
    float k;
};

inline Uniforme UniformeAutour(double carre, double ampleur, double limit, double h, double plein, float weight)
{
    Uniforme r = {false, kLaisse, 0.0f};
    const double delta = ampleur * 0x1p-48 + 1e-300;
    const double haut = carre + delta;
    if (!(carre >= 0) || !(haut < 0x1p1000) || !(h == h) || !(limit == limit))
        return r;
    double bas = carre - delta;
    if (bas < 0)
        bas = 0;
    float kBas = 0.0f, kHaut = 0.0f;
    const int issueBas = FacteurDistance(bas, limit, h, plein, weight, &kBas);
    const int issueHaut = FacteurDistance(haut, limit, h, plein, weight, &kHaut);
    if (issueBas != issueHaut || (issueBas != kLaisse && kBas != kHaut))
        return r;
    r.uniforme = true;
    r.issue = issueBas;
    r.k = kBas;
    return r;
}

// The pixels of a row whose centres x + 0.5 lie within [lo, hi], cut to
// [first, last]: an empty range has first > last. A bound that is not a
// number cuts nothing, as the comparisons it stands for never fail.
inline void CentresDans(double lo, double hi, int32_t *first, int32_t *last)
{
    int32_t a = *first, b = *last;
    if (a > b)
        return;
    if (lo == lo) {
        int32_t x = CutFloor(lo - 0.5, a, b + 1);
        while (x > a && !(x - 1 + 0.5 < lo))
            x--;
        while (x <= b && x + 0.5 < lo)
            x++;
        a = x;
    }
    if (hi == hi && a <= b) {
        int32_t x = CutFloor(hi - 0.5, a - 1, b);
        while (x < b && !(x + 1 + 0.5 > hi))
            x++;
        while (x >= a && x + 0.5 > hi)
            x--;
        b = x;
    }
    *first = a;
    *last = b;
}

// Which of DistanceBord's measures a pixel at `t` along the edge takes.
enum { kMesureHorsBout, kMesureTravers, kMesureA, kMesureB };

template <int kind>
inline __attribute__((always_inline)) int MesureBord(double t, double e, double length, double lengthE)
{
    switch (kind) {
    case kEndFirst:
        return t < 0 ? (-t <= e ? kMesureTravers : kMesureHorsBout) : t > length ? kMesureB : kMesureTravers;
    case kEndLast:
        return t < 0 ? kMesureA : t > lengthE ? kMesureHorsBout : kMesureTravers;
    case kEndSingle:
        return t < 0 ? (-t <= e ? kMesureTravers : kMesureHorsBout) : t > lengthE ? kMesureHorsBout : kMesureTravers;
    default:
        return length == 0 || t < 0 ? kMesureA : t > length ? kMesureB : kMesureTravers;
    }
}

// The blend of one pixel at share k of the ground, with the last blend of
// a 32-bit ground pixel taken again when the next pixel asks for the same.
struct MelangeMemo {
    uint32_t avant = 0, apres = 0;
    float k = -1.0f;
    inline __attribute__((always_inline)) void Melange(uint8_t *p, int32_t bpp, const RasterPen &pen, float kp)
    {
        if (bpp == 4 && kp != 0.0f) {
            uint32_t fond;
            memcpy(&fond, p, 4);
            if (fond == avant && kp == k) {
                memcpy(p, &apres, 4);
                return;
            }
            MelangeFacteur(p, 4, pen, kp);
            avant = fond;
            k = kp;
            memcpy(&apres, p, 4);
            return;
        }
        MelangeFacteur(p, bpp, pen, kp);
    }
    // Pixels [0, n) from p, `pas` bytes apart, all at share k: on 32-bit
    // pixels the share is the same throughout, so only the ground is
    // compared with the last blend's.
    inline void Suite(uint8_t *p, int32_t n, size_t pas, int32_t bpp, const RasterPen &pen, float kp)
    {
        if (kp == 0.0f && bpp == 4) {
            const uint8_t couleur[4] = {pen.blue, pen.green, pen.red, 255};
            uint32_t mot;
            memcpy(&mot, couleur, 4);
            for (int32_t i = 0; i < n; i++, p += pas)
                memcpy(p, &mot, 4);
            return;
        }
        if (bpp != 4 || n <= 0 || sUnParUn) {
            for (int32_t i = 0; i < n; i++, p += pas)
                Melange(p, bpp, pen, kp);
            return;
        }
        // The first pixel through Melange leaves avant, apres and k for kp.
        Melange(p, 4, pen, kp);
        uint32_t dernierFond = avant, dernierResultat = apres;
        p += pas;
        for (int32_t i = 1; i < n;) {
#if defined(__SSE2__)
            // Along a row, four pixels at once when all four have that
            // ground.
            if (pas == 4 && i + 4 <= n) {
                const __m128i quatre = _mm_loadu_si128((const __m128i *)p);
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(quatre, _mm_set1_epi32((int)dernierFond))) == 0xFFFF) {
                    _mm_storeu_si128((__m128i *)p, _mm_set1_epi32((int)dernierResultat));
                    i += 4;
                    p += 16;
                    continue;
                }
            }
#endif
            uint32_t fond;
            memcpy(&fond, p, 4);
            if (fond != dernierFond) {
                MelangeFacteur(p, 4, pen, kp);
                dernierFond = fond;
                memcpy(&dernierResultat, p, 4);
            } else {
                memcpy(p, &dernierResultat, 4);
            }
            i++;
            p += pas;
        }
        avant = dernierFond;
        apres = dernierResultat;
    }
};

// One row of a stroke against a single edge, pixel by pixel as the general
// loop in TeloStrokePolyline measures it (DistanceBord, CoverAtDistance):
// the same products, so the same sums, with the terms that do not change
// along the row taken once, and the last root taken again when the next
// pixel asks for the same. Every x passed lies in the area.
template <int kind>
struct Rangee {
    const Target &area;
    const RasterPen &pen;
    const StrokeEdge &s;
    const double e, h, limit, plein, lengthE;
    const double py2, qy2, pyUy;
    uint8_t *const ligne;
    MelangeMemo memo;
    double carre = -1.0, racine = 0.0;

    Rangee(const Target &a, const RasterPen &p, const StrokeEdge &se, int32_t y, double e_, double h_,
           double limit_)
        : area(a), pen(p), s(se), e(e_), h(h_), limit(limit_), plein(h_ - 1), lengthE(se.length + e_),
          py2((y + 0.5 - se.ay) * (y + 0.5 - se.ay)), qy2((y + 0.5 - se.by) * (y + 0.5 - se.by)),
          pyUy((y + 0.5 - se.ay) * se.uy), ligne(a.pixels + (size_t)y * a.rowBytes)
    {
    }
    inline __attribute__((always_inline)) int Mesure(int32_t x) const
    {
        const double px = x + 0.5 - s.ax;
        return MesureBord<kind>(px * s.ux + pyUy, e, s.length, lengthE);
    }
    // The pixel at x, whose measure is `mesure`.
    inline __attribute__((always_inline)) void Pixel(int32_t x, int mesure)
    {
        const double cx = x + 0.5;
        const double px = cx - s.ax;
        const double t = px * s.ux + pyUy;
        const double toA = px * px + py2;
        double perp = toA - t * t;
        if (perp < 0)
            perp = 0;
        double best;
        switch (mesure) {
        case kMesureHorsBout:
            best = HUGE_VAL;
            break;
        case kMesureTravers:
            best = perp;
            break;
        case kMesureA:
            best = toA;
            break;
        default: {
            const double qx = cx - s.bx;
            best = qx * qx + qy2;
            break;
        }
        }
        if (best > limit)
            return;
        if (best != carre) {
            carre = best;
            racine = sqrt(best);
        }
        const double d = racine;
        float v;
        if (d <= plein)
            v = (float)(1.0 - 1.0);
        else if (d <= h)
            v = (float)(1.0 - (h - d));
        else
            return;
        memo.Melange(ligne + (size_t)x * area.bytesPerPixel, area.bytesPerPixel, pen, (v - 1.0f) * pen.weight + 1.0f);
    }
};

// One row of pixels against a single edge: what the general loop gives
// when only that edge is near the row. Only the centres inside the edge's
// box are measured.
template <int kind>
void RangeraUnBord(const Target &area, const RasterPen &pen, const StrokeEdge &s, int32_t y, int32_t xFirst,
                   int32_t xLast, double e, double h, double limit)
{
    CentresDans(s.minX, s.maxX, &xFirst, &xLast);
    if (xFirst > xLast)
        return;
    Rangee<kind> r(area, pen, s, y, e, h, limit);
    for (int32_t x = xFirst; x <= xLast; x++)
        r.Pixel(x, r.Mesure(x));
}

// A stroke of a single horizontal edge, with the pixels RangeraUnBord gives
// row by row. Along the edge t is ±px, the same on every row, so the
// pixels across the edge's middle are one run of columns [a, b] found once;
// on each row the run takes the row's fate (see Uniforme) or is measured,
// and the pixels at the ends are measured, but for those past a cut end,
// which are left.
template <int kind>
void TraceHorizontal(const Target &area, const RasterPen &pen, const StrokeEdge &s, int32_t yFirst, int32_t yEnd,
                     int32_t xFirst, int32_t xLast, double e, double h, double limit)
{
    CentresDans(s.minX, s.maxX, &xFirst, &xLast);
    if (xFirst > xLast)
        return;
    const double lengthE = s.length + e;
    auto mesure = [&](int32_t x) {
        const double px = x + 0.5 - s.ax;
        return MesureBord<kind>(px * s.ux + 0.0, e, s.length, lengthE);
    };
    int32_t a = xFirst, b = xLast;
    while (a <= b && mesure(a) != kMesureTravers)
        a++;
    while (b >= a && mesure(b) != kMesureTravers)
        b--;
    const bool horsLaisse = HUGE_VAL > limit;
    const double portee = s.length + h + 1;
    const int32_t bpp = area.bytesPerPixel;
    for (int32_t y = yFirst; y < yEnd; y++) {
        const double cy = y + 0.5;
        if (!(s.minY <= cy && cy <= s.maxY))
            continue;
        Rangee<kind> r(area, pen, s, y, e, h, limit);
        for (int32_t x = xFirst; x <= xLast; x++) {
            if (x == a) {
                x = b;
                continue;
            }
            const int m = mesure(x);
            if (!(m == kMesureHorsBout && horsLaisse))
                r.Pixel(x, m);
        }
        if (a > b)
            continue;
        const Uniforme u = UniformeAutour(r.py2, portee * portee + r.py2, limit, h, h - 1, pen.weight);
        if (!u.uniforme) {
            for (int32_t x = a; x <= b; x++)
                r.Pixel(x, kMesureTravers);
        } else if (u.issue != kLaisse) {
            r.memo.Suite(r.ligne + (size_t)a * bpp, b - a + 1, (size_t)bpp, bpp, pen, u.k);
        }
    }
}

// A stroke of a single vertical edge, with the pixels RangeraUnBord gives
// row by row. Across the edge t is ±py, the same along a row, so the rows
// across the edge's middle are one run [a, b]: there each pixel column of
// the edge's box takes its own fate (see Uniforme, with the column's px
// for the square) or is measured pixel by pixel; the rows at the ends go
// through RangeraUnBord, but for those past a cut end, which are left.
template <int kind>
void TraceVertical(const Target &area, const RasterPen &pen, const StrokeEdge &s, int32_t yFirst, int32_t yEnd,
                   int32_t xFirst, int32_t xLast, double e, double h, double limit)
{
    CentresDans(s.minX, s.maxX, &xFirst, &xLast);
    if (xFirst > xLast)
        return;
    const double lengthE = s.length + e;
    auto actif = [&](int32_t y) {
        const double cy = y + 0.5;
        return s.minY <= cy && cy <= s.maxY;
    };
    auto mesure = [&](int32_t y) {
        const double py = y + 0.5 - s.ay;
        return MesureBord<kind>(0.0 + py * s.uy, e, s.length, lengthE);
    };
    auto bout = [&](int32_t y) {
        const int m = mesure(y);
        if (m == kMesureTravers)
            return false;
        if (!(m == kMesureHorsBout && HUGE_VAL > limit))
            RangeraUnBord<kind>(area, pen, s, y, xFirst, xLast, e, h, limit);
        return true;
    };
    int32_t a = yFirst, b = yEnd - 1;
    while (a <= b && (!actif(a) || bout(a)))
        a++;
    while (b >= a && (!actif(b) || bout(b)))
        b--;
    if (a > b)
        return;
    const int32_t bpp = area.bytesPerPixel;
    const int32_t rowBytes = area.rowBytes;
    const double plein = h - 1;
    const double portee = s.length + h + 1;
    for (int32_t x = xFirst; x <= xLast; x++) {
        uint8_t *p = area.pixels + (size_t)a * rowBytes + (size_t)x * bpp;
        const double cx = x + 0.5;
        const double px = cx - s.ax;
        const double px2 = px * px;
        const Uniforme u = UniformeAutour(px2, px2 + portee * portee, limit, h, plein, pen.weight);
        MelangeMemo memo;
        if (u.uniforme) {
            if (u.issue != kLaisse)
                memo.Suite(p, b - a + 1, (size_t)rowBytes, bpp, pen, u.k);
            continue;
        }
        for (int32_t y = a; y <= b; y++, p += rowBytes) {
            const double py = y + 0.5 - s.ay;
            const double t = px * s.ux + py * s.uy;
            const double toA = px * px + py * py;
            double perp = toA - t * t;
            if (perp < 0)
                perp = 0;
            float k;
            if (FacteurDistance(perp, limit, h, plein, pen.weight, &k) != kLaisse)
                memo.Melange(p, bpp, pen, k);
        }
    }
}

void TeloStrokePolyline(const Target &area, const RasterPen &pen, const Pt *pts, int32_t n, bool closed, int32_t cap)
{
    List<Edge> edges;
    TeloBuildEdges(edges, pts, n, closed, false);
    if (!edges.ok || edges.count == 0)
        return;
    List<StrokeEdge> se;
    if (!se.Reserve(edges.count))
        return;
    double h = (pen.width + 1.0) / 2.0;
    double e = cap == kBzCapSquare ? h / 2 : 0;
    bool cut = !closed && cap != kBzCapRound;
    double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
    for (int32_t k = 0; k < edges.count; k++) {
        const Edge &g = edges.items[k];
        StrokeEdge s;
        s.ax = g.x0;
        s.ay = g.y0;
        s.bx = g.x1;
        s.by = g.y1;
        double vx = s.bx - s.ax, vy = s.by - s.ay;
        s.length = sqrt(vx * vx + vy * vy);
        s.ux = s.length > 0 ? vx / s.length : 0;
        s.uy = s.length > 0 ? vy / s.length : 0;
        s.minX = MinNombre(s.ax, s.bx) - h;
        s.maxX = MaxNombre(s.ax, s.bx) + h;
        s.minY = MinNombre(s.ay, s.by) - h;
        s.maxY = MaxNombre(s.ay, s.by) + h;
        bool first = k == 0, last = k == edges.count - 1;
        s.kind = !cut ? kEndSegment : first && last ? kEndSingle : first ? kEndFirst : last ? kEndLast : kEndSegment;
        if (s.kind == kEndSingle && s.length == 0)
            continue; // a dot only with round ends
        se.Push(s);
        minX = MinNombre(minX, MinNombre(s.ax, s.bx));
        maxX = MaxNombre(maxX, MaxNombre(s.ax, s.bx));
        minY = MinNombre(minY, MinNombre(s.ay, s.by));
        maxY = MaxNombre(maxY, MaxNombre(s.ay, s.by));
    }
    if (se.count == 0)
        return;
    List<int32_t> active;
    if (!active.Reserve(se.count))
        return;
    double limit = MaxNombre(h * h, 1.0);
    int32_t yFirst = CutTrunc(minY - h - 1, 0, area.height), yEnd = CutTrunc(maxY + h + 1, 0, area.height);
    int32_t xFirst = CutTrunc(minX - h - 1, 0, area.width), xLast = CutTrunc(maxX + h + 1, -1, area.width - 1);
    if (se.count == 1 && !sStrokeGeneral) {
        // A line: its single edge drawn in runs when it lies along the
        // rows or the columns.
        const StrokeEdge &s = se.items[0];
        const bool horizontal = s.uy == 0 && (s.ux == 1 || s.ux == -1);
        const bool vertical = s.ux == 0 && (s.uy == 1 || s.uy == -1);
        if (horizontal || vertical) {
            auto trace = [&](auto fonction) { fonction(area, pen, s, yFirst, yEnd, xFirst, xLast, e, h, limit); };
            switch (s.kind) {
            case kEndFirst:
                horizontal ? trace(TraceHorizontal<kEndFirst>) : trace(TraceVertical<kEndFirst>);
                break;
            case kEndLast:
                horizontal ? trace(TraceHorizontal<kEndLast>) : trace(TraceVertical<kEndLast>);
                break;
            case kEndSingle:
                horizontal ? trace(TraceHorizontal<kEndSingle>) : trace(TraceVertical<kEndSingle>);
                break;
            default:
                horizontal ? trace(TraceHorizontal<kEndSegment>) : trace(TraceVertical<kEndSegment>);
                break;
            }
            return;
        }
    }
    for (int32_t y = yFirst; y < yEnd; y++) {
        double cy = y + 0.5;
        int32_t na = 0;
        for (int32_t k = 0; k < se.count; k++)
            if (se.items[k].minY <= cy && cy <= se.items[k].maxY)
                active.items[na++] = k;
        if (na == 0)
            continue;
        if (na == 1 && !sStrokeGeneral) {
            // Lines are mostly one edge: no search among edges, and the end
            // kind chosen once for the row.
            const StrokeEdge &s = se.items[active.items[0]];
            switch (s.kind) {
            case kEndFirst:
                RangeraUnBord<kEndFirst>(area, pen, s, y, xFirst, xLast, e, h, limit);
                break;
            case kEndLast:
                RangeraUnBord<kEndLast>(area, pen, s, y, xFirst, xLast, e, h, limit);
                break;
            case kEndSingle:
                RangeraUnBord<kEndSingle>(area, pen, s, y, xFirst, xLast, e, h, limit);
                break;
            default:
                RangeraUnBord<kEndSegment>(area, pen, s, y, xFirst, xLast, e, h, limit);
                break;
            }
            continue;
        }
        for (int32_t x = xFirst; x <= xLast; x++) {
            double cx = x + 0.5;
            double best = limit + 0.01;
            for (int32_t a = 0; a < na; a++) {
                const StrokeEdge &s = se.items[active.items[a]];
                if (cx < s.minX || cx > s.maxX)
                    continue;
                double d = DistanceBord(s, cx, cy, e);
                if (d < best)
                    best = d;
            }
            CoverAtDistance(area, x, y, pen, best, limit, h);
        }
    }
}

void TeloRasterisePath(const Target &area, int32_t dx, int32_t dy, const BzPoint *pts, int32_t count, uint16_t red,
                       uint16_t green, uint16_t blue, int32_t mode, int32_t cap, float scale, float width)
{
    if (count < 2 || !area.pixels)
        return;
    // The control polygon: per point its anchor, its out-control and the
    // in-control of the next point, in pixels.
    List<Pt> poly;
    if (!poly.Reserve(count * 3))
        return;
    auto px = [&](float x, float y) { return Pt{(x + dx) * scale, (y + dy) * scale}; };
    for (int32_t i = 0; i < count; i++) {
        const BzPoint &p = pts[i], &next = pts[i + 1 < count ? i + 1 : 0];
        poly.Push(px(p.x, p.y));
        poly.Push(px(p.outX, p.outY));
        poly.Push(px(next.inX, next.inY));
    }
    if (poly.count < 6 || poly.count % 3 != 0)
        return;
    bool closed = mode != kBzModeOpen;
    List<Pt> line;
    for (int32_t i = 0; i + 1 < count; i++)
        TeloFlattenCubic(line, poly.items[3 * i], poly.items[3 * i + 1], poly.items[3 * i + 2], poly.items[3 * i + 3],
                         1);
    int32_t last = 3 * (count - 1);
    Pt firstAnchor = poly.items[0], firstIn = poly.items[last + 2];
    Pt lastAnchor = poly.items[last], lastOut = poly.items[last + 1];
    bool chord = firstIn.x == firstAnchor.x && firstIn.y == firstAnchor.y && lastOut.x == lastAnchor.x &&
                 lastOut.y == lastAnchor.y;
    if (!closed && chord)
        line.Push(lastAnchor);
    else
        TeloFlattenCubic(line, lastAnchor, lastOut, firstIn, closed ? firstAnchor : firstIn, 1);
    if (!line.ok || line.count == 0)
        return;
    RasterPen pen = {(uint8_t)(red >> 8), (uint8_t)(green >> 8), (uint8_t)(blue >> 8), width * scale, 1.0f};
    if (mode == kBzModeFill)
        Fill(area, pen, line.items, line.count);
    else
        TeloStrokePolyline(area, pen, line.items, line.count, mode == kBzModeClosed, cap);
}

bool TargetOf(const WinterDrawArea *a, Target *t)
{
    if (!a || !a->pixels || (a->bytesPerPixel != 3 && a->bytesPerPixel != 4))
        return false;
    t->pixels = (uint8_t *)a->pixels;
    t->rowBytes = a->rowBytes;
    t->bytesPerPixel = a->bytesPerPixel;
    t->width = a->width * a->scale;
    t->height = a->height * a->scale;
    return true;
}

// The alpha byte (the fourth) of a 32-bit pixel read as a word, all set.
const uint32_t kOpaqueAlpha =
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    0xFF000000u;
#else
    0x000000FFu;
#endif

// Set by tests that compare the in-place clipped path with the copy.
bool sClipThroughCopyBits = false;

// Strokes and fills cut by a rectangular clip, drawn without the temporary
// port of the general path but with its exact result: the bounds are copied
// into a scratch buffer, drawn there, and put back inside the clip as
// CopyBits puts a black-on-white srcCopy from a plain offscreen (the colour
// bytes copied, alpha made opaque). Only for unscaled 32-bit ports whose
// pixels, local coordinates and clip coincide; false leaves the drawing to
// the copy.
bool RasteriseClippedInPlace(GrafPort *port, const WinterDrawArea *portArea, int32_t rl, int32_t rt, int32_t rr,
                             int32_t rb, int32_t scale, int32_t idx, int32_t idy, const BzPoint *pts, int32_t count,
                             uint16_t red, uint16_t green, uint16_t blue, int16_t alpha, int32_t mode, int32_t cap,
                             float width)
{
    if (sClipThroughCopyBits || alpha != 255 || scale != 1 || idx != 0 || idy != 0 || !portArea->pixels ||
        portArea->bytesPerPixel != 4 || portArea->scale != 1 || rr - rl > kCopyBitsMaxWidth || !TeloRgnClip ||
        !*TeloRgnClip || (*TeloRgnClip)->rgnSize > kTeloRgnRectSize)
        return false;
    const Rect &pb = port->portBits.bounds;
    if (pb.left != 0 || pb.top != 0)
        return false;
    static Ptr scratch = nullptr;
    static int64_t scratchBytes = 0;
    const int32_t w = rr - rl, h = rb - rt;
    const int64_t bytes = (int64_t)w * h * 4;
    if (bytes > INT32_MAX)
        return false;
    if (bytes > scratchBytes) {
        Ptr grown = NewPtrMem((Size)bytes, kTagRaster);
        if (!grown)
            return false;
        if (scratch)
            DisposePtrMem(scratch);
        scratch = grown;
        scratchBytes = bytes;
    }
    uint8_t *base = (uint8_t *)portArea->pixels;
    const int32_t rowBytes = portArea->rowBytes;
    for (int32_t y = 0; y < h; y++)
        memcpy(scratch + (size_t)y * w * 4, base + (size_t)(rt + y) * rowBytes + (size_t)rl * 4, (size_t)w * 4);
    Target area = {(uint8_t *)scratch, w * 4, 4, w, h};
    TeloRasterisePath(area, idx - rl, idy - rt, pts, count, red, green, blue, mode, cap, 1.0f, width);
    const Rect box = (*TeloRgnClip)->rgnBBox;
    int32_t x0 = box.left > rl ? box.left : rl, x1 = box.right < rr ? box.right : rr;
    int32_t y0 = box.top > rt ? box.top : rt, y1 = box.bottom < rb ? box.bottom : rb;
    const Rect &db = port->portBits.bounds;
    if (x0 < db.left)
        x0 = db.left;
    if (y0 < db.top)
        y0 = db.top;
    if (x1 > db.right)
        x1 = db.right;
    if (y1 > db.bottom)
        y1 = db.bottom;
    for (int32_t y = y0; y < y1; y++) {
        const uint8_t *src = (const uint8_t *)scratch + (size_t)(y - rt) * w * 4 + (size_t)(x0 - rl) * 4;
        uint8_t *d = base + (size_t)y * rowBytes + (size_t)x0 * 4;
        // Each pixel's colour bytes with an opaque alpha, four bytes at a
        // time.
        for (int32_t x = x0; x < x1; x++, src += 4, d += 4) {
            uint32_t v;
            memcpy(&v, src, 4);
            v |= kOpaqueAlpha;
            memcpy(d, &v, 4);
        }
    }
    if (TeloIsOffscreen(&port->portBits)) {
        Rect dirty = {(int16_t)rt, (int16_t)rl, (int16_t)rb, (int16_t)rr};
        if (SectRect(&dirty, &box, &dirty))
            TeloAddDirtyRect(dirty.left, dirty.top, dirty.right, dirty.bottom);
    }
    return true;
}

void Rasterise(GrafPort *port, const BzPoint *pts, int32_t count, uint16_t red, uint16_t green, uint16_t blue,
               int16_t alpha, int32_t mode, int32_t cap, float width)
{
    if (!port || !pts || count < 2)
        return;
    int32_t s = TeloGetPortBackingScale(port);
    GrafPort *saved = qd.thePort;
    _SetPort(port);
    TeloAllocatePortForDraw(port);

    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    for (int32_t i = 0; i < count; i++) {
        const float xs[3] = {pts[i].x, pts[i].inX, pts[i].outX}, ys[3] = {pts[i].y, pts[i].inY, pts[i].outY};
        for (int j = 0; j < 3; j++) {
            left = MinNombre(left, xs[j]);
            right = MaxNombre(right, xs[j]);
            top = MinNombre(top, ys[j]);
            bottom = MaxNombre(bottom, ys[j]);
        }
    }
    double half = MaxNombre((double)width, 0.2) / 2;
    FRect b = {(float)(left - half), (float)(top - half), (float)(right + 1.0 + half), (float)(bottom + 1.0 + half)};
    bool system = port->systemDrawFlag;
    float dx = system ? 0.0f : (float)(port->frameMargins.left - port->portRect.left);
    float dy = system ? 0.0f : (float)(port->frameMargins.top - port->portRect.top);
    if (!(b.left < b.right && b.top < b.bottom)) {
        _SetPort(saved);
        return;
    }
    Rect r;
    FRectToRect(&b, &r);
    TeloRecalculeRgnClip();
    int32_t idx = (int32_t)dx, idy = (int32_t)dy;
    Target area;
    // The effective clip is in pixel-map coordinates: the buffer's without
    // the margins.
    Rect inClip = r;
    if (!system)
        _OffsetRect(&inClip, (int16_t)(idx - port->frameMargins.left), (int16_t)(idy - port->frameMargins.top));
    if (alpha == 255 && port->pixelDepth > 23 && TeloRgnClip && EntireRectInRgn(&inClip, TeloRgnClip)) {
        if (TargetOf((const WinterDrawArea *)port->drawArea[0], &area))
            TeloRasterisePath(area, idx, idy, pts, count, red, green, blue, mode, cap, (float)s, width);
        _SetPort(saved);
        return;
    }

    // Through a temporary image of the bounds, clipped and blended by CopyBits.
    int32_t rl = r.left + idx, rt = r.top + idy, rr = r.right + idx, rb = r.bottom + idy;
    if (rl < 0)
        rl = 0;
    if (rt < 0)
        rt = 0;
    int32_t pw = TeloGetPortPhysicalWidth(port), ph = TeloGetPortPhysicalHeight(port);
    if (rr > pw)
        rr = pw;
    if (rb > ph)
        rb = ph;
    const WinterDrawArea *portArea = (const WinterDrawArea *)port->drawArea[0];
    if (rr <= rl || rb <= rt || !portArea) {
        _SetPort(saved);
        return;
    }
    if (RasteriseClippedInPlace(port, portArea, rl, rt, rr, rb, s, idx, idy, pts, count, red, green, blue, alpha,
                                mode, cap, width)) {
        _SetPort(saved);
        return;
    }
    GrafPort *off = TeloCreatePortOffscreenScaled((int16_t)(rr - rl), (int16_t)(rb - rt), 32, (int16_t)s);
    if (!off || !TargetOf((const WinterDrawArea *)off->drawArea[0], &area)) {
        TeloClosePortOffscreen(off);
        _SetPort(saved);
        return;
    }
    WinterCopyDrawArea(portArea, rl, rt, rr - rl, rb - rt, (WinterDrawArea *)off->drawArea[0], 0, 0, kWinterOpaque);
    TeloRasterisePath(area, (int32_t)(dx - rl), (int32_t)(dy - rt), pts, count, red, green, blue, mode, cap, (float)s,
                      width);
    Rect dst;
    _SetRect(&dst, (int16_t)rl, (int16_t)rt, (int16_t)rr, (int16_t)rb);
    if (!system)
        _OffsetRect(&dst, (int16_t)-idx, (int16_t)-idy);
    _SetPort(port);
    TeloPenAndColorState state;
    TeloGetPenAndColorState(&state);
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    if (alpha != 255)
        OffscreenSetOpacity(off, (uint8_t)((alpha < 0 ? 0 : alpha) * 100 / 255));
    // The shape is drawn, not recorded: a picture open in the port gets
    // the shape from its caller.
    Handle picSave = port->picSave;
    port->picSave = nullptr;
    CopyBits(&off->portBits, &port->portBits, &off->portRect, &dst, srcCopy, nullptr);
    port->picSave = picSave;
    TeloSetPenAndColorState(&state);
    TeloClosePortOffscreen(off);
    _SetPort(saved);
}

} // namespace

extern "C" {

void SystemDependantBezierShape(GrafPort *port, int32_t, const BzPoint *pts, int32_t count, uint16_t red,
                                uint16_t green, uint16_t blue, int16_t alpha, int16_t, int32_t mode, int32_t, int32_t cap,
                                int32_t, uint8_t, float width, float)
{
    Rasterise(port, pts, count, red, green, blue, alpha, mode, cap, width);
}

void SystemDependantLineDraw(GrafPort *port, int32_t, uint16_t red, uint16_t green, uint16_t blue, int16_t alpha,
                             int16_t, int32_t cap, uint8_t, float x0, float y0, float x1, float y1, float width)
{
    BzPoint line[2] = {{x0, y0, x0, y0, x0, y0}, {x1, y1, x1, y1, x1, y1}};
    Rasterise(port, line, 2, red, green, blue, alpha, kBzModeOpen, cap, width);
}

int32_t SystemDependantCanDrawBezier(void)
{
    return 1;
}

void WinterSysRasteriseThroughCopy(int32_t on)
{
    sClipThroughCopyBits = on != 0;
}

void WinterSysStrokeGeneralLoop(int32_t on)
{
    sStrokeGeneral = on != 0;
}

void WinterSysRasteriseOneByOne(int32_t on)
{
    sUnParUn = on != 0;
}

} // extern "C"
