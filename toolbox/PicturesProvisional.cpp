// Least versions of picture services that the float picture player and
// recorder need before the picture drawing, conversion and information
// modules exist: DrawPicture with its drawing callbacks, the picture-file
// conversion of the header, GetPictInfo at 72 dpi and the SVG data test.
// Main thread only.
#include "Pictures.h"

#include "CopyBits.h"
#include "DrawText.h"
#include "FPictPlay.h"
#include "FPictRecord.h"
#include "FontSettings.h"
#include "GradientShapes.h"
#include "Memory.h"
#include "PictureBits.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "Shapes.h"

#include <math.h>
#include <string.h>

namespace {

// Playing a picture means turning each item handed over by the browse functions into a drawing
// call on the current port. The Draw callbacks do this; they set colour, pen or font, draw, and
// put the pen and colour state back, while DrawClip alone leaves a lasting change that it notes in
// the DrawContext. DrawPicture owns that context, saves the remaining port state around the whole
// run, and gives legacy pictures a second pass for text and comments. The remaining services read
// or rewrite picture headers and recognise SVG bytes without drawing.
const OSType kTagGradientPath = TELO_FOURCC('A', 'a', 'a', '2');
const OSType kTagPlayedComment = TELO_FOURCC('p', 'c', 'm', 't');
// 16.16 fixed point keeps the whole number in the upper half: 72 << 16 is 4718592.
const Fixed kFixed72 = 72 << 16;
const uint16_t kPict2Version = 0x02FF;
const int32_t kSvgMinBytes = 11, kSvgSearchBytes = 21;

// What a played picture changes in the port beyond its pen and colours.
struct DrawContext {
    GrafPort *port;
    RgnHandle clip; // the port's clip before the picture
    // Set by DrawClip; DrawPicture puts the saved clip back only when this is true.
    bool clipChanged;
};

// Clamping comes before scaling so that an out-of-range value cannot wrap in 16 bits: 1.2 gives
// 65535, and 0.5 gives 32768 after rounding.
uint16_t Component(float v) { return (uint16_t)lroundf(fminf(fmaxf(v, 0.0f), 1.0f) * 65535.0f); }

// The shape's colour in the pen when the player simplified its verb (an
// erase or fill arrives as a paint in its own colour); the pen as the
// picture set it otherwise, so patterns and alpha draw as recorded.
void TakeColour(GrafPort *port, const float *rgb)
{
    RGBColor c = {Component(rgb[0]), Component(rgb[1]), Component(rgb[2])};
    TeloRGBA now;
    // Asks what the pen would paint now, as a plain colour. If that already equals the requested
    // colour, nothing is touched and a recorded pattern survives.
    TeloPatternToStandardRGBA(port, kFVerbPaint, &now);
    if (now.red == c.red && now.green == c.green && now.blue == c.blue)
        return;
    port->rgbFgColor = c;
    // A solid pattern is needed here, or the old pen pattern would mix the background into the new
    // colour.
    port->pnPat = qd.black;
}

Boolean DrawLine(void *, const float *line, const float *rgb, const Pattern *, int16_t, const float *penSize)
{
    GrafPort *port = qd.thePort;
    TeloPenAndColorState state;
    // Saved before TakeColour, since that call, the pen size and the moves below all alter what
    // the restore has to bring back.
    TeloGetPenAndColorState(&state);
    TakeColour(port, rgb);
    FPenSize(penSize[0], penSize[1]);
    FMoveTo(line[0], line[1]);
    FLineTo(line[2], line[3]);
    TeloSetPenAndColorState(&state);
    return true;
}

Boolean DrawClip(void *user, Handle rects, const FRect *, const Region *rgnData, float angle)
{
    // Without a context there is no clip to change; the answer only tells whether the port is
    // recording a float picture.
    if (!user) {
        GrafPort *port = qd.thePort;
        return port && port->picSave && !port->legacyQD;
    }
    DrawContext *ctx = (DrawContext *)user;
    RgnHandle area = NewRgn();
    if (!area)
        return true;
    if (rgnData && rgnData->rgnSize >= kTeloRgnRectSize) {
        // The region is resized first and copied only if that succeeded, since the new handle is
        // too small for a larger region. After a failure the area stays empty.
        RetailleHandle((Handle)area, rgnData->rgnSize);
        if (MemError() == noErr)
            memcpy(*area, rgnData, rgnData->rgnSize);
    } else if (rects && *rects) {
        // The handle is a packed array of FRect, so its byte size gives the count: 48 bytes hold
        // three.
        int32_t n = (int32_t)(GetTailleHandle(rects) / (Size)sizeof(FRect));
        RgnHandle one = NewRgn();
        for (int32_t i = 0; one && i < n; i++) {
            FRect f;
            // Each rectangle is copied out through a fresh *rects, because the region calls can
            // allocate and so move the block.
            memcpy(&f, *rects + i * sizeof f, sizeof f);
            Rect r;
            FRectToRect(&f, &r);
            RectRgn(one, &r);
            _UnionRgn(area, one, area);
        }
        if (one)
            DisposeRgn(one);
    }
    // Intersects with the clip from before the picture, not the current one. A later clip
    // therefore replaces an earlier one instead of narrowing it, and none reaches outside the
    // caller's clip.
    if (ctx->clip)
        SectRgn(area, ctx->clip, area);
    SetClip(area);
    // SetClip copies the region, so this one can go.
    DisposeRgn(area);
    TeloSetClipAngle(ctx->port, angle);
    ctx->clipChanged = true;
    return true;
}

// A gradient reaches the shape it was recorded for: recorded again into a
// float picture, else filled through the gradient filler.
bool DrawGradient(const BzPoint *pts, int32_t count, const FPictGradient *g)
{
    GrafPort *port = qd.thePort;
    if (port->picSave && !port->legacyQD) {
        uint16_t stops[16];
        memcpy(stops, g->stops, sizeof stops);
        FRecordGradient(g->direction, g->stopCount, stops);
        return false; // the shape itself is drawn (recorded) next
    }
    Handle path = NewHandleMem((Size)count * (Size)sizeof(BzPoint), kTagGradientPath);
    if (!path)
        return false;
    memcpy(*path, pts, (size_t)count * sizeof(BzPoint));
    Rect box;
    BzGetBBox(pts, count, &box, 0);
    FRect bounds;
    RectToFRect(&box, &bounds);
    QuartzShapeStyle style;
    style.width = 0;
    // One copy fills the style from its direction member onward, so the members there must keep
    // the same layout as FPictGradient. Reordering either struct breaks this.
    memcpy(&style.direction, g, sizeof *g);
    // Only the low byte of the port's opacity is passed on.
    FillPathWithGradient(path, &bounds, &style, (int16_t)(port->fgOpacity & 0xFF));
    DisposeHandleMem(path);
    return true;
}

// The geometry pointer's real type depends on kind, so each case casts it itself. The gradient
// counts only for the paint verb on rectangles and Bézier shapes; the other cases ignore it.
Boolean DrawShape(void *, int32_t kind, int32_t verb, const void *geometry, const float *fg, const float *,
                  const Pattern *, int16_t, const float *, const void *gradient)
{
    GrafPort *port = qd.thePort;
    TeloPenAndColorState state;
    TeloGetPenAndColorState(&state);
    TakeColour(port, fg);
    const FPictGradient *g = (const FPictGradient *)gradient;
    switch (kind) {
    case kTeloShapeRect: {
        const FRect *r = (const FRect *)geometry;
        BzPoint pts[4];
        // The corners run clockwise from the top left. All three coordinate pairs of a point
        // coincide, which makes the edges straight.
        TeloBezierSetPoint(&pts[0], r->left, r->top, r->left, r->top, r->left, r->top);
        TeloBezierSetPoint(&pts[1], r->right, r->top, r->right, r->top, r->right, r->top);
        TeloBezierSetPoint(&pts[2], r->right, r->bottom, r->right, r->bottom, r->right, r->bottom);
        TeloBezierSetPoint(&pts[3], r->left, r->bottom, r->left, r->bottom, r->left, r->bottom);
        if (!(g && verb == kFVerbPaint && DrawGradient(pts, 4, g)))
            FDrawRect((int16_t)verb, r);
        break;
    }
    case kTeloShapeBezier: {
        const FPictShape *s = (const FPictShape *)geometry;
        if (!s->points || !*s->points)
            break;
        const BzPoint *pts = (const BzPoint *)*s->points;
        if (!(g && verb == kFVerbPaint && DrawGradient(pts, s->count, g)))
            TeloDrawBezier(pts, s->count, (int16_t)verb, s->cap, s->join, s->lineWidth, s->miterLimit);
        break;
    }
    case kTeloShapeRoundRect: {
        const TeloPictShape *s = (const TeloPictShape *)geometry;
        FDrawRoundRect((int16_t)verb, &s->frame, s->ovalWidth, s->ovalHeight);
        break;
    }
    case kTeloShapeOval:
        FDrawOval((int16_t)verb, &((const TeloPictShape *)geometry)->frame);
        break;
    case kTeloShapeArc: {
        const TeloPictShape *s = (const TeloPictShape *)geometry;
        // The casts drop fractions of a degree: 45.9 becomes 45.
        FDrawArc((int16_t)verb, &s->frame, (int16_t)s->startAngle, (int16_t)s->arcAngle);
        break;
    }
    default:
        break;
    }
    TeloSetPenAndColorState(&state);
    return true;
}

void DrawText(void *, const char *text, int32_t length, int16_t font, int16_t style, int16_t, const float *,
              const float *rgb, Boolean, float x, float y, float size, float, float, float)
{
    GrafPort *port = qd.thePort;
    TeloPenAndColorState state;
    TeloGetPenAndColorState(&state);
    // Sets the text colour directly and leaves the pen pattern alone, unlike the line and shape
    // callbacks.
    port->rgbFgColor = {Component(rgb[0]), Component(rgb[1]), Component(rgb[2])};
    port->txFont = (uint16_t)font;
    port->txFace = (uint8_t)style;
    port->txSize = size;
    FMoveTo(x, y);
    TeloUTFDrawText(text, 0, length);
    TeloSetPenAndColorState(&state);
}

void DrawImage(void *, GrafPort *image, const FRect *src, const FRect *dst, float, float)
{
    Rect s, d;
    FRectToRect(src, &s);
    FRectToRect(dst, &d);
    // Both rectangles are rounded to integers first; CopyBits scales when their sizes differ.
    CopyBits(&image->portBits, &qd.thePort->portBits, &s, &d, srcCopy, nullptr);
}

// The text and comments of a legacy picture go through the port's own
// procedures (a caller may have installed its own text and comment
// procedures around the call); the text state the picture sets is the
// port's while it plays and is put back afterwards.
void PlayComment(CQDProcs *procs, int16_t kind, int16_t size, const uint8_t *data)
{
    QDCommentProcPtr proc = procs && procs->commentProc ? procs->commentProc : StdComment;
    // Covers short comments and also a size word of 0x8000 or more, which the cast to int16_t
    // makes negative: 0x8000 becomes -32768 and the comment is passed on without data.
    if (size <= 0) {
        proc(kind, 0, nullptr);
        return;
    }
    Handle h = NewHandleMem(size, kTagPlayedComment);
    if (!h)
        return;
    memcpy(*h, data, (size_t)size);
    proc(kind, size, h);
    // The handle lives only for the call, so a comment procedure must copy whatever it wants to
    // keep.
    DisposeHandleMem(h);
}

// Takes a host-order word from any address; operands may be unaligned.
uint16_t Word(const uint8_t *p)
{
    uint16_t v;
    memcpy(&v, p, 2);
    return v;
}

void PlayLegacyTextAndComments(Handle pic, const Rect *dst)
{
    GrafPort *port = qd.thePort;
    TeloLegacyPictWalk walk;
    if (!TeloOpenLegacyPictWalk(pic, &walk))
        return;
    Rect frame;
    TeloGetPicFrame(pic, &frame);
    const Rect to = *dst;
    // Point stores v before h, hence height first. The pair numer and denom is the picture's
    // scale, used by the mappings below and handed to the text procedure.
    Point numer = {(int16_t)(to.bottom - to.top), (int16_t)(to.right - to.left)};
    Point denom = {(int16_t)(frame.bottom - frame.top), (int16_t)(frame.right - frame.left)};
    // Multiplies before dividing to keep precision in integers. With a frame 100 wide at 0 and a
    // destination 200 wide at 50, h = 10 gives 50 + 10 * 200 / 100 = 70. A frame without width
    // maps everything to the left edge.
    auto mapH = [&](int32_t h) { return (int16_t)(to.left + (denom.h ? (h - frame.left) * numer.h / denom.h : 0)); };
    auto mapV = [&](int32_t v) { return (int16_t)(to.top + (denom.v ? (v - frame.top) * numer.v / denom.v : 0)); };
    // Font and face are not among these; DrawPicture saves and restores them.
    uint16_t mode = port->txMode;
    float txSize = port->txSize;
    uint32_t extra = port->spExtra;
    Point pen = port->pnLoc;
    // The walk hands out pointers into the picture while text and comment procedures run, and
    // those may allocate; unlocked, the block could move and leave d dangling.
    HLock(pic);
    uint16_t op;
    const uint8_t *d;
    int32_t n;
    while (TeloNextLegacyPictAction(&walk, &op, &d, &n)) {
        // Fetched again for each action, so a procedure record installed by a comment procedure
        // takes effect from the next action on.
        CQDProcs *procs = GetPortGrafProcs(port);
        QDTextProcPtr text = procs && procs->textProc ? procs->textProc : StdText;
        switch (op) {
        case kTeloPicTxFont:
            port->txFont = Word(d);
            break;
        case kTeloPicTxFace:
            port->txFace = d[0];
            break;
        case kTeloPicTxMode:
            port->txMode = Word(d);
            break;
        case kTeloPicTxSize:
            port->txSize = (float)(int16_t)Word(d);
            break;
        case kTeloPicSpExtra:
            memcpy(&port->spExtra, d, 4);
            break;
        case kTeloPicShortComment:
            PlayComment(procs, (int16_t)Word(d), 0, nullptr);
            break;
        case kTeloPicLongComment:
            PlayComment(procs, (int16_t)Word(d), (int16_t)Word(d + 2), d + 4);
            break;
        case kTeloPicLongText: {
            Point at;
            memcpy(&at, d, sizeof at);
            _MoveTo(mapH(at.h), mapV(at.v));
            // The count is a single unsigned byte, so one action carries at most 255 characters.
            text(d[4], d + 5, numer, denom);
            break;
        }
        case kTeloPicDHText:
            _MoveTo((int16_t)(port->pnLoc.h + d[0]), port->pnLoc.v);
            text(d[1], d + 2, numer, denom);
            break;
        default:
            break;
        }
    }
    HUnlock(pic);
    port->txMode = mode;
    port->txSize = txSize;
    port->spExtra = extra;
    _MoveTo(pen.h, pen.v);
}

} // namespace

