// Span shapes over the integer rasteriser: every run goes through the
// port's clipped horizontal line with its pen, so clipping, patterns and
// picture recording behave as for any other line.
#include "PixelShapes.h"

#include "ColorManager.h"
#include "DirtyRects.h"
#include "Memory.h"
#include "Offscreen.h"
#include "PixelEnginePrivate.h"
#include "Polygons.h"
#include "QuickDraw.h"
#include "Rasteriser.h"

#include <math.h>
#include <string.h>

namespace {

// Half-width of a circle of radius c at row y, from the circle equation. The extra half pixel in
// the divisor widens the outermost row and prevents a division by zero: with c 10, row 10 reaches
// 3 pixels, not 0.
int32_t CircleExtent(int32_t c, int32_t y)
{
    double k = (double)y / ((double)c + 0.5);
    double e = 1.0 - k * k;
    return (int32_t)floor(c * sqrt(e > 0 ? e : 0) + 0.5);
}

// Ties go away from zero, so 2.5 gives 3 and -2.5 gives -3, and values beyond 16 bits saturate
// instead of wrapping.
int16_t RoundHalfAway(float v)
{
    double r = v < 0 ? -floor(-(double)v + 0.5) : floor((double)v + 0.5);
    return (int16_t)(r < INT16_MIN ? INT16_MIN : r > INT16_MAX ? INT16_MAX : r);
}

} // namespace

