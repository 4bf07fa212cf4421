// Pen and shape calls. Drawing goes through the integer rasteriser; a port
// in legacy mode also records each call while a picture is open, and a
// port recording a float picture hands the call to its float form, which
// records it (a printed page or an exported picture would otherwise lose
// whatever was drawn with the integer calls). Every verb
// other than frame brackets its drawing with a save and restore of the
// whole pen and colour state, so a shape never changes the caller's pen.
#include "Shapes.h"

#include "ColorManager.h"
#include "Memory.h"
#include "OffscreenWorlds.h"
#include "PixelEnginePrivate.h"
#include "PixelShapes.h"
#include "Polygons.h"
#include "Rasteriser.h"
#include "TeloAntiAlaisDraw.h"

#include <string.h>

extern "C" {
uint8_t HiliteMode = kTeloHiliteBit;
}

static void Record(int16_t opcode, const void *data, int32_t length)
{
    if (TeloIsRecordingLegacy())
        RecordPictAction(opcode, data, length);
}

// While the current port records a float picture (not a legacy one, nor a
// region, which records in legacy mode), the integer calls are recorded
// through their float forms.
static bool RecordingFloat(void)
{
    return qd.thePort && qd.thePort->picSave && !qd.thePort->legacyQD;
}

static FRect FloatRect(const Rect *r)
{
    FRect f;
    RectToFRect(r, &f);
    return f;
}

static bool PenShown(void)
{
    return qd.thePort && qd.thePort->pnVis >= 0;
}

static Handle CopyPixPat(Handle h)
{
    return (Handle)TeloDuplicatePixPat((PixPatHandle)h);
}

struct ArcArgs {
    Rect r;
    int16_t startAngle, arcAngle;
};

// Draws with a verb's pen, the caller's pen and colours restored after.
template <typename Draw> static void WithVerb(int16_t verb, Draw draw)
{
    TeloPenAndColorState state;
    TeloGetPenAndColorState(&state);
    configure_penstate(verb);
    draw();
    TeloSetPenAndColorState(&state);
}

// Drawing that must not record (the invert verbs draw inside a recording).
template <typename Draw> static void Unrecorded(Draw draw)
{
    GrafPort *port = qd.thePort;
    Handle pic = port->picSave;
    port->picSave = nullptr;
    draw();
    port->picSave = pic;
}

// A verb's drawing; the invert verb draws unrecorded because its pen
// changes must not reach an open picture.
template <typename Draw> static void DrawVerb(int16_t verb, Draw draw)
{
    auto withPen = [&] { WithVerb(verb, draw); };
    if (verb == kTeloVerbInvert)
        Unrecorded(withPen);
    else
        withPen();
}

static void PaintRectWithPen(const Rect *r)
{
    WithVerb(kTeloVerbPaint, [&] { telo_Bar(r->left, r->top, r->right, r->bottom); });
}

static void SetFillPat(const Pattern *pat)
{
    qd.thePort->fillPat = *pat;
    Record(kTeloPicFillPat, pat, sizeof *pat);
}

static void RecordOvalSize(int16_t ovalWidth, int16_t ovalHeight)
{
    int16_t size[2] = {ovalHeight, ovalWidth};
    Record(kTeloPicOvSize, size, sizeof size);
}

static void RecordArc(int16_t action, const Rect *r, int16_t startAngle, int16_t arcAngle)
{
    ArcArgs a = {*r, startAngle, arcAngle};
    Record(action, &a, sizeof a);
}

