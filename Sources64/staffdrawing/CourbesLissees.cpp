// Smooth curves through points. The outline is built from the bisectors of
// each point's neighbours, smoothed by the graphics library, then either
// painted as one Bezier path or flattened into a polyline that is walked in
// equal steps (dots, dashes, waves or plain segments).
#include "CourbesLissees.h"

#include "Memory.h"
#include "Shapes.h"
#include "SystemServices.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

// Draws a curve through a few points as a filled shape or as marks set at equal steps. The entry
// routines put the wanted mode in ModeCourbe and call TraceCourbeLissee, which reads it; the style
// and test routines then restore the filled mode, so a later direct call draws filled.
// ContourCourbeLissee supplies the smoothed outline in both cases. The filled mode paints it whole
// when Bezier drawing is available; otherwise AplatitSegmentBezier collects points in a handle and
// ParcourtPolyligne walks them. The caller of ContourCourbeLissee must dispose of the block it
// returns.
enum {
    // Halving stops at this depth whatever the shape, so one cubic yields at most 2^7 = 128
    // pieces.
    kProfondeurMaxAplatissement = 7,
    kPasOndulation = 32
};

static const OSType kTagContour = TELO_FOURCC('b', 'z', 'p', 't');
static const OSType kTagPolyligne = TELO_FOURCC('b', 'z', 'f', 'l');

static const float kTensionPoints = 6.0f;
static const float kPasSinus = 0.19625f;  // 32 steps make one period
static const float kDemiPixelMin = 0.5f;  // smallest pen and step unit

// The mode the entry routines hand to TraceCourbeLissee.
static int16_t ModeCourbe = kModeCourbePleine;

void TraceSegmentCourbe(Boolean lisse, int32_t, float x1, float y1, float x2, float y2, float largeur,
                        float hauteur)
{
    if (lisse) {
        FPenSize(largeur, hauteur);
        FMoveTo(x1, y1);
        FLineTo(x2, y2);
        return;
    }
    // Truncation can bring a thin pen to 0, so it is raised to 1: a width of 0.5 draws as 1, and
    // 2.7 as 2.
    const int16_t l = (int16_t)largeur, h = (int16_t)hauteur;
    PenSize(l < 1 ? 1 : l, h < 1 ? 1 : h);
    _MoveTo((int16_t)x1, (int16_t)y1);
    _LineTo((int16_t)x2, (int16_t)y2);
}

// The outline runs forward along one side in records 0 to n - 1, then back along the other in n to
// 2n - 1, which makes a closed shape. The returned block belongs to the caller.
BzPoint *ContourCourbeLissee(const PointCourbeLissee *points, int32_t n, Boolean deuxCotes, int32_t *nb,
                             float tension)
{
    if (nb)
        *nb = 0;
    if (!points || n < 2)
        return nullptr;
    BzPoint *contour = (BzPoint *)NewPtrMemClear((Size)(2 * n) * (Size)sizeof(BzPoint), kTagContour);
    if (!contour)
        return nullptr;
    // A missing neighbour at an end is the inner one, which turns the
    // bisector into the perpendicular there.
    auto voisins = [&](int32_t i, const PointCourbeLissee **a, const PointCourbeLissee **b) {
        *a = &points[i > 0 ? i - 1 : 1];
        *b = &points[i < n - 1 ? i + 1 : n - 2];
    };
    for (int32_t i = 0; i < n; i++) {
        const PointCourbeLissee *a, *b, *p = &points[i];
        voisins(i, &a, &b);
        float nx, ny;
        if (i == 0)
            BzGetMedianeGauche(&nx, &ny, a->x, a->y, p->x, p->y, b->x, b->y);
        else
            BzGetMedianeDroite(&nx, &ny, a->x, a->y, p->x, p->y, b->x, b->y);
        // The offset is applied on one side here and on the other in the second pass: a thickness
        // of 40 moves the edge by 2, for a full width of 4.
        const float e = 0.05f * p->epaisseur;
        contour[i].x = p->x + nx * e;
        contour[i].y = p->y + ny * e;
    }
    for (int32_t j = n - 1; j >= 0; j--) {
        const PointCourbeLissee *a, *b, *p = &points[j];
        voisins(j, &a, &b);
        float nx, ny;
        // Swapping the neighbours selects the opposite side at inner points, but at an end both
        // neighbours are the same point and the swap changes nothing. Using the left call here and
        // the right one in the first pass keeps the two edges apart; the first point does the
        // reverse.
        if (j == n - 1)
            BzGetMedianeGauche(&nx, &ny, b->x, b->y, p->x, p->y, a->x, a->y);
        else
            BzGetMedianeDroite(&nx, &ny, b->x, b->y, p->x, p->y, a->x, a->y);
        const float e = 0.05f * p->epaisseur;
        // The second side is stored backwards so that it continues where the first ends: with n =
        // 4, j = 3 goes to record 4 and j = 0 to record 7.
        BzPoint &r = contour[n + (n - 1 - j)];
        r.x = p->x + nx * e;
        r.y = p->y + ny * e;
    }
    // Smoothing runs on the closed outline even when one side is wanted; the count then simply
    // hides the second half of the block.
    BzSmoothPolygon(contour, 2 * n, true, tension);
    if (nb)
        *nb = deuxCotes ? 2 * n : n;
    return contour;
}

