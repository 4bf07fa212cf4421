// Geometry of the integer rasteriser. Coordinates are 16-bit; sums are
// taken in 32 bits and clamped so that extreme pens and shapes give clipped
// runs, never wrapped ones.
#include "Rasteriser.h"

#include "ColorManager.h"
#include "Memory.h"
#include "OffscreenWorlds.h"
#include "PixelEnginePrivate.h"
#include "PixelShapes.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "Shapes.h"
#include "Video.h"

#include <math.h>
#include <stdint.h>
#include <stdlib.h>

#include <vector>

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
// An even width or height gives two centre columns or rows, one for each
// half, so that both halves reach their side.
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

// The columns x the midpoint stepping visits on each row y (0 the centre
// row, b the top) of one quadrant: lo[y] to hi[y].
static void MidpointQuadrant(int64_t a, int64_t b, std::vector<int32_t> &lo, std::vector<int32_t> &hi)
{
    lo.assign((size_t)b + 1, INT32_MAX);
    hi.assign((size_t)b + 1, -1);
    auto visit = [&](int64_t x, int64_t y) {
        x = x < a ? x : a; // the last step may overshoot a flat ellipse's end
        lo[(size_t)y] = lo[(size_t)y] < x ? lo[(size_t)y] : (int32_t)x;
        hi[(size_t)y] = hi[(size_t)y] > x ? hi[(size_t)y] : (int32_t)x;
    };
    int64_t a2 = a * a, b2 = b * b;
    int64_t x = 0, y = b;
    // Region 1, slope below 1: x steps, y follows. Decision values are kept
    // four times larger so that a^2 / 4 stays whole.
    int64_t d = 4 * b2 - 4 * a2 * b + a2;
    visit(x, y);
    while (2 * b2 * x < 2 * a2 * y) {
        if (d > 0) {
            y--;
            d -= 8 * a2 * y;
        }
        x++;
        d += 8 * b2 * x + 4 * b2;
        visit(x, y);
    }
    // Region 2: y steps down to the centre row, x follows.
    d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    while (y > 0) {
        if (d < 0) {
            x++;
            d += 8 * b2 * x;
        }
        y--;
        d += 4 * a2 - 8 * a2 * y;
        visit(x, y);
    }
}

// An edge of a region under construction, between pixel corners: each
// column in [min x, max x) toggles once, on the first row whose pixel
// centre lies below the edge at the column's centre. Columns are half-open
// so that two edges meeting at a corner never both toggle its column, and
// vertical edges toggle nothing.
static void RegionEdge(TeloRasterPen *pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (x1 == x2)
        return;
    if (x1 > x2) {
        int32_t t = x1;
        x1 = x2;
        x2 = t;
        t = y1;
        y1 = y2;
        y2 = t;
    }
    int64_t dx = x2 - x1, dy = y2 - y1;
    auto rowAt = [&](int32_t x) {
        // ceil(y1 + ((x - x1) + 1/2) dy / dx - 1/2)
        int64_t num = (2 * (int64_t)(x - x1) + 1) * dy - dx, den = 2 * dx;
        int64_t q = num / den;
        if (num % den != 0 && num > 0)
            q++;
        return (int32_t)(y1 + q);
    };
    int32_t runStart = x1, runRow = rowAt(x1);
    for (int32_t x = x1 + 1; x <= x2; x++) {
        int32_t row = x < x2 ? rowAt(x) : INT32_MIN;
        if (x < x2 && row == runRow)
            continue;
        Run(pen, runStart, runRow, x - 1, runRow);
        runStart = x;
        runRow = row;
    }
}

