// Drawing pictures into the current port through the players' callbacks.
// The caller's pen, colours, patterns, text settings, clip and clip angle
// are taken before the picture plays and put back through the port calls
// afterwards, so that a picture being recorded sees them restored too.
#include "DrawPicture.h"

#include "BezierShapes.h"
#include "ColorManager.h"
#include "CopyBits.h"
#include "FPictPlay.h"
#include "FPictRecord.h"
#include "FontSettings.h"
#include "GradientShapes.h"
#include "Memory.h"
#include "PictPlayer.h"
#include "Pictures.h"
#include "Polygons.h"
#include "Regions.h"
#include "Shapes.h"
#include "TextState.h"
#include "UTFText.h"

#include <math.h>
#include <string.h>

namespace {

// Plays a picture into the current port by giving TeloBrowsePicture one callback each for lines,
// clips, shapes, text and images. TeloDrawPicture sends SVG data to its own drawer and other data
// to TeloDrawPictureInPort, which takes the caller's state, plays the picture and gives the state
// back. The caller's clip travels through the player as the user data, so that the clip callback
// can keep the picture's clips within it. The drawing callbacks also save and restore pen and
// colours around their own work, while clip and text settings stay changed until GiveBackState.
const OSType kTagGradientPath = TELO_FOURCC('A', 'a', 'a', '2');
const int16_t kWideClip = 32000;

// Clamps to 0..1 before scaling, so the cast cannot overflow; a NaN becomes 0 through fmaxf. The
// cast truncates: 1.0 gives 65535 and 0.5 gives 32767.
uint16_t Component(float v) { return (uint16_t)(fminf(fmaxf(v, 0.0f), 1.0f) * 65535.0f); }

void SetFore(const float *rgb)
{
    RGBColor c = {Component(rgb[0]), Component(rgb[1]), Component(rgb[2])};
    RGBForeColor(&c);
}

// Pen pattern, mode and size as the picture gives them.
void SetPen(const Pattern *pat, int16_t mode, const float *penSize)
{
    // A null pattern means solid black, not the port's present pattern; a null pen size, by
    // contrast, leaves the port's size alone.
    PenPat(pat ? pat : &qd.black);
    PenMode(mode);
    if (penSize)
        FPenSize(penSize[0], penSize[1]);
}

// The negative branch mirrors the positive one: 2.5 gives 3 and -2.5 gives -3, where floorf(v +
// 0.5f) alone would give -2.
int16_t RoundHalfAway(float v) { return (int16_t)(v < 0 ? -floorf(-v + 0.5f) : floorf(v + 0.5f)); }

// A gradient reaches the shape it was given for: recorded again into a
// float picture, else filled through the gradient filler.
bool DrawGradient(const BzPoint *pts, int32_t count, const FPictGradient *g)
{
    GrafPort *port = qd.thePort;
    // picSave without legacyQD marks a port recording a float picture. The gradient is recorded
    // ahead of the shape, and false makes the caller go on to draw that shape.
    if (port->picSave && !port->legacyQD) {
        uint16_t stops[16];
        memcpy(stops, g->stops, sizeof stops);
        FRecordGradient(g->direction, g->stopCount, stops);
        return false; // the shape itself is drawn (recorded) next
    }
    // Without memory for the path the answer is false, and the caller draws the shape with its
    // plain colour instead.
    Handle path = NewHandleMem((Size)count * (Size)sizeof(BzPoint), kTagGradientPath);
    if (!path)
        return false;
    memcpy(*path, pts, (size_t)count * sizeof(BzPoint));
    // The box passes through an integer Rect, so the filler gets bounds in whole units even for a
    // path with fractional points.
    Rect box;
    BzGetBBox(pts, count, &box, 0);
    FRect bounds;
    RectToFRect(&box, &bounds);
    QuartzShapeStyle style;
    style.width = 0;
    // Fills direction and the fields after it in one copy: from direction on, QuartzShapeStyle
    // must keep the same layout as FPictGradient.
    memcpy(&style.direction, g, sizeof *g);
    FillPathWithGradient(path, &bounds, &style, (int16_t)(port->fgOpacity & 0xFF));
    DisposeHandleMem(path);
    return true;
}

// A polygon drawn while the port records a picture is recorded as a
// QuickDraw polygon; otherwise it is refused and comes back as a path.
bool DrawPolygon(int32_t verb, const FPoly *poly)
{
    if (!IsPortPictureBeingDefined(qd.thePort) || poly->count < 1)
        return false;
    PolyHandle p = OpenPoly();
    if (!p)
        return false;
    // The points lie directly after the header of kFPolyHeader bytes. Each is copied out with
    // memcpy, so the data needs no particular alignment.
    for (int32_t i = 0; i < poly->count; i++) {
        FPoint pt;
        memcpy(&pt, (const uint8_t *)poly + kFPolyHeader + (size_t)i * sizeof pt, sizeof pt);
        // The first point only places the pen. Three points thus give one move and two lines, and
        // a closing side exists only if the data repeats the first point.
        if (i == 0)
            _MoveTo(RoundHalfAway(pt.x), RoundHalfAway(pt.y));
        else
            _LineTo(RoundHalfAway(pt.x), RoundHalfAway(pt.y));
    }
    // The polygon must be closed before it is framed or painted, since until then the port is
    // still collecting its lines.
    ClosePoly();
    if (verb == kFVerbFrame || verb == kFVerbClosedFrame)
        FramePoly(p);
    else
        PaintPoly(p);
    KillPoly(p);
    return true;
}

// Everything TakeState copies from the port. The clip region belongs to this struct until
// GiveBackState disposes of it, so each TakeState needs exactly one GiveBackState.
struct CallerState {
    TeloPenAndColorState penAndColour;
    Pattern bkPat, fillPat;
    float fPenH, fPenV, fPenWidth, fPenHeight;
    uint32_t lineCap;
    uint16_t font, mode;
    uint8_t face;
    float size;
    uint32_t spExtra;
    float clipAngle, fontAngle;
    RgnHandle clip;
};

void TakeState(GrafPort *port, CallerState &s)
{
    TeloGetPenAndColorState(&s.penAndColour);
    s.bkPat = port->bkPat;
    s.fillPat = port->fillPat;
    s.fPenH = port->fPnLocH;
    s.fPenV = port->fPnLocV;
    s.fPenWidth = port->fPnSizeH;
    s.fPenHeight = port->fPnSizeV;
    s.lineCap = port->lineCap;
    s.font = port->txFont;
    s.face = port->txFace;
    s.mode = port->txMode;
    s.size = port->txSize;
    s.spExtra = port->spExtra;
    s.clipAngle = TeloGetClipAngle(port);
    s.fontAngle = TeloGetFontAngle();
    // The clip may stay null when no region can be made; the clip callback then has no outer limit
    // and GiveBackState leaves the port's clip as it is.
    s.clip = NewRgn();
    if (s.clip)
        GetClip(s.clip);
}

void GiveBackState(GrafPort *port, CallerState &s)
{
    TeloSetPenAndColorState(&s.penAndColour);
    port->bkPat = s.bkPat;
    port->fillPat = s.fillPat;
    // The float pen position and size are written after the pen and colour call, so the saved
    // fractions are what finally stands in the port.
    port->fPnLocH = s.fPenH;
    port->fPnLocV = s.fPenV;
    port->fPnSizeH = s.fPenWidth;
    port->fPnSizeV = s.fPenHeight;
    port->lineCap = s.lineCap;
    // Text settings go through their calls only where the picture changed them, so an untouched
    // setting causes no call.
    if (port->txFont != s.font)
        TextFont((int16_t)s.font);
    if (port->txFace != s.face)
        TextFace(s.face);
    if (port->txMode != s.mode)
        TextMode((int16_t)s.mode);
    if (port->txSize != s.size)
        TextSize(s.size);
    if (port->spExtra != s.spExtra)
        SpaceExtra((int32_t)s.spExtra);
    TeloSetClipAngle(port, s.clipAngle);
    TeloSetFontAngle(s.fontAngle);
    if (s.clip) {
        SetClip(s.clip);
        DisposeRgn(s.clip);
    }
}

} // namespace