// Squared distance of c to the line through a and b; axis-parallel chords
// use the plain coordinate difference.
static float DistanceCorde2(const FPoint &a, const FPoint &b, const FPoint &c)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    // Testing dy first also covers a chord of zero length, which would otherwise divide by zero
    // below.
    if (dy == 0)
        return (c.y - a.y) * (c.y - a.y);
    if (dx == 0)
        return (c.x - a.x) * (c.x - a.x);
    // The cross product is the distance times the chord's length. For a = (0,0), b = (3,4) and c =
    // (0,5) it is 15, and 225 / 25 gives a squared distance of 9.
    const float croix = dx * (c.y - a.y) - dy * (c.x - a.x);
    return croix * croix / (dx * dx + dy * dy);
}

static FPoint Milieu(const FPoint &a, const FPoint &b) { return FPoint{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}; }

void AplatitSegmentBezier(Handle h, const FPoint *debut, const FPoint *controle1, const FPoint *controle2,
                          const FPoint *fin, int32_t profondeur)
{
    if (!h || !debut || !controle1 || !controle2 || !fin)
        return;
    const float dx = fin->x - debut->x, dy = fin->y - debut->y;
    // Limits are squared lengths. A piece is kept whole at full depth, when its chord is under 2
    // long, or when the first control point lies within 2 of the chord and the second within about
    // 0.22.
    const Boolean plat = profondeur >= kProfondeurMaxAplatissement || dx * dx + dy * dy < 4.0f ||
                         (DistanceCorde2(*debut, *fin, *controle1) < 4.0f &&
                          DistanceCorde2(*debut, *fin, *controle2) < 0.05f);
    if (plat) {
        // The end point is left out because the next piece begins with it; writing it here would
        // double each joint. The caller must append the very last one.
        const float xy[6] = {debut->x, debut->y, controle1->x, controle1->y, controle2->x, controle2->y};
        TeloAppendPtrToHandle(xy, h, sizeof xy);
        return;
    }
    // Repeated midpoints split the cubic at its middle into two cubics that meet at m. The first
    // half is handled first, so the points land in the handle in curve order.
    const FPoint ab = Milieu(*debut, *controle1), bc = Milieu(*controle1, *controle2),
                 cd = Milieu(*controle2, *fin);
    const FPoint abc = Milieu(ab, bc), bcd = Milieu(bc, cd);
    const FPoint m = Milieu(abc, bcd);
    AplatitSegmentBezier(h, debut, &ab, &abc, &m, profondeur + 1);
    AplatitSegmentBezier(h, &m, &bcd, &cd, fin, profondeur + 1);
}

