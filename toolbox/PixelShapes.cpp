// Span shapes over the integer rasteriser: quarter arcs of rounded
// corners and filled ovals, one run per row.
#include "PixelShapes.h"

#include "PixelEnginePrivate.h"
#include "QuickDraw.h"
#include "Rasteriser.h"

#include <math.h>

// Rounds the half-width of row y to the nearest pixel; dividing by c + 0.5 keeps the outermost row
// a run: c = 4 gives 2 at y = 4 and 3 at y = 3.
static int32_t CircleExtent(int32_t c, int32_t y)
{
    double k = (double)y / ((double)c + 0.5);
    double e = 1.0 - k * k;
    return (int32_t)floor(c * sqrt(e > 0 ? e : 0) + 0.5);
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
        // Where the extent stops growing, in would pass outer: for radius 4, row 1 has in 5 and
        // outer 4, so the clamp draws column 4 and keeps the outline unbroken.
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

} // extern "C"