extern "C" {

void TeloRasterFrameOval(TeloRasterPen *pen, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    // The pen hangs below and right of the outline, so the outline is
    // fitted into the rectangle less the pen size.
    OvalFrame o;
    if (!OvalGeometry(left, top, (int32_t)right - pen->pw, (int32_t)bottom - pen->ph, &o))
        return;
    std::vector<int32_t> lo, hi;
    MidpointQuadrant(o.a, o.b, lo, hi);
    for (int32_t y = o.b; y >= 0; y--) {
        int32_t rows[2] = {o.cyt - y, o.cyb + y};
        int32_t nRows = rows[0] == rows[1] ? 1 : 2; // one centre row: drawn once
        for (int32_t i = 0; i < nRows; i++) {
            // Halves that meet (the top and bottom rows) make one run, so
            // that no pixel is drawn twice in an inverting mode.
            if (o.cxr + lo[y] <= o.cxl - lo[y] + 1) {
                LineHTall(pen, o.cxl - hi[y], rows[i], o.cxr + hi[y], 0);
            } else {
                LineHTall(pen, o.cxl - hi[y], rows[i], o.cxl - lo[y], 0);
                LineHTall(pen, o.cxr + lo[y], rows[i], o.cxr + hi[y], 0);
            }
        }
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
    if (pen->buildingRgn) {
        RegionEdge(pen, x1, y1, x2, y2);
        SetLoc(pen, x2, y2);
        return;
    }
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

// ---------------------------------------------------------------------------
// The clipped span fill. The scan state caches the segment list of the clip
// rows last walked; premLigneSeg (shared with the other walkers of the clip)
// set to kNoRows by anyone means the cache holds nothing.

enum {
    kNoRows = 32766
};

static int16_t *sSegList = nullptr; // kTeloSeglistCapacity positions
static int16_t sDerLigneSeg = kNoRows;
static int32_t sPosRgnClip = 0; // index of the next unread row position

static const int16_t *ClipRows(void)
{
    return (const int16_t *)((const char *)*TeloRgnClip + sizeof(Region));
}

static void Slot1(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const GrafPort *port)
{
    TeloVideoRectProc fill = (TeloVideoRectProc)video[1];
    if (fill)
        fill((int16_t)x1, (int16_t)y1, (int16_t)x2, (int16_t)y2, (int16_t)(y1 + port->portBits.bounds.top),
             port->portBits.bounds.left);
}

// Brings the cached list to the band holding row y, restarting from the
// first row when the cache is empty or already past y.
static bool SeekRow(int32_t y)
{
    if (!sSegList) {
        sSegList = (int16_t *)NewPtrMem(kTeloSeglistBytes, TELO_FOURCC('a', 'r', 'g', 'c'));
        if (!sSegList)
            return false;
        premLigneSeg = kNoRows;
    }
    const int16_t *rows = ClipRows();
    if (premLigneSeg == kNoRows || y < premLigneSeg) {
        sSegList[0] = kTeloSegEnd;
        sPosRgnClip = 0;
    }
    const int16_t *next = telo_complete_seglist(sSegList, (int16_t)y, rows + sPosRgnClip);
    sPosRgnClip = (int32_t)(next - rows);
    premLigneSeg = (int16_t)y;
    sDerLigneSeg = *next;
    return true;
}

static void SpanFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    if (TeloIsRecalculeRgnClip)
        TeloRecalculeRgnClipPort(port);
    if (!TeloRgnClip || !*TeloRgnClip)
        return;
    Rect box = (*TeloRgnClip)->rgnBBox;
    if (x1 < box.left)
        x1 = box.left;
    if (y1 < box.top)
        y1 = box.top;
    if (x2 > box.right - 1)
        x2 = box.right - 1;
    if (y2 > box.bottom - 1)
        y2 = box.bottom - 1;
    if (x1 > x2 || y1 > y2)
        return;
    if ((*TeloRgnClip)->rgnSize <= kTeloRgnRectSize) {
        premLigneSeg = kNoRows; // the row cache does not describe a rectangle
        Slot1(x1, y1, x2, y2, port);
        return;
    }
    // The whole rectangle inside one cached band and its first segment.
    if (sSegList && premLigneSeg != kNoRows && premLigneSeg <= y1 && y2 < sDerLigneSeg &&
        sSegList[0] != kTeloSegEnd && sSegList[0] <= x1 && x2 < sSegList[1]) {
        Slot1(x1, y1, x2, y2, port);
        return;
    }
    int32_t y = y1;
    if (!SeekRow(y))
        return;
    for (;;) {
        int32_t bandEnd = sDerLigneSeg - 1 < y2 ? sDerLigneSeg - 1 : y2;
        for (const int16_t *seg = sSegList; seg[0] != kTeloSegEnd && seg[1] != kTeloSegEnd; seg += 2) {
            int32_t a = seg[0], b = seg[1] - 1;
            if (a > x2 || b < x1)
                continue;
            Slot1(a > x1 ? a : x1, y, b < x2 ? b : x2, bandEnd, port);
        }
        if (bandEnd >= y2 || sDerLigneSeg == kTeloSegEnd)
            return;
        y = sDerLigneSeg;
        if (!SeekRow(y))
            return;
    }
}

// Runs of the port pen arrive in local coordinates.
static void PortRun(void *, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    GrafPort *port = qd.thePort;
    // A pixel-pattern pen tiles its pattern, unless the mode asks for the
    // plain pattern with the foreground (bit 1).
    if (port->pnPixPat && !(port->pnMode & 2) && !port->rgnUnderConstruction) {
        Rect r = {y1, x1, (int16_t)(y2 + 1), (int16_t)(x2 + 1)};
        TeloPaintRectPixPat(&r, (PixPatHandle)port->pnPixPat);
        return;
    }
    int32_t dh = port->portBits.bounds.left, dv = port->portBits.bounds.top;
    SpanFill(x1 - dh, y1 - dv, x2 - dh, y2 - dv);
}

static void DropPenPixPat(GrafPort *port)
{
    if (port->pnPixPat) {
        DisposePixPat(port->pnPixPat);
        port->pnPixPat = nullptr;
    }
}

// Runs a geometry call with the current port's pen and keeps where it ends.
template <typename Draw> static void WithPortPen(Draw draw)
{
    TeloRasterPen pen;
    if (!TeloBeginPortPen(&pen))
        return;
    draw(&pen);
    TeloEndPortPen(&pen);
}

extern "C" {

Boolean TeloBeginPortPen(TeloRasterPen *pen)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return false;
    pen->loc = port->pnLoc;
    pen->pw = port->pnSize.h;
    pen->ph = port->pnSize.v;
    pen->buildingRgn = port->rgnUnderConstruction != nullptr;
    pen->run = PortRun;
    pen->ctx = nullptr;
    return true;
}

void TeloEndPortPen(const TeloRasterPen *pen)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    port->pnLoc = pen->loc;
    port->fPnLocH = pen->loc.h;
    port->fPnLocV = pen->loc.v;
}

void configure_penstate(int16_t verb)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    Handle picSave = port->picSave;
    port->picSave = nullptr; // pen changes made here are not recorded
    port->pnSize.h = port->pnSize.v = 1;
    port->fPnSizeH = port->fPnSizeV = 1.0f;
    switch (verb) {
    case kTeloVerbFill:
        port->pnPat = port->fillPat;
        DropPenPixPat(port);
        port->pnMode = kTeloPatCopy;
        break;
    case kTeloVerbErase:
        port->pnPat = port->bkPat;
        DropPenPixPat(port);
        if (port->bkPixPat)
            port->pnPixPat = (Handle)TeloDuplicatePixPat((PixPatHandle)port->bkPixPat);
        port->pnMode = kTeloPatCopy;
        break;
    case kTeloVerbSolid:
        port->pnPat = qd.black;
        DropPenPixPat(port);
        port->pnMode = kTeloPatCopy;
        break;
    case kTeloVerbText:
        port->pnPat = qd.black;
        DropPenPixPat(port);
        port->pnMode = (int16_t)port->txMode;
        break;
    case kTeloVerbInvert:
        DropPenPixPat(port);
        if (HiliteMode & kTeloHiliteBit) {
            port->pnMode = kTeloPatXor;
            port->pnPat = qd.black;
            ForeColor(kTeloBlackColor);
        } else {
            HiliteMode |= kTeloHiliteBit;
            port->pnMode = kTeloModeHilite | kTeloPatXor;
        }
        break;
    case kTeloVerbPaint:
        break;
    case kTeloVerbHilite:
        DropPenPixPat(port);
        port->pnMode = kTeloModeHilite | kTeloPatXor;
        break;
    default:
        port->pnMode = kTeloPatCopy;
        break;
    }
    patChanged = 1;
    port->picSave = picSave;
}