// The point at distance s along a polyline of n points with cumulated
// lengths cumul (cumul[0] = 0).
static FPoint PointADistance(const FPoint *p, const float *cumul, int32_t n, float s, int32_t *segment)
{
    // The search resumes from the segment of the previous call, so distances must not decrease
    // from one call to the next. At least two points are needed.
    int32_t i = *segment;
    while (i < n - 2 && cumul[i + 1] < s)
        i++;
    *segment = i;
    const float l = cumul[i + 1] - cumul[i];
    // Repeated points make a segment of zero length, which answers its start. With lengths 0, 10,
    // 30 and s = 15, segment 1 is a quarter travelled.
    const float t = l > 0 ? (s - cumul[i]) / l : 0.0f;
    const float u = t < 0 ? 0 : t > 1 ? 1 : t;
    return FPoint{p[i].x + (p[i + 1].x - p[i].x) * u, p[i].y + (p[i + 1].y - p[i].y) * u};
}

static void TraceOndulation(Boolean lisse, const FPoint &p, const FPoint &q, float d)
{
    // The direction from p to q is made a unit vector and turned by a right angle, so the sine
    // swings across the line with an amplitude of 2d.
    float nx = q.x - p.x, ny = q.y - p.y;
    BzNormalise(&nx, &ny);
    BzRotateClockwise(&nx, &ny);
    FPoint avant = p;
    for (int32_t j = 0; j <= kPasOndulation; j++) {
        const float x = (float)j * kPasSinus;
        const float f = x / (2.0f * (float)M_PI), a = sinf(x) * 2.0f * d;
        const FPoint r = {p.x + f * (q.x - p.x) + a * nx, p.y + f * (q.y - p.y) + a * ny};
        TraceSegmentCourbe(lisse, 0, avant.x, avant.y, r.x, r.y, d, d);
        avant = r;
    }
}

// Walks the polyline in k + 1 samples of step s and draws the mode's marks.
static void ParcourtPolyligne(const FPoint *p, int32_t n, int16_t mode, float d, Boolean lisse)
{
    float *cumul = (float *)NewPtrMem((Size)n * (Size)sizeof(float), kTagPolyligne);
    if (!cumul)
        return;
    cumul[0] = 0;
    for (int32_t i = 1; i < n; i++)
        cumul[i] = cumul[i - 1] + BzLength(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y);
    const float L = cumul[n - 1];
    const float periode = (mode == kModeCourbeOndulee ? 8.0f : 4.0f) * d;
    // The length is cut into a whole number of marks near the wanted period. With L = 20 and d =
    // 0.5, dashes have a period of 2, giving 10 steps, raised to 11.
    int32_t k = (int32_t)lroundf(L / periode);
    // An odd step count starts and ends a dashed curve with a dash.
    if (mode == kModeCourbeTirets && k % 2 == 0)
        k++;
    // The small addition avoids dividing by zero when a short curve rounds to no steps, and keeps
    // the last sample just before the end: 11 steps of 20 / 11.01 reach 19.98.
    const float pas = L / ((float)k + 0.01f);
    int32_t segment = 0;
    FPoint precedent = p[0];
    for (int32_t j = 0; j <= k; j++) {
        const FPoint q = PointADistance(p, cumul, n, (float)j * pas, &segment);
        switch (mode) {
        case kModeCourbePointillee: {
            FRect disque;
            FSetRect(&disque, q.x - d, q.y - d, q.x + d, q.y + d);
            FPaintOval(&disque);
            break;
        }
        case kModeCourbeTirets:
            // Odd samples close a dash begun at the even one before. With k = 3 there are dashes
            // from 0 to 1 and from 2 to 3.
            if (j % 2 == 1)
                TraceSegmentCourbe(lisse, 0, precedent.x, precedent.y, q.x, q.y, d, d);
            break;
        case kModeCourbeOndulee:
            if (j > 0)
                TraceOndulation(lisse, precedent, q, d);
            break;
        // Serves the plain line mode, and the filled mode when Bezier drawing is unavailable.
        default:
            if (j > 0)
                TraceSegmentCourbe(lisse, 0, precedent.x, precedent.y, q.x, q.y, d, d);
            break;
        }
        precedent = q;
    }
    DisposePtrMem((Ptr)cumul);
}