extern "C" {

// The line holds x and y of the start, then x and y of the end. Pen and colours are the caller's
// again on return.
Boolean TeloDrawPictLineProc(void *, const float *line, const float *rgb, const Pattern *pat, int16_t mode,
                             const float *penSize)
{
    TeloPenAndColorState state;
    TeloGetPenAndColorState(&state);
    SetFore(rgb);
    SetPen(pat, mode, penSize);
    FMoveTo(line[0], line[1]);
    FLineTo(line[2], line[3]);
    TeloSetPenAndColorState(&state);
    return true;
}

Boolean TeloDrawPictClipProc(void *userData, Handle rects, const FRect *, const Region *rgn, float angle)
{
    GrafPort *port = qd.thePort;
    // A call with neither rectangles nor region sets no clip: it only answers whether the port is
    // recording a float picture.
    if (!rects && !rgn)
        return port && port->picSave && !port->legacyQD;
    if (!port)
        return false;
    TeloSetClipAngle(port, angle);
    RgnHandle area = NewRgn();
    if (!area)
        return false;
    // A region has variable length, so the new handle is resized to rgnSize before the bytes are
    // copied over it. When both forms are given, the region wins over the rectangles.
    if (rgn && rgn->rgnSize >= kTeloRgnRectSize) {
        RetailleHandle((Handle)area, rgn->rgnSize);
        if (MemError() == noErr)
            memcpy(*area, rgn, rgn->rgnSize);
    } else if (rects && *rects) {
        // The count comes from the handle's size; a partial rectangle at the end is dropped by the
        // division.
        int32_t n = (int32_t)(GetTailleHandle(rects) / (Size)sizeof(FRect));
        RgnHandle one = NewRgn();
        for (int32_t i = 0; one && i < n; i++) {
            FRect f;
            // The handle is dereferenced again on each pass, so no pointer into its block is held
            // across the region calls.
            memcpy(&f, *rects + i * sizeof f, sizeof f);
            Rect r;
            FRectToRect(&f, &r);
            RectRgn(one, &r);
            _UnionRgn(area, one, area);
        }
        if (one)
            DisposeRgn(one);
    }
    // Within the clip the caller had before the picture started, not the
    // port's current clip: that is the picture's previous clip, and a
    // picture that narrows its clip and widens it again would stay narrow.
    RgnHandle callerClip = (RgnHandle)userData;
    // With a caller clip 100 wide, a picture that narrows to 50 and then widens to 80 gets 80
    // here. Without a caller region the picture's clip applies unlimited.
    if (callerClip && *callerClip)
        SectRgn(area, callerClip, area);
    SetClip(area);
    DisposeRgn(area);
    return false;
}

Boolean TeloDrawPictShapeProc(void *, int32_t kind, int32_t verb, const void *geometry, const float *fg,
                              const float *bg, const Pattern *pat, int16_t mode, const float *penSize,
                              const void *gradient)
{
    // Unknown kinds are refused before the port is touched, so this early return has nothing to
    // restore.
    if (kind > kTeloShapeBezier)
        return false;
    TeloPenAndColorState state;
    TeloGetPenAndColorState(&state);
    SetFore(fg);
    RGBColor back = {Component(bg[0]), Component(bg[1]), Component(bg[2])};
    RGBBackColor(&back);
    SetPen(pat, mode, penSize);
    const FPictGradient *g = (const FPictGradient *)gradient;
    Boolean drawn = true;
    switch (kind) {
    case kTeloShapeRect: {
        const FRect *r = (const FRect *)geometry;
        // Each corner's three coordinate pairs coincide, which makes the sides straight and lets
        // the rectangle use the same gradient path code as a Bezier shape.
        BzPoint pts[4];
        TeloBezierSetPoint(&pts[0], r->left, r->top, r->left, r->top, r->left, r->top);
        TeloBezierSetPoint(&pts[1], r->right, r->top, r->right, r->top, r->right, r->top);
        TeloBezierSetPoint(&pts[2], r->right, r->bottom, r->right, r->bottom, r->right, r->bottom);
        TeloBezierSetPoint(&pts[3], r->left, r->bottom, r->left, r->bottom, r->left, r->bottom);
        // Only painting takes the gradient. FDrawRect runs when there is none, when filling it
        // failed, and when it was just recorded and still needs its shape.
        if (!(g && verb == kFVerbPaint && DrawGradient(pts, 4, g)))
            FDrawRect((int16_t)verb, r);
        break;
    }
    case kTeloShapeRoundRect: {
        const TeloPictShape *s = (const TeloPictShape *)geometry;
        FDrawRoundRect((int16_t)verb, &s->frame, s->ovalWidth, s->ovalHeight);
        break;
    }
    case kTeloShapeArc: {
        const TeloPictArc *a = (const TeloPictArc *)geometry;
        FDrawArc((int16_t)verb, &a->frame, a->startAngle, a->arcAngle);
        break;
    }
    case kTeloShapeOval:
        FDrawOval((int16_t)verb, (const FRect *)geometry);
        break;
    case kTeloShapePolygon:
        // The only kind whose drawing can be refused; the shared exit below still restores pen and
        // colours before false is returned.
        drawn = DrawPolygon(verb, (const FPoly *)geometry);
        break;
    case kTeloShapeBezier: {
        const BzPath *s = (const BzPath *)geometry;
        // An empty path draws nothing but still counts as drawn.
        if (!s->points || !*s->points || s->count < 1)
            break;
        const BzPoint *pts = (const BzPoint *)*s->points;
        if (!(g && verb == kFVerbPaint && DrawGradient(pts, s->count, g)))
            TeloDrawBezier(pts, s->count, (int16_t)verb, s->cap, s->join, s->lineWidth, s->miterLimit);
        break;
    }
    default:
        break;
    }
    TeloSetPenAndColorState(&state);
    return drawn;
}

void TeloDrawPictTextProc(void *, const char *text, int32_t length, int16_t font, int16_t style, int16_t mode,
                          const float *, const float *rgb, Boolean transcode, float x, float y, float size,
                          float extra, float angle, float)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    TeloPenAndColorState state;
    TeloGetPenAndColorState(&state);
    FMoveTo(x, y);
    // The recorder leaves out the font and size that repeat the recording
    // port's: a picture that never set them draws in the port's own.
    if (font != 0)
        TextFont(font);
    TextFace(style);
    // A size of zero or less keeps the port's own size; a positive one is raised to at least 0.1.
    if (size > 0)
        TextSize(size < 0.1f ? 0.1f : size);
    TextMode(mode);
    // Extra spacing is rounded to a whole number, halves away from zero: 1.5 becomes 2.
    SpaceExtra((int32_t)lroundf(extra));
    SetFore(rgb);
    TeloSetTranscodeCharset((uint8_t)transcode);
    UTFDrawText(port, text, 0, length, RoundHalfAway(angle));
    // The setting is put back to 1, not to what it was before the call.
    TeloSetTranscodeCharset(1);
    TeloSetPenAndColorState(&state);
}

