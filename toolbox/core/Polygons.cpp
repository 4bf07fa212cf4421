// Polygons. While one is open the port's own recording is set aside and the
// line calls append their end points; the box is worked out at close. The
// fill samples each row at its pixel centres with the even-odd rule.
#include "Polygons.h"

#include "Memory.h"
#include "Pictures.h"
#include "PixelEnginePrivate.h"
#include "Rasteriser.h"
#include "Shapes.h"
#include "TeloAntiAlaisDraw.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

enum {
    kTagPolygon = TELO_FOURCC('A', 'q', 'd', '1'),
    kPicPolyBase = 112,
    kRecordStateBytes = 80
};

extern "C" {
PolyHandle polyAct = nullptr;
}

static Handle sSavedPicSave = nullptr;
static uint8_t sSavedRecordState[kRecordStateBytes];
static Handle sScratchPic = nullptr;

static void Record(int16_t action, PolyHandle poly)
{
    if (TeloIsRecordingLegacy())
        RecordPictAction(action, *poly, (*poly)->polySize);
}

static int CompareInt(const void *a, const void *b)
{
    int32_t x = *(const int32_t *)a, y = *(const int32_t *)b;
    return x < y ? -1 : x > y;
}

static void PaintPolyOf(void *poly)
{
    if (telo_nb_point_poly((PolyHandle)poly) >= 2)
        TeloPaintPolySpans((PolyHandle)poly);
}

// Fill drawn with a verb's pen, the caller's state restored after.
static void FillWithVerb(PolyHandle poly, int16_t verb)
{
    TeloDrawWithVerbPen(verb, PaintPolyOf, poly);
}