static void FrameRoundRectSpans(const Rect *r, int16_t ovalWidth, int16_t ovalHeight)
{
    GrafPort *port = qd.thePort;
    Point saved = port->pnLoc;
    int32_t rr = r->right - port->pnSize.h, bb = r->bottom - port->pnSize.v;
    int32_t c = ((int32_t)ovalWidth + ovalHeight) / 4;
    int16_t l = r->left, t = r->top;
    LineV(l, (int16_t)(t + c + 1), (int16_t)(bb - c - 1));
    LineV((int16_t)rr, (int16_t)(t + c + 1), (int16_t)(bb - c - 1));
    LineH((int16_t)(l + c + 1), t, (int16_t)(rr - c - 1));
    LineH((int16_t)(l + c + 1), (int16_t)bb, (int16_t)(rr - c - 1));
    TeloFrameRoundCorner(0, (int16_t)(l + c), (int16_t)(t + c), (int16_t)c);
    TeloFrameRoundCorner(1, (int16_t)(rr - c), (int16_t)(t + c), (int16_t)c);
    TeloFrameRoundCorner(2, (int16_t)(l + c), (int16_t)(bb - c), (int16_t)c);
    TeloFrameRoundCorner(3, (int16_t)(rr - c), (int16_t)(bb - c), (int16_t)c);
    port->pnLoc = saved;
    port->fPnLocH = saved.h;
    port->fPnLocV = saved.v;
}

extern "C" {

void _MoveTo(int16_t h, int16_t v)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    Point pt = {v, h};
    Record(kTeloPicPenMoved, &pt, sizeof pt);
    port->pnLoc = pt;
    port->fPnLocH = h;
    port->fPnLocV = v;
}

void Move(int16_t dh, int16_t dv)
{
    GrafPort *port = qd.thePort;
    if (!port || (dh == 0 && dv == 0))
        return;
    Point pt = {(int16_t)(port->pnLoc.v + dv), (int16_t)(port->pnLoc.h + dh)};
    Record(kTeloPicPenMoved, &pt, sizeof pt);
    port->pnLoc = pt;
    port->fPnLocH += dh;
    port->fPnLocV += dv;
}

void PenSize(int16_t width, int16_t height)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    Point size = {height, width};
    Record(kTeloPicPnSize, &size, sizeof size);
    port->pnSize = size;
    port->fPnSizeH = width;
    port->fPnSizeV = height;
}

void PenMode(int16_t mode)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    Record(kTeloPicPnMode, &mode, sizeof mode);
    port->pnMode = mode;
    patChanged = 1;
}

void PenPat(const Pattern *pat)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    Record(kTeloPicPnPat, pat, sizeof *pat);
    port->pnPat = *pat;
    if (port->pnPixPat) {
        DisposePixPat(port->pnPixPat);
        port->pnPixPat = nullptr;
    }
    patChanged = 1;
}

void BackPat(const Pattern *pat)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    Record(kTeloPicBkPat, pat, sizeof *pat);
    port->bkPat = *pat;
    if (port->bkPixPat) {
        DisposePixPat(port->bkPixPat);
        port->bkPixPat = nullptr;
    }
}

void PenNormal(void)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    PenSize(1, 1);
    PenMode(kTeloPatCopy);
    PenPat(&qd.black);
    // In a legacy recording the opacity travels as its comment.
    TeloSetOpacity(kTeloOpaque);
    port->txAngle = 0.0f;
}

void HidePen(void)
{
    if (qd.thePort)
        qd.thePort->pnVis--;
}

void ShowPen(void)
{
    if (qd.thePort)
        qd.thePort->pnVis++;
}

void TeloGetPenAndColorState(TeloPenAndColorState *s)
{
    memset(s, 0, sizeof *s);
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    GetPenState(&s->pen);
    s->fgColorIndex = port->fgColorIndex;
    s->bkColorIndex = port->bkColorIndex;
    s->fgColor = port->fgColor;
    s->bkColor = port->bkColor;
    s->rgbFgColor = port->rgbFgColor;
    s->fgOpacity = port->fgOpacity;
    s->rgbBkColor = port->rgbBkColor;
    s->bkOpacity = port->bkOpacity;
    s->pnPixPat = CopyPixPat(port->pnPixPat);
    s->bkPixPat = CopyPixPat(port->bkPixPat);
}

void TeloSetPenAndColorState(TeloPenAndColorState *s)
{
    GrafPort *port = qd.thePort;
    if (!port) {
        DisposePixPat(s->pnPixPat);
        DisposePixPat(s->bkPixPat);
        s->pnPixPat = s->bkPixPat = nullptr;
        return;
    }
    SetPenState(&s->pen);
    port->fgColorIndex = s->fgColorIndex;
    port->bkColorIndex = s->bkColorIndex;
    port->fgColor = s->fgColor;
    port->bkColor = s->bkColor;
    port->rgbFgColor = s->rgbFgColor;
    port->fgOpacity = s->fgOpacity;
    port->rgbBkColor = s->rgbBkColor;
    port->bkOpacity = s->bkOpacity;
    DisposePixPat(port->pnPixPat);
    DisposePixPat(port->bkPixPat);
    port->pnPixPat = s->pnPixPat;
    port->bkPixPat = s->bkPixPat;
    s->pnPixPat = s->bkPixPat = nullptr; // given back exactly once
}

