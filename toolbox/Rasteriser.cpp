// Geometry of the integer rasteriser. Coordinates are 16-bit; sums are
// taken in 32 bits and clamped so that extreme pens and shapes give clipped
// runs, never wrapped ones.
#include "Rasteriser.h"

#include <math.h>
#include <stdlib.h>

static inline int16_t Clamp16(int32_t v)
{
    return (int16_t)(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

static void Run(TeloRasterPen *pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (x2 < x1 || y2 < y1 || !pen->run)
        return;
    pen->run(pen->ctx, Clamp16(x1), Clamp16(y1), Clamp16(x2), Clamp16(y2));
}

static void SetLoc(TeloRasterPen *pen, int32_t h, int32_t v)
{
    pen->loc.h = Clamp16(h);
    pen->loc.v = Clamp16(v);
}

// A horizontal run whose height is raised by extra rows.
static void LineHTall(TeloRasterPen *pen, int32_t x1, int32_t y, int32_t x2, int32_t extra)
{
    SetLoc(pen, x2, y);
    int32_t lo = x1 < x2 ? x1 : x2, hi = x1 < x2 ? x2 : x1;
    Run(pen, lo, y, hi + pen->pw - 1, y + pen->ph - 1 + extra);
}

// Half-width of the ellipse's row at distance y from the centre row; rows
// are measured to half a pixel beyond b so that the top and bottom rows
// are runs rather than single points.
static int32_t OvalExtent(int32_t a, int32_t b, int32_t y)
{
    double k = (double)y / ((double)b + 0.5);
    double e = 1.0 - k * k;
    return (int32_t)floor(a * sqrt(e > 0 ? e : 0) + 0.5);
}

struct OvalFrame {
    int32_t a, b;     // semi-axes in pixels
    int32_t cxl, cxr; // centre columns of the left and right halves
    int32_t cyt, cyb; // centre rows of the upper and lower halves
};

// The ellipse whose outline passes through columns left and right and
// rows top and bottom (all inclusive); false when a semi-axis is below 1.
static bool OvalGeometry(int32_t left, int32_t top, int32_t right, int32_t bottom, OvalFrame *o)
{
    o->a = (right - left) / 2;
    o->b = (bottom - top) / 2;
    if (o->a < 1 || o->b < 1)
        return false;
    o->cxl = left + o->a;
    o->cxr = right - o->a;
    o->cyt = top + o->b;
    o->cyb = bottom - o->b;
    return true;
}

extern "C" {

void TeloRasterFrameOval(TeloRasterPen *pen, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    OvalFrame o;
    if (!OvalGeometry(left, top, (int32_t)right - pen->pw, (int32_t)bottom - pen->ph, &o))
        return;
    for (int32_t y = o.b; y >= 0; y--) {
        int32_t outer = OvalExtent(o.a, o.b, y);
        int32_t inner = y == o.b ? 0 : OvalExtent(o.a, o.b, y + 1) + 1;
        if (inner > outer)
            inner = outer;
        // Each run joins this row to the one nearer the top or bottom.
        LineHTall(pen, o.cxl - outer, o.cyt - y, o.cxl - inner, 0);
        LineHTall(pen, o.cxr + inner, o.cyt - y, o.cxr + outer, 0);
        LineHTall(pen, o.cxl - outer, o.cyb + y, o.cxl - inner, 0);
        LineHTall(pen, o.cxr + inner, o.cyb + y, o.cxr + outer, 0);
    }
}

void TeloRasterPaintOval(TeloRasterPen *pen, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    if (right <= left || bottom <= top)
        return;
    if (right - left < 2 && bottom - top < 2) {
        LineHTall(pen, left, top, left, 0);
        return;
    }
    OvalFrame o;
    if (!OvalGeometry(left, top, (int32_t)right - 1, (int32_t)bottom - 1, &o))
        return;
    for (int32_t y = o.b; y >= 0; y--) {
        int32_t e = OvalExtent(o.a, o.b, y);
        LineHTall(pen, o.cxl - e, o.cyt - y, o.cxr + e, 0);
        if (o.cyb + y != o.cyt - y)
            LineHTall(pen, o.cxl - e, o.cyb + y, o.cxr + e, 0);
    }
}

void TeloRasterLineH(TeloRasterPen *pen, int16_t x1, int16_t y, int16_t x2)
{
    LineHTall(pen, x1, y, x2, 0);
}

void TeloRasterLineV(TeloRasterPen *pen, int16_t x, int16_t y1, int16_t y2)
{
    if (!pen->buildingRgn) {
        int32_t lo = y1 < y2 ? y1 : y2, hi = y1 < y2 ? y2 : y1;
        Run(pen, x, lo, x + pen->pw - 1, hi + pen->ph - 1);
    }
    SetLoc(pen, x, y2);
}

void TeloRasterLineAbs(TeloRasterPen *pen, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    if (y1 == y2) {
        TeloRasterLineH(pen, x1, y1, x2);
        return;
    }
    if (x1 == x2) {
        if (!pen->buildingRgn)
            LineHTall(pen, x2, y1 < y2 ? y1 : y2, x2, abs(y2 - y1));
        SetLoc(pen, x2, y2);
        return;
    }
    int32_t xa = x1, ya = y1, xb = x2, yb = y2;
    if (ya > yb) {
        xa = x2, ya = y2, xb = x1, yb = y1;
    }
    int32_t dx = xb - xa, dy = yb - ya; // dy > 0
    if (abs(dx) <= dy && !pen->buildingRgn) {
        // Steep: one vertical run per column.
        int32_t steps = abs(dx), dir = dx > 0 ? 1 : -1;
        int64_t inc = (int64_t)dy * 32768 / steps;
        int64_t acc = (int64_t)ya * 32768 + kTeloLineRound;
        int32_t row = ya, x = xa;
        for (int32_t i = 0; i <= steps; i++, x += dir) {
            acc += inc;
            int32_t next = (int32_t)(acc >> kTeloLineFracBits);
            if (next > yb)
                next = yb;
            int32_t last = next > row ? next - 1 : row;
            LineHTall(pen, x, row, x, last - row);
            row = next;
        }
    } else {
        // Flat: one horizontal run per row.
        int64_t inc = (int64_t)dx * 32768 / dy;
        int64_t acc = (int64_t)xa * 32768 + kTeloLineRound;
        int32_t col = xa;
        for (int32_t y = ya; y <= yb; y++) {
            acc += inc;
            int32_t next = (int32_t)(acc >> kTeloLineFracBits);
            if (dx > 0 ? next > xb : next < xb)
                next = xb;
            int32_t end = col;
            if (next > col)
                end = next - 1;
            else if (next < col)
                end = next + 1;
            LineHTall(pen, col, y, end, 0);
            col = next;
        }
    }
    SetLoc(pen, x2, y2);
}

void TeloRasterRectangle(TeloRasterPen *pen, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    int32_t l = left < right ? left : right, r = left < right ? right : left;
    int32_t t = top < bottom ? top : bottom, b = top < bottom ? bottom : top;
    int32_t xr = r - pen->pw, yb = b - pen->ph;
    LineHTall(pen, l, t, xr, 0);
    LineHTall(pen, l, yb, xr, 0);
    if (yb > t + 1 && !pen->buildingRgn) {
        int32_t lo = t < yb ? t : yb, hi = t < yb ? yb : t;
        LineHTall(pen, l, lo, l, hi - lo);
        LineHTall(pen, xr, lo, xr, hi - lo);
    }
    SetLoc(pen, xr, yb);
}

void TeloRasterBar(TeloRasterPen *pen, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    if (right <= left || bottom <= top)
        return;
    int32_t last = right - 1;
    int32_t lo = left < last ? left : last, hi = left < last ? last : left;
    SetLoc(pen, last, top);
    Run(pen, lo, top, hi + pen->pw - 1, bottom - 1);
}

} // extern "C"