extern "C" {

int32_t telo_nb_point_poly(PolyHandle poly)
{
    if (!poly || !*poly || (*poly)->polySize < kTeloPolyHeader)
        return 0;
    return ((*poly)->polySize - kTeloPolyHeader) / 4;
}

PolyHandle OpenPoly(void)
{
    GrafPort *port = qd.thePort;
    if (!port || polyAct)
        return nullptr; // recordings do not nest
    PolyHandle poly = (PolyHandle)NewHandleMemClear(kTeloPolyHeader, kTagPolygon);
    if (!poly)
        return nullptr;
    (*poly)->polySize = kTeloPolyHeader;
    sSavedPicSave = port->picSave;
    memcpy(sSavedRecordState, port->picRecordState, kRecordStateBytes);
    port->picSave = nullptr;
    memset(port->picRecordState, 0, kRecordStateBytes);
    polyAct = poly;
    Rect frame = {0, 0, 10, 10};
    sScratchPic = OpenPicture(&frame);
    return poly;
}

void telo_ajoute_ligne_poly(Point pt)
{
    if (!polyAct)
        return;
    Size size = GetTailleHandle((Handle)polyAct);
    if (size > 0xFFFF - 4)
        return; // polySize is 16 bits
    RetailleHandle((Handle)polyAct, size + 4);
    if (GetTailleHandle((Handle)polyAct) < size + 4)
        return;
    memcpy((char *)*polyAct + size, &pt, sizeof pt);
    (*polyAct)->polySize = (uint16_t)(size + 4);
}

void ClosePoly(void)
{
    GrafPort *port = qd.thePort;
    if (!polyAct)
        return;
    if (port && port->picSave == sScratchPic) {
        ClosePicture();
        KillPicture(sScratchPic);
    }
    sScratchPic = nullptr;
    PolyPtr p = *polyAct;
    Rect box = {kTeloPolyEmptyTopLeft, kTeloPolyEmptyTopLeft, kTeloPolyEmptyBottomRight, kTeloPolyEmptyBottomRight};
    int32_t n = telo_nb_point_poly(polyAct);
    if (n > 0) {
        int32_t top = 32767, left = 32767, bottom = -32768, right = -32768;
        for (int32_t i = 0; i < n; i++) {
            Point pt;
            memcpy(&pt, &p->polyPoints[i], sizeof pt);
            top = pt.v < top ? pt.v : top;
            left = pt.h < left ? pt.h : left;
            bottom = pt.v > bottom ? pt.v : bottom;
            right = pt.h > right ? pt.h : right;
        }
        box.top = (int16_t)top;
        box.left = (int16_t)left;
        box.bottom = (int16_t)(bottom < 32767 ? bottom + 1 : bottom);
        box.right = (int16_t)(right < 32767 ? right + 1 : right);
    }
    p->polyBBox = box;
    if (port) {
        port->picSave = sSavedPicSave;
        memcpy(port->picRecordState, sSavedRecordState, kRecordStateBytes);
    }
    sSavedPicSave = nullptr;
    polyAct = nullptr;
}

void KillPoly(PolyHandle poly)
{
    if (poly == polyAct)
        return; // still being recorded
    if (poly)
        DisposeHandleMem((Handle)poly);
}

void OffsetPoly(PolyHandle poly, int16_t dh, int16_t dv)
{
    if (!poly || !*poly || (dh == 0 && dv == 0))
        return;
    _OffsetRect(&(*poly)->polyBBox, dh, dv);
    int32_t n = telo_nb_point_poly(poly);
    for (int32_t i = 0; i < n; i++) {
        Point pt;
        memcpy(&pt, &(*poly)->polyPoints[i], sizeof pt);
        pt.h = (int16_t)(uint16_t)((uint16_t)pt.h + (uint16_t)dh);
        pt.v = (int16_t)(uint16_t)((uint16_t)pt.v + (uint16_t)dv);
        memcpy(&(*poly)->polyPoints[i], &pt, sizeof pt);
    }
}

void TeloPaintPolySpans(PolyHandle poly)
{
    int32_t n = telo_nb_point_poly(poly);
    if (n < 2)
        return;
    Point *pts = (Point *)NewPtrMem(n * (Size)sizeof(Point), kTagPolygon);
    int32_t *xs = (int32_t *)NewPtrMem((n + 1) * (Size)sizeof(int32_t), kTagPolygon);
    if (!pts || !xs) {
        DisposePtrMem((Ptr)pts);
        DisposePtrMem((Ptr)xs);
        return;
    }
    memcpy(pts, (*poly)->polyPoints, (size_t)n * sizeof(Point));
    int32_t top = 32767, bottom = -32768;
    for (int32_t i = 0; i < n; i++) {
        top = pts[i].v < top ? pts[i].v : top;
        bottom = pts[i].v > bottom ? pts[i].v : bottom;
    }
    TeloRasterPen pen;
    TeloBeginPortPen(&pen);
    for (int32_t y = top; y < bottom; y++) {
        // Crossings of the row's centre line.
        int32_t count = 0;
        for (int32_t i = 0; i < n; i++) {
            Point a = pts[i], b = pts[(i + 1) % n];
            if ((a.v <= y) == (b.v <= y))
                continue; // the edge does not cross y + 0.5
            double t = (y + 0.5 - a.v) / (double)(b.v - a.v);
            double x = a.h + t * (b.h - a.h);
            xs[count++] = (int32_t)ceil(x - 0.5); // first pixel whose centre is at or right of x
        }
        qsort(xs, (size_t)count, sizeof(int32_t), CompareInt);
        for (int32_t i = 0; i + 1 < count; i += 2) {
            if (xs[i + 1] - 1 >= xs[i])
                TeloRasterLineH(&pen, (int16_t)xs[i], (int16_t)y, (int16_t)(xs[i + 1] - 1));
        }
    }
    TeloEndPortPen(&pen);
    DisposePtrMem((Ptr)pts);
    DisposePtrMem((Ptr)xs);
}

void FramePoly(PolyHandle poly)
{
    GrafPort *port = qd.thePort;
    if (!port || !poly || !*poly)
        return;
    // A float picture records the float form.
    if (port->picSave && !port->legacyQD) {
        FFramePoly(poly);
        return;
    }
    int32_t n = telo_nb_point_poly(poly);
    if (port->pnVis >= 0 && n >= 2) {
        Handle pic = port->picSave;
        port->picSave = nullptr;
        TeloPenAndColorState state;
        TeloGetPenAndColorState(&state);
        Point first, last;
        memcpy(&first, &(*poly)->polyPoints[0], sizeof first);
        memcpy(&last, &(*poly)->polyPoints[n - 1], sizeof last);
        Point prev = first;
        for (int32_t i = 1; i < n; i++) {
            Point pt;
            memcpy(&pt, &(*poly)->polyPoints[i], sizeof pt);
            LineAbs(prev.h, prev.v, pt.h, pt.v);
            prev = pt;
        }
        if (!EqualPt(first, last))
            LineAbs(last.h, last.v, first.h, first.v);
        TeloSetPenAndColorState(&state);
        port->picSave = pic;
    }
    Record(kPicPolyBase + kTeloPicFrame, poly);
}

void PaintPoly(PolyHandle poly)
{
    GrafPort *port = qd.thePort;
    if (!port || !poly || !*poly)
        return;
    // A float picture records the float form.
    if (port->picSave && !port->legacyQD) {
        FPaintPoly(poly);
        return;
    }
    if (port->pnVis >= 0) {
        TeloPenAndColorState state;
        TeloGetPenAndColorState(&state);
        PenSize(1, 1);
        Handle pic = port->picSave;
        port->picSave = nullptr;
        if (telo_nb_point_poly(poly) >= 2)
            TeloPaintPolySpans(poly);
        port->picSave = pic;
        TeloSetPenAndColorState(&state);
    }
    Record(kPicPolyBase + kTeloPicPaint, poly);
}

void ErasePoly(PolyHandle poly)
{
    if (!qd.thePort || !poly || !*poly)
        return;
    if (qd.thePort->pnVis >= 0)
        FillWithVerb(poly, kTeloVerbErase);
    Record(kPicPolyBase + kTeloPicErase, poly);
}

void InvertPoly(PolyHandle poly)
{
    if (!qd.thePort || !poly || !*poly)
        return;
    if (qd.thePort->pnVis >= 0)
        FillWithVerb(poly, kTeloVerbInvert);
    Record(kPicPolyBase + kTeloPicInvert, poly);
}

void FillPoly(PolyHandle poly, const Pattern *pat)
{
    if (!qd.thePort || !poly || !*poly)
        return;
    qd.thePort->fillPat = *pat;
    if (TeloIsRecordingLegacy())
        RecordPictAction(kTeloPicFillPat, pat, sizeof *pat);
    if (qd.thePort->pnVis >= 0)
        FillWithVerb(poly, kTeloVerbFill);
    Record(kPicPolyBase + kTeloPicFill, poly);
}

void BicRect(const Rect *r)
{
    if (!qd.thePort)
        return;
    TeloPenAndColorState state;
    TeloGetPenAndColorState(&state);
    PenPat(&qd.gray);
    PenMode(kTeloPatBic);
    PaintRect(r);
    TeloSetPenAndColorState(&state);
}

} // extern "C"