void TeloDrawWithVerbPen(int16_t verb, void (*draw)(void *ctx), void *ctx)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    Unrecorded([&] { WithVerb(verb, [&] { draw(ctx); }); });
}

void _LineTo(int16_t h, int16_t v)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    if (RecordingFloat() && !polyAct) {
        FLineTo(h, v);
        port->pnLoc = Point{v, h};
        return;
    }
    Point pt = {v, h};
    Record(kTeloPicLineFrom, &pt, sizeof pt);
    if (polyAct) {
        // The first line of a polygon also brings its start, the pen location.
        if (telo_nb_point_poly(polyAct) == 0 && !EqualPt(port->pnLoc, pt))
            telo_ajoute_ligne_poly(port->pnLoc);
        telo_ajoute_ligne_poly(pt);
    }
    if (port->pnVis < 0) {
        port->pnLoc = pt;
        port->fPnLocH = h;
        port->fPnLocV = v;
        return;
    }
    LineAbs(port->pnLoc.h, port->pnLoc.v, h, v);
}

void Line(int16_t dh, int16_t dv)
{
    if (qd.thePort)
        _LineTo((int16_t)(qd.thePort->pnLoc.h + dh), (int16_t)(qd.thePort->pnLoc.v + dv));
}

void _FrameRect(const Rect *r)
{
    if (!qd.thePort)
        return;
    if (RecordingFloat()) {
        const FRect f = FloatRect(r);
        FFrameRect(&f);
        return;
    }
    if (PenShown()) {
        Point saved = qd.thePort->pnLoc;
        telo_Rectangle(r->left, r->top, r->right, r->bottom);
        qd.thePort->pnLoc = saved;
        qd.thePort->fPnLocH = saved.h;
        qd.thePort->fPnLocV = saved.v;
    }
    Record(kTeloPicFrameRect + kTeloPicFrame, r, sizeof *r);
}

void PaintRect(const Rect *r)
{
    if (!qd.thePort)
        return;
    if (RecordingFloat()) {
        const FRect f = FloatRect(r);
        FPaintRect(&f);
        return;
    }
    if (PenShown())
        PaintRectWithPen(r);
    Record(kTeloPicFrameRect + kTeloPicPaint, r, sizeof *r);
}

void EraseRect(const Rect *r)
{
    if (!qd.thePort)
        return;
    if (RecordingFloat()) {
        const FRect f = FloatRect(r);
        FEraseRect(&f);
        return;
    }
    if (PenShown())
        telo_EraseBar(r->left, r->top, r->right, r->bottom);
    Record(kTeloPicFrameRect + kTeloPicErase, r, sizeof *r);
}

void _InvertRect(const Rect *r)
{
    if (!qd.thePort)
        return;
    if (PenShown())
        DrawVerb(kTeloVerbInvert, [&] { telo_Bar(r->left, r->top, r->right, r->bottom); });
    Record(kTeloPicFrameRect + kTeloPicInvert, r, sizeof *r);
}

void _FillRect(const Rect *r, const Pattern *pat)
{
    if (!qd.thePort)
        return;
    if (RecordingFloat()) {
        const FRect f = FloatRect(r);
        FFillRect(&f, pat);
        return;
    }
    SetFillPat(pat);
    if (PenShown())
        WithVerb(kTeloVerbFill, [&] { telo_Bar(r->left, r->top, r->right, r->bottom); });
    Record(kTeloPicFrameRect + kTeloPicFill, r, sizeof *r);
}

void TeloInvertRect(const Rect *r)
{
    if (!qd.thePort)
        return;
    DrawVerb(kTeloVerbInvert, [&] { telo_Bar(r->left, r->top, r->right, r->bottom); });
}