extern "C" {

// Does nothing without a port, a picture or a destination. Everything saved here must be read
// before the browse calls, because playing changes these fields directly.
void DrawPicture(Handle pic, const Rect *dst)
{
    GrafPort *port = qd.thePort;
    if (!port || !pic || !*pic || !dst)
        return;
    FRect f;
    RectToFRect(dst, &f);
    DrawContext ctx = {port, NewRgn(), false};
    if (ctx.clip)
        GetClip(ctx.clip);
    // The picture leaves its patterns, font and clip angle in the port; the
    // caller's are put back.
    Pattern bkPat = port->bkPat, fillPat = port->fillPat;
    uint16_t font = port->txFont;
    uint8_t face = port->txFace;
    float angle = TeloGetClipAngle(port), fontAngle = TeloGetFontAngle();
    if (TeloIsQDLegacyPicHandle(pic)) {
        TeloBrowsePictureQDLegacy(pic, &f, &ctx, nullptr, nullptr, DrawLine, DrawClip, DrawShape, DrawText, DrawImage);
        // Runs after the first pass has finished, so whatever it draws lies over the shapes.
        PlayLegacyTextAndComments(pic, dst);
    } else
        TeloBrowsePicture(pic, &f, &ctx, nullptr, nullptr, DrawLine, DrawClip, DrawShape, DrawText, DrawImage, 0.0f);
    if (ctx.clip) {
        // The saved clip goes back before its region is disposed.
        if (ctx.clipChanged)
            SetClip(ctx.clip);
        DisposeRgn(ctx.clip);
    }
    port->bkPat = bkPat;
    port->fillPat = fillPat;
    port->txFont = font;
    port->txFace = face;
    TeloSetClipAngle(port, angle);
    TeloSetFontAngle(fontAngle);
}

// The frame comes from the picture, while the resolution is a constant and is not derived from the
// data.
OSErr GetPictInfo(Handle pic, TeloPictInfo *info)
{
    if (!pic || !*pic || !info)
        return paramErr;
    TeloGetPicFrame(pic, &info->frame);
    info->hRes = info->vRes = kFixed72;
    return noErr;
}

void CvtPict2MacPict(Handle pic, int16_t)
{
    if (!pic || !*pic || GetTailleHandle(pic) < kTeloPicHeaderBytes)
        return;
    uint8_t *p = (uint8_t *)*pic;
    // The marker also makes a repeated call harmless: the first one replaces it below, and the
    // next finds another version and returns.
    if (p[12] != (uint8_t)(kTeloPicVersionWord >> 8) || p[13] != (uint8_t)kTeloPicVersionWord)
        return; // already in file order
    // Covers offsets 0 to 9. Each word is read in host order and written high byte first, so on a
    // little-endian machine the bytes 48 00 become 00 48.
    for (int i = 0; i < 5; i++) { // the size word and the frame
        uint16_t w;
        memcpy(&w, p + 2 * i, 2);
        p[2 * i] = (uint8_t)(w >> 8);
        p[2 * i + 1] = (uint8_t)w;
    }
    p[12] = (uint8_t)(kPict2Version >> 8);
    p[13] = (uint8_t)kPict2Version;
}

// Weak linkage lets an ordinary definition of the same function take over at link time without a
// clash.
__attribute__((weak)) Boolean TeloIsSVGData(const void *bytes, Size size)
{
    const uint8_t *p = (const uint8_t *)bytes;
    if (!p)
        return false;
    // The length is tested first so that memcmp stays inside the data.
    if (size >= kSvgMinBytes && (memcmp(p, "<?xml", 5) == 0 || memcmp(p, "<svg", 4) == 0))
        return true;
    if (size >= kSvgSearchBytes)
        for (Size i = 1; i <= size - 22; i++)
            if (memcmp(p + i, "<svg", 4) == 0)
                return true;
    return false;
}

} // extern "C"