extern "C" {

// Draws a quarter circle about (cx, cy). Bit 0 of corner selects the right side and bit 1 the
// lower one, so 3 is the lower right.
void TeloFrameRoundCorner(int16_t corner, int16_t cx, int16_t cy, int16_t radius)
{
    TeloRasterPen pen;
    if (radius < 0 || !TeloBeginPortPen(&pen))
        return;
    int32_t sx = (corner & 1) ? 1 : -1, sy = (corner & 2) ? 1 : -1;
    // One run per row joins the arc's previous point to its current one, so
    // the outline stays connected where the arc is flat.
    for (int32_t y = radius; y >= 0; y--) {
        int32_t outer = CircleExtent(radius, y);
        // The run starts one pixel past the reach of the row drawn before. With radius 10, row 10
        // covers 0 to 3 and row 9 covers 4 to 5; on steep rows the start is held at outer, leaving
        // one pixel.
        int32_t in = y == radius ? 0 : CircleExtent(radius, y + 1) + 1;
        if (in > outer)
            in = outer;
        TeloRasterLineH(&pen, (int16_t)(cx + sx * in), (int16_t)(cy + sy * y), (int16_t)(cx + sx * outer));
    }
    TeloEndPortPen(&pen);
}

// Fills the oval with the midpoint method, walking one quadrant from the top row to the centre and
// mirroring each run. Boxes under two pixels wide or high draw nothing.
void TeloPaintOvalSpans(const Rect *r)
{
    int32_t a = (r->right - r->left) / 2, b = (r->bottom - r->top) / 2;
    int32_t cx = (r->left + r->right) / 2, cy = (r->top + r->bottom) / 2;
    if (a < 1 || b < 1)
        return;
    TeloRasterPen pen;
    if (!TeloBeginPortPen(&pen))
        return;
    if (r->left < cx - a)
        a++;
    if (r->top < cy - b)
        b++;
    // Even widths and heights put the right and lower halves one pixel in.
    int32_t rcx = r->right <= cx + a ? cx - 1 : cx;
    // For top 0 and bottom 10, cy and b are 5 and lower is 4, so y 5 gives rows 0 and 9, inside
    // the exclusive bottom edge.
    int32_t lower = r->bottom <= cy + b ? cy - 1 : cy;
    auto rows = [&](int32_t x, int32_t y) {
        TeloRasterLineH(&pen, (int16_t)(cx - x), (int16_t)(cy - y), (int16_t)(rcx + x));
        if (lower + y != cy - y)
            TeloRasterLineH(&pen, (int16_t)(cx - x), (int16_t)(lower + y), (int16_t)(rcx + x));
    };
    // 64 bits are needed because a2 * b exceeds 32 bits for large boxes.
    int64_t a2 = (int64_t)a * a, b2 = (int64_t)b * b;
    int64_t x = 0, y = b;
    int64_t dx = 0, dy = 2 * a2 * y;
    int64_t d1 = a2 / 4 + b2 - a2 * b;
    // While the arc is flat, x can advance several times on one row, so a run is drawn only when y
    // is about to drop. A 10 by 10 box gives half-widths 2, 3, 4, 5, 5, 5 for y 5 down to 0.
    while (dx < dy) {
        if (d1 < 0) {
            x++;
            dx += 2 * b2;
            d1 += dx + b2;
        } else {
            rows((int32_t)x, (int32_t)y);
            x++;
            y--;
            dx += 2 * b2;
            dy -= 2 * a2;
            d1 += dx - dy + b2;
        }
    }
    double d2 = b2 * (x + 0.5) * (x + 0.5) + a2 * (double)(y - 1) * (y - 1) - (double)a2 * b2;
    while (y > 0) {
        rows((int32_t)x, (int32_t)y);
        y--;
        dy -= 2 * a2;
        if (d2 > 0) {
            d2 += a2 - dy;
        } else {
            x++;
            dx += 2 * b2;
            d2 += dx - dy + a2;
        }
    }
    rows((int32_t)x, 0);
    TeloEndPortPen(&pen);
}

// A line callback that gathers connected lines into a polygon. Only the first line's start is
// stored; later starts are taken to equal the previous end. It returns true even when memory runs
// out, so the caller regards the line as handled.
Boolean TeloCollectPolyPoint(void *polygon, const float *line, const float *, const Pattern *, int16_t,
                             const float *)
{
    PolyHandle poly = (PolyHandle)polygon;
    if (!poly || !*poly)
        return true;
    Point end = {RoundHalfAway(line[3]), RoundHalfAway(line[2])};
    Size size = GetTailleHandle((Handle)poly);
    if ((*poly)->polySize <= kTeloPolyHeader || size <= kTeloPolyHeader) {
        Point start = {RoundHalfAway(line[1]), RoundHalfAway(line[0])};
        RetailleHandle((Handle)poly, kTeloPolyHeader + sizeof start);
        if (MemError() != noErr)
            return true;
        (*poly)->polySize = kTeloPolyHeader + sizeof start;
        (*poly)->polyBBox = {start.v, start.h, start.v, start.h};
        memcpy((uint8_t *)*poly + kTeloPolyHeader, &start, sizeof start);
    }
    Rect &box = (*poly)->polyBBox;
    if (end.h < box.left)
        box.left = end.h;
    if (end.h > box.right)
        box.right = end.h;
    if (end.v < box.top)
        box.top = end.v;
    if (end.v > box.bottom)
        box.bottom = end.v;
    uint16_t used = (*poly)->polySize;
    // The append may move the block, so box must not be used after it.
    if (PtrAndHandMem(&end, (Handle)poly, sizeof end) != noErr)
        return true;
    (*poly)->polySize = (uint16_t)(used + sizeof end);
    return true;
}

void TransfereAntialias(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    // The area is marked dirty even when the depth test below prevents the fill.
    TeloAddDirtyRect(left, top, right, bottom);
    Rect bounds;
    uint32_t rowBytes;
    uint16_t depth;
    uint8_t *base = (uint8_t *)TeloGetInfoOffscreen(port, &bounds, &rowBytes, &depth);
    if (!base || depth != 8)
        return;
    RGBColor black = {0, 0, 0};
    uint8_t index = (uint8_t)Color2Index(&black);
    // Coordinates count from the offscreen's first pixel; bounds supplies only the width and
    // height.
    int32_t l = left > 0 ? left : 0, t = top > 0 ? top : 0;
    int32_t w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
    int32_t rr = right < w ? right : w, bb = bottom < h ? bottom : h;
    for (int32_t y = t; y < bb; y++)
        if (rr > l)
            memset(base + (size_t)y * rowBytes + l, index, (size_t)(rr - l));
}

} // extern "C"