void TeloHiliteRect(const Rect *r)
{
    HiliteMode &= (uint8_t)~kTeloHiliteBit;
    _InvertRect(r);
}

void TeloPaintRectBlend(const Rect *r, const RGBColor *colour)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    TeloPenAndColorState state;
    TeloGetPenAndColorState(&state);
    RGBColor op = {(uint16_t)(65535 - colour->red), (uint16_t)(65535 - colour->green),
                   (uint16_t)(65535 - colour->blue)};
    Unrecorded([&] {
        OpColor(&op);
        RGBForeColor(colour);
    });
    PenMode(kTeloModeBlendPen);
    PaintRect(r);
    ForeColor(kTeloBlackColor);
    PenMode(kTeloPatCopy);
    TeloSetPenAndColorState(&state);
}

void FrameRoundRect(const Rect *r, int16_t ovalWidth, int16_t ovalHeight)
{
    if (!qd.thePort)
        return;
    if (RecordingFloat()) {
        const FRect f = FloatRect(r);
        FFrameRoundRect(&f, ovalWidth, ovalHeight);
        return;
    }
    if (PenShown())
        FrameRoundRectSpans(r, ovalWidth, ovalHeight);
    RecordOvalSize(ovalWidth, ovalHeight);
    Record(kTeloPicFrameRRect + kTeloPicFrame, r, sizeof *r);
}

static void FilledRoundRect(const Rect *r, int16_t ovalWidth, int16_t ovalHeight, int16_t verb, int16_t action)
{
    if (!qd.thePort)
        return;
    if (RecordingFloat() && action != kTeloPicInvert) {
        const FRect f = FloatRect(r);
        if (action == kTeloPicPaint)
            FPaintRoundRect(&f, ovalWidth, ovalHeight);
        else
            FEraseRoundRect(&f, ovalWidth, ovalHeight);
        return;
    }
    if (PenShown()) {
        // The interior of the frame's outline, painted with the verb's pen.
        RgnHandle rgn = TeloRoundRectRgn(r, ovalWidth, ovalHeight);
        if (rgn)
            DrawVerb(verb, [&] { TeloPaintRgnSpans(rgn); });
        DisposeRgn(rgn);
    }
    RecordOvalSize(ovalWidth, ovalHeight);
    Record((int16_t)(kTeloPicFrameRRect + action), r, sizeof *r);
}

RgnHandle TeloRoundRectRgn(const Rect *r, int16_t ovalWidth, int16_t ovalHeight)
{
    RgnHandle rgn = NewRgn();
    if (!rgn)
        return nullptr;
    OpenRgn();
    FrameRoundRect(r, ovalWidth, ovalHeight);
    CloseRgn(rgn);
    return rgn;
}

void PaintRoundRect(const Rect *r, int16_t ovalWidth, int16_t ovalHeight)
{
    FilledRoundRect(r, ovalWidth, ovalHeight, kTeloVerbPaint, kTeloPicPaint);
}

void EraseRoundRect(const Rect *r, int16_t ovalWidth, int16_t ovalHeight)
{
    FilledRoundRect(r, ovalWidth, ovalHeight, kTeloVerbErase, kTeloPicErase);
}

void InvertRoundRect(const Rect *r, int16_t ovalWidth, int16_t ovalHeight)
{
    FilledRoundRect(r, ovalWidth, ovalHeight, kTeloVerbInvert, kTeloPicInvert);
}

void FillRoundRect(const Rect *r, int16_t ovalWidth, int16_t ovalHeight, const Pattern *pat)
{
    if (!qd.thePort)
        return;
    if (RecordingFloat()) {
        const FRect f = FloatRect(r);
        FFillRoundRect(&f, ovalWidth, ovalHeight, pat);
        return;
    }
    RecordOvalSize(ovalWidth, ovalHeight);
    SetFillPat(pat);
    if (PenShown()) {
        RgnHandle rgn = TeloRoundRectRgn(r, ovalWidth, ovalHeight);
        if (rgn)
            WithVerb(kTeloVerbFill, [&] { TeloPaintRgnSpans(rgn); });
        DisposeRgn(rgn);
    }
    Record(kTeloPicFrameRRect + kTeloPicFill, r, sizeof *r);
}

