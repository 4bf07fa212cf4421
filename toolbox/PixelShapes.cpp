// Span shapes over the integer rasteriser. Arcs keep the oval's pixels
// whose direction from the centre, measured against the oval's own
// proportions, falls inside the angle range.
#include "PixelShapes.h"

#include "PixelEnginePrivate.h"
#include "QuickDraw.h"
#include "Rasteriser.h"

#include <math.h>

static int32_t CircleExtent(int32_t c, int32_t y)
{
    double k = (double)y / ((double)c + 0.5);
    double e = 1.0 - k * k;
    return (int32_t)floor(c * sqrt(e > 0 ? e : 0) + 0.5);
}

struct ArcFilter {
    TeloRasterPen *inner;
    double cx, cy, rx, ry;
    double start, span; // degrees, span >= 0
};

static bool InArc(const ArcFilter *f, int32_t x, int32_t y)
{
    if (f->span >= 360.0)
        return true;
    double dx = (x + 0.5 - f->cx) / f->rx, dy = (y + 0.5 - f->cy) / f->ry;
    double a = atan2(dx, -dy) * 180.0 / M_PI;
    double rel = fmod(a - f->start, 360.0);
    if (rel < 0)
        rel += 360.0;
    return rel <= f->span;
}

static void ArcRun(void *ctx, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    ArcFilter *f = (ArcFilter *)ctx;
    for (int32_t y = y1; y <= y2; y++) {
        int32_t runStart = -1;
        for (int32_t x = x1; x <= x2 + 1; x++) {
            bool in = x <= x2 && InArc(f, x, y);
            if (in && runStart < 0)
                runStart = x;
            if (!in && runStart >= 0) {
                f->inner->run(f->inner->ctx, (int16_t)runStart, (int16_t)y, (int16_t)(x - 1), (int16_t)y);
                runStart = -1;
            }
        }
    }
}

extern "C" {

void TeloFrameQuarterArc(int16_t quadrant, int16_t h, int16_t v, int16_t radius)
{
    TeloRasterPen pen;
    if (!TeloBeginPortPen(&pen) || radius < 0)
        return;
    int32_t sx = (quadrant & 1) ? 1 : -1, sy = (quadrant & 2) ? 1 : -1;
    for (int32_t y = radius; y >= 0; y--) {
        int32_t outer = CircleExtent(radius, y);
        int32_t in = y == radius ? 0 : CircleExtent(radius, y + 1) + 1;
        if (in > outer)
            in = outer;
        TeloRasterLineH(&pen, (int16_t)(h + sx * in), (int16_t)(v + sy * y), (int16_t)(h + sx * outer));
    }
    TeloEndPortPen(&pen);
}

void TeloPaintOvalSpans(const Rect *r)
{
    TeloRasterPen pen;
    if (!TeloBeginPortPen(&pen))
        return;
    TeloRasterPaintOval(&pen, r->left, r->top, r->right, r->bottom);
    TeloEndPortPen(&pen);
}

void TeloArcSpans(const Rect *r, int16_t startAngle, int16_t arcAngle, Boolean filled)
{
    TeloRasterPen pen;
    if (!TeloBeginPortPen(&pen) || r->right <= r->left || r->bottom <= r->top)
        return;
    ArcFilter f;
    f.inner = &pen;
    f.cx = (r->left + r->right) / 2.0;
    f.cy = (r->top + r->bottom) / 2.0;
    f.rx = (r->right - r->left) / 2.0;
    f.ry = (r->bottom - r->top) / 2.0;
    f.start = arcAngle < 0 ? startAngle + arcAngle : startAngle;
    f.span = arcAngle < 0 ? -arcAngle : arcAngle;
    TeloRasterPen filtered = pen;
    filtered.run = ArcRun;
    filtered.ctx = &f;
    if (filled)
        TeloRasterPaintOval(&filtered, r->left, r->top, r->right, r->bottom);
    else
        TeloRasterFrameOval(&filtered, r->left, r->top, r->right, r->bottom);
    pen.loc = filtered.loc;
    TeloEndPortPen(&pen);
}

} // extern "C"