void LineH(int16_t x1, int16_t y, int16_t x2)
{
    WithPortPen([&](TeloRasterPen *pen) { TeloRasterLineH(pen, x1, y, x2); });
}

void LineV(int16_t x, int16_t y1, int16_t y2)
{
    WithPortPen([&](TeloRasterPen *pen) { TeloRasterLineV(pen, x, y1, y2); });
}

void LineAbs(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    WithPortPen([&](TeloRasterPen *pen) { TeloRasterLineAbs(pen, x1, y1, x2, y2); });
}

void RemplitRectClip(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    SpanFill(x1, y1, x2, y2);
}

void telo_Rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    WithPortPen([&](TeloRasterPen *pen) { TeloRasterRectangle(pen, left, top, right, bottom); });
}

void telo_Bar(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    WithPortPen([&](TeloRasterPen *pen) { TeloRasterBar(pen, left, top, right, bottom); });
}

void telo_EraseBar(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    Handle picSave = port->picSave;
    port->picSave = nullptr;
    TeloPenAndColorState state;
    TeloGetPenAndColorState(&state);
    configure_penstate(kTeloVerbErase);
    if (right > left && bottom > top) {
        TeloRasterPen pen;
        TeloBeginPortPen(&pen);
        TeloRasterBar(&pen, left, top, right, bottom);
    }
    TeloSetPenAndColorState(&state);
    port->picSave = picSave;
}

void telo_RoundRectplein(const Rect *r, int16_t ovalWidth, int16_t ovalHeight)
{
    RgnHandle rgn = TeloRoundRectRgn(r, ovalWidth, ovalHeight);
    if (rgn)
        TeloPaintRgnSpans(rgn);
    DisposeRgn(rgn);
}

void GetCPixel(int16_t h, int16_t v, RGBColor *c)
{
    c->red = c->green = c->blue = 0xFFFF;
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    if (TeloIsRecalculeRgnClip)
        TeloRecalculeRgnClipPort(port);
    if (!TeloRgnClip || !*TeloRgnClip || !video[2])
        return;
    int32_t x = h - port->portBits.bounds.left, y = v - port->portBits.bounds.top;
    const Rect &box = (*TeloRgnClip)->rgnBBox;
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom)
        return;
    ((TeloVideoGetPixelProc)video[2])((int16_t)x, (int16_t)y, c);
}

void SetCPixel(int16_t, int16_t, const RGBColor *)
{
}

} // extern "C"