void FrameOval(const Rect *r)
{
    if (!qd.thePort)
        return;
    if (RecordingFloat()) {
        const FRect f = FloatRect(r);
        FFrameOval(&f);
        return;
    }
    if (PenShown()) {
        TeloRasterPen pen;
        TeloBeginPortPen(&pen);
        TeloRasterFrameOval(&pen, r->left, r->top, r->right, r->bottom);
        TeloEndPortPen(&pen);
    }
    Record(kTeloPicFrameOval + kTeloPicFrame, r, sizeof *r);
}

static void FilledOval(const Rect *r, int16_t verb, int16_t action)
{
    if (!qd.thePort)
        return;
    if (RecordingFloat()) {
        const FRect f = FloatRect(r);
        if (action == kTeloPicPaint)
            FPaintOval(&f);
        else if (action == kTeloPicErase)
            FEraseOval(&f);
        else
            FFillOval(&f, &qd.thePort->fillPat);
        return;
    }
    if (PenShown())
        DrawVerb(verb, [&] { TeloPaintOvalSpans(r); });
    Record((int16_t)(kTeloPicFrameOval + action), r, sizeof *r);
}

void PaintOval(const Rect *r)
{
    FilledOval(r, kTeloVerbPaint, kTeloPicPaint);
}

void EraseOval(const Rect *r)
{
    FilledOval(r, kTeloVerbErase, kTeloPicErase);
}

// The inversion of the region FrameOval outlines; the region action is
// what a recording picture receives.
void InvertOval(const Rect *r)
{
    if (!qd.thePort)
        return;
    RgnHandle rgn = NewRgn();
    if (!rgn)
        return;
    OpenRgn();
    FrameOval(r);
    CloseRgn(rgn);
    _InvertRgn(rgn);
    DisposeRgn(rgn);
}

void FillOval(const Rect *r, const Pattern *pat)
{
    if (!qd.thePort)
        return;
    SetFillPat(pat);
    FilledOval(r, kTeloVerbFill, kTeloPicFill);
}

// Arcs have no integer form: a float port draws the float arc (which also
// records float pictures); a legacy port draws the same path unrecorded and
// records the arc action. The action offsets are the float verbs.
static_assert((int)kTeloPicFrame == (int)kFVerbFrame && (int)kTeloPicPaint == (int)kFVerbPaint &&
                  (int)kTeloPicErase == (int)kFVerbErase &&
                  (int)kTeloPicInvert == (int)kFVerbInvert && (int)kTeloPicFill == (int)kFVerbFill,
              "arc action offsets are the float verbs");

static void ArcVerb(const Rect *r, int16_t startAngle, int16_t arcAngle, int16_t action)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    if (!port->legacyQD) {
        FRect f;
        RectToFRect(r, &f);
        FDrawArc(action, &f, startAngle, arcAngle);
        return;
    }
    if (PenShown())
        TeloDrawArcPath(action, r, startAngle, arcAngle);
    RecordArc((int16_t)(kTeloPicFrameArc + action), r, startAngle, arcAngle);
}

void FrameArc(const Rect *r, int16_t startAngle, int16_t arcAngle)
{
    ArcVerb(r, startAngle, arcAngle, kTeloPicFrame);
}

void PaintArc(const Rect *r, int16_t startAngle, int16_t arcAngle)
{
    ArcVerb(r, startAngle, arcAngle, kTeloPicPaint);
}

void EraseArc(const Rect *r, int16_t startAngle, int16_t arcAngle)
{
    ArcVerb(r, startAngle, arcAngle, kTeloPicErase);
}

void InvertArc(const Rect *r, int16_t startAngle, int16_t arcAngle)
{
    ArcVerb(r, startAngle, arcAngle, kTeloPicInvert);
}

void FillArc(const Rect *r, int16_t startAngle, int16_t arcAngle, const Pattern *pat)
{
    if (!qd.thePort)
        return;
    qd.thePort->fillPat = *pat; // the arc action alone carries the call
    ArcVerb(r, startAngle, arcAngle, kTeloPicFill);
}

void PtToAngle(const Rect *, Point, int16_t *)
{
}

} // extern "C"