void TraceCourbeLissee(const PointCourbeLissee *points, int32_t n, int32_t, Boolean lisse, float tension)
{
    if (!points || n < 2)
        return;
    float m = 0;
    for (int32_t i = 0; i < n; i++)
        if (points[i].epaisseur > m)
            m = points[i].epaisseur;
    // Without thickness there is nothing to draw, and no step to walk by.
    if (!(m > 0))
        return;
    const int16_t mode = ModeCourbe;
    if (mode == kModeCourbePleine && TeloCanDrawBezier()) {
        int32_t nb = 0;
        BzPoint *contour = ContourCourbeLissee(points, n, true, &nb, tension);
        if (contour) {
            TeloDrawBezier(contour, nb, 1, 2, 0, 0.0f, 2.0f);
            DisposePtrMem((Ptr)contour);
        }
        return;
    }
    // Below one pixel of pen the period would be 0 and the walk endless.
    float d = (float)(int32_t)m * 0.125f;
    // The pen is an eighth of the largest thickness after truncation: 40.7 gives 5, while 3 gives
    // 0.375 and is raised to 0.5.
    if (d < kDemiPixelMin)
        d = kDemiPixelMin;
    int32_t nb = 0;
    BzPoint *contour = ContourCourbeLissee(points, n, false, &nb, tension);
    if (!contour)
        return;
    Handle ligne = NewHandleMem(0, kTagPolyligne);
    if (ligne) {
        // Each cubic joins two consecutive records through the outgoing control point of the first
        // and the incoming one of the second.
        for (int32_t i = 0; i + 1 < nb; i++) {
            const FPoint a = {contour[i].x, contour[i].y}, c1 = {contour[i].outX, contour[i].outY},
                         c2 = {contour[i + 1].inX, contour[i + 1].inY}, b = {contour[i + 1].x, contour[i + 1].y};
            AplatitSegmentBezier(ligne, &a, &c1, &c2, &b, 0);
        }
        // The flat pieces stop at their last control point: the curve's own
        // end closes the line.
        const float fin[2] = {contour[nb - 1].x, contour[nb - 1].y};
        TeloAppendPtrToHandle(fin, ligne, sizeof fin);
        const int32_t np = (int32_t)(GetTailleHandle(ligne) / (Size)sizeof(FPoint));
        if (np >= 2)
            ParcourtPolyligne((const FPoint *)*ligne, np, mode, d, lisse);
        DisposeHandleMem(ligne);
    }
    DisposePtrMem((Ptr)contour);
}

void TraceCourbeLisseePleine(Boolean lisse, const PointCourbeLissee *points, int32_t n, int32_t ignore,
                             float tension)
{
    ModeCourbe = kModeCourbePleine;
    TraceCourbeLissee(points, n, ignore, lisse, tension);
}

void TraceCourbeLisseeStyle(int16_t style, Boolean lisse, const PointCourbeLissee *points, int32_t n,
                            int16_t tension, int32_t ignore)
{
    // The mode must be in place before the call because TraceCourbeLissee takes no mode argument.
    ModeCourbe = style == kStyleCourbePointillee ? kModeCourbePointillee
                 : style == kStyleCourbeTirets   ? kModeCourbeTirets
                                                 : kModeCourbeOndulee;
    TraceCourbeLissee(points, n, ignore, lisse, (float)tension);
    ModeCourbe = kModeCourbePleine;
}

int32_t TesteCourbeLissee(const PointCourbeLissee *points, int32_t n, float tension, Point *)
{
    ModeCourbe = kModeCourbeLigne;
    TraceCourbeLissee(points, n, 0, false, tension);
    ModeCourbe = kModeCourbePleine;
    return 0;
}

void TraceCourbeLisseePoints(Boolean lisse, int32_t ignore, ...)
{
    PointCourbeLissee points[kNbMaxPointsCourbe];
    memset(points, 0, sizeof points);
    int32_t n = 0;
    va_list args;
    va_start(args, ignore);
    // Reading stops at the end marker or after 16 points, in which case no marker is read.
    // Arguments must be passed as integers: a floating value would travel as a double and be
    // misread by va_arg.
    while (n < kNbMaxPointsCourbe) {
        const int32_t x = va_arg(args, int32_t);
        if (x == kFinPointsCourbe)
            break;
        points[n].x = (float)x;
        points[n].y = (float)va_arg(args, int32_t);
        points[n].epaisseur = (float)va_arg(args, int32_t);
        n++;
    }
    va_end(args);
    ModeCourbe = kModeCourbePleine;
    TraceCourbeLissee(points, n, ignore, lisse, kTensionPoints);
}