void TeloDrawPictBitsProc(void *, GrafPort *image, const FRect *src, const FRect *dst, float, float)
{
    GrafPort *port = qd.thePort;
    if (!port || !image)
        return;
    TeloPenAndColorState state;
    // Taken before the two colour calls below, which would otherwise leave the port black on
    // white.
    TeloGetPenAndColorState(&state);
    // Black and white leave the pixels uncoloured.
    BackColor(kTeloWhiteColor);
    ForeColor(kTeloBlackColor);
    Rect s, d;
    FRectToRect(src, &s);
    FRectToRect(dst, &d);
    CopyBits(&image->portBits, &port->portBits, &s, &d, srcCopy, nullptr);
    TeloSetPenAndColorState(&state);
}

void TeloDrawPictureInPort(Handle pic, const Rect *dst, float angle)
{
    GrafPort *port = qd.thePort;
    if (!port || !pic || !*pic || !dst)
        return;
    FRect f;
    RectToFRect(dst, &f);
    // saved.clip serves twice: as the outer limit for the clip callback during playing, and as the
    // clip put back afterwards. It must therefore outlive TeloBrowsePicture.
    CallerState saved;
    TakeState(port, saved);
    TeloBrowsePicture(pic, &f, saved.clip, nullptr, nullptr, TeloDrawPictLineProc, TeloDrawPictClipProc,
                      TeloDrawPictShapeProc, TeloDrawPictTextProc, TeloDrawPictBitsProc, angle);
    GiveBackState(port, saved);
}

void TeloDrawPicture(Handle pic, const Rect *dst, float angle)
{
    if (!pic || !*pic || !dst)
        return;
    Size size = GetTailleHandle(pic);
    if (TeloIsSVGData(*pic, size)) {
        // The SVG drawer gets a bare pointer into the handle, so the block is locked to keep it
        // from moving during the call.
        HLock(pic);
        TeloDrawSVGPicture(*pic, size, dst, 0, angle);
        HUnlock(pic);
        return;
    }
    TeloDrawPictureInPort(pic, dst, angle);
}

void DrawPicture(Handle pic, const Rect *dst) { TeloDrawPicture(pic, dst, 0.0f); }

} // extern "C"
