// Polygons recorded from the lines drawn between OpenPoly and ClosePoly,
// drawn with the five verbs, and the dimmed rectangle. One recording at a
// time, process-wide. Main thread only.
#pragma once

#include "QuickDraw.h"

// A polygon handle ('Aqd1', host order) holds this header then the points.
struct Polygon {
    uint16_t polySize; // 10 + 4 x points
    Rect polyBBox;
    Point polyPoints[1];
};
static_assert(offsetof(Polygon, polyPoints) == 10, "polygon header is 10 bytes");
typedef Polygon *PolyPtr;
typedef PolyPtr *PolyHandle;

enum {
    kTeloPolyHeader = 10,
    kTeloPolyEmptyTopLeft = 32000,
    kTeloPolyEmptyBottomRight = -32000
};

extern "C" {

extern PolyHandle polyAct; // the polygon being recorded, or null

PolyHandle OpenPoly(void);
void ClosePoly(void);
void KillPoly(PolyHandle poly);
void OffsetPoly(PolyHandle poly, int16_t dh, int16_t dv);
int32_t telo_nb_point_poly(PolyHandle poly);
void telo_ajoute_ligne_poly(Point pt);
void FramePoly(PolyHandle poly);
void PaintPoly(PolyHandle poly);
void ErasePoly(PolyHandle poly);
void InvertPoly(PolyHandle poly);
void FillPoly(PolyHandle poly, const Pattern *pat);
void BicRect(const Rect *r);

// Fills the polygon's interior (even-odd, sampled at pixel centres) with
// runs of the current pen.
void TeloPaintPolySpans(PolyHandle poly);

} // extern "C"
