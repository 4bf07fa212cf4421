// UTF-8 text through a port. Outside the application's Unicode mode a run
// is shown in the interface's 8-bit charset (Shift-JIS under the Japanese
// interface, else Mac Roman). A legacy picture gets the 8-bit text, and,
// when that loses anything or the text is turned, a comment carrying the
// UTF-8 bytes and the angle, which DrawUTFPicture draws in their place.
#include "UTFText.h"
#include "FPictRecord.h"

#include "DrawText.h"
#include "ExtendedTE.h"
#include "ExtendedTEStyles.h"
#include "EncodedStrings.h"
#include "FontSettings.h"
#include "Memory.h"
#include "PictureBits.h"
#include "Pictures.h"
#include "PortText.h"
#include "Shapes.h"
#include "ShiftJIS.h"
#include "SingleByteText.h"
#include "TeloAntiAlaisDraw.h"
#include "TextState.h"
#include "ThemeState.h"
#include "QuickDraw.h"
#include "UnicodeInput.h"

#include <math.h>
#include <string.h>


namespace {

// Draws and measures UTF-8 runs by turning them into display units, then sending them through the
// Unicode or the 8-bit text calls. UTFDrawText chooses between a float picture, a legacy picture
// and direct drawing. For playback, DrawUTFPicture puts its own text and comment procedures into
// the port, and UTFTextProc draws the pending UTF-8 text instead of the 8-bit text that follows
// it. The rotation routines share one polar calculation about a centre; the ones for styled
// records build that centre from the record's destination rectangle.
const OSType kTagComment = TELO_FOURCC('u', 't', 'f', 'c');
const OSType kTagRecordedText = TELO_FOURCC('u', 't', 'f', '2');
const float kDegreesToRadians = 0.017453294f;
const float kMaxWidth = 32767.0f;

// The units in the interface's 8-bit charset; DisposeEncodedStr.
char *EightBit(const UniChar *units, int32_t count, int32_t *n)
{
    *n = 0;
    return TeloIsCurrentLanguageJaponais() ? UnicodeTextToShiftJis(units, 0, count, n)
                                           : UnicodeTextToMacRoman(units, 0, count, n);
}

// The music font's glyphs sit in the private-use block.
void MapMusicFont(const GrafPort *port, UniChar *units, int32_t count)
{
    // An ID of 0 means no music font is known, so the test also keeps a port with font 0 from
    // being shifted.
    if (!lirendaPrint || port->txFont != lirendaPrint)
        return;
    for (int32_t i = 0; i < count; i++)
        if (units[i] < 0x1000)
            units[i] = (UniChar)(kTeloMusicFontPrivateBase + units[i]);
}

// The classic text calls take a 16-bit count; a longer run is cut to 32767 rather than wrapping to
// a negative number.
int16_t Count16(int32_t n) { return (int16_t)(n > INT16_MAX ? INT16_MAX : n); }

// Moves the pen by the run's measured width along the angle. Vertical coordinates grow downwards,
// hence the minus sign: a width of 100 at 90 degrees moves the pen 100 up and about 0 across.
void AdvancePen(GrafPort *port, const char *text, int32_t offset, int32_t length, int16_t angle)
{
    float w = UTFTextWidth(port, text, offset, length);
    if (angle == 0) {
        FMove(w, 0);
        return;
    }
    float a = (float)angle * kDegreesToRadians;
    FMove(w * cosf(a), -w * sinf(a));
}

// Makes a port current for the length of a call.
struct CurrentPort {
    GrafPort *saved;
    explicit CurrentPort(GrafPort *port) : saved(qd.thePort)
    {
        if (port && port != saved)
            _SetPort(port);
    }
    ~CurrentPort()
    {
        if (qd.thePort != saved)
            _SetPort(saved);
    }
};

// The picture being played by DrawUTFPicture: the text procedure that was
// installed before it.
QDTextProcPtr gSavedText;

int32_t Factor(int16_t v) { return v ? v : 1; } // a damaged scaling reads 0 as 1

// Takes the place of the text procedure during playback. With no pending UTF-8 text, while the
// port is recording, or outside Unicode mode, the call goes on to the procedure found before, so
// the 8-bit text is drawn.
void UTFTextProc(int16_t count, const void *text, Point numer, Point denom)
{
    GrafPort *port = qd.thePort;
    int32_t length = 0;
    int16_t angle = 0;
    Handle pending = TeloGetPendingUTFText(&length, &angle);
    if (!port || port->picSave || !pending || !IsUnicodeApplication()) {
        (gSavedText ? gSavedText : StdText)(count, text, numer, denom);
        return;
    }
    // Works from whole points, and a size of 0 is scaled as 12, since scaling 0 itself would give
    // 0 again.
    int32_t truncated = (int32_t)port->txSize;
    float s = truncated ? (float)truncated : (float)kTeloDefaultTextSize;
    float r = TeloGetCurrentFontRatio();
    // The height's scale goes into the size and the ratio takes what is left for the width.
    // Doubling both turns size 12 into 24 and leaves the ratio as it was; doubling the width alone
    // leaves the size and doubles the ratio.
    TeloSetCurrentFontRatio((float)numer.h * (float)Factor(denom.v) * r /
                            ((float)Factor(denom.h) * (float)Factor(numer.v)));
    TextSize((float)numer.v * s / (float)Factor(denom.v));
    // Drawing allocates memory, which could move an unlocked block while its text is being read.
    HLock(pending);
    UTFDrawText(port, *pending, 0, length, angle);
    // Frees the text once drawn, so that the next text record in the picture is not replaced by it
    // as well.
    TeloFreePendingUTFText();
    TextSize((float)truncated);
    TeloSetCurrentFontRatio(r == 1.0f ? 0.0f : r);
}

} // namespace

extern "C" {

uint16_t lirendaPrint = 0;

UniChar *TeloUTFDisplayUnits(const char *text, int32_t offset, int32_t length, int32_t *count)
{
    *count = 0;
    if (!text || length <= 0)
        return nullptr;
    UniChar *units = UTFTextToUnicode(text, offset, length, count);
    // Replaces units one for one, so the count stays right: a letter, a tab and a letter remain
    // three units with a space in the middle.
    for (int32_t i = 0; units && i < *count; i++)
        if (units[i] < 32)
            units[i] = ' ';
    return units;
}

// Takes the same route as direct drawing in UTFDrawText, 8-bit or Unicode with the music-font
// shift, so that widths match what is shown. A run that cannot be converted measures 0.
float UTFTextWidth(GrafPort *port, const char *text, int32_t offset, int32_t length)
{
    if (!port)
        return 0;
    int32_t count;
    UniChar *units = TeloUTFDisplayUnits(text, offset, length, &count);
    if (!units)
        return 0;
    float width;
    if (!IsUnicodeApplication()) {
        int32_t n;
        char *bytes = EightBit(units, count, &n);
        // TextWidth takes no port and measures in the current one.
        CurrentPort current(port);
        width = bytes ? (float)TextWidth(bytes, 0, Count16(n)) : 0.0f;
        DisposeEncodedStr(bytes);
    } else {
        MapMusicFont(port, units, count);
        width = TeloPortTextWidth(port, units, 0, count, true);
    }
    DisposeEncodedStr(units);
    return width > kMaxWidth ? kMaxWidth : width;
}

// Measures in Unicode whatever the application's mode, without the music-font shift or the width
// limit. When it returns early, bounds is left untouched.
float UTFTextWidthPort(GrafPort *port, const char *text, int32_t offset, int32_t length, FRect *bounds)
{
    int32_t count;
    UniChar *units = TeloUTFDisplayUnits(text, offset, length, &count);
    if (!units || !port) {
        DisposeEncodedStr(units);
        return 0;
    }
    CurrentPort current(port);
    float width = TeloPortTextBound(port, units, 0, count, true, bounds);
    DisposeEncodedStr(units);
    return width;
}

void UTFDrawText(GrafPort *port, const char *text, int32_t offset, int32_t length, int16_t angle)
{
    if (!port || !text || length <= 0)
        return;
    CurrentPort current(port);
    if (port->picSave && !port->legacyQD) {
        // A float picture keeps the UTF-8 text and its angle.
        Ptr copy = NewPtrMem(length + 1, kTagRecordedText);
        if (!copy)
            return;
        memcpy(copy, text + offset, (size_t)length);
        copy[length] = 0;
        // The angle is in the port while the command is recorded and the pen moves, then the
        // caller's angle comes back.
        float savedAngle = port->txAngle;
        port->txAngle = angle;
        FRecordCommand(kFloatTextCommand, (double)port->fPnLocH, (double)port->fPnLocV, copy);
        DisposePtrMem(copy);
        AdvancePen(port, text, offset, length, angle);
        port->txAngle = savedAngle;
        return;
    }
    int32_t count;
    UniChar *units = TeloUTFDisplayUnits(text, offset, length, &count);
    if (!units)
        return;
    // With no picture open, the text goes straight to the port and no comment is needed.
    if (!port->picSave) {
        if (IsUnicodeApplication()) {
            MapMusicFont(port, units, count);
            TeloPortDrawClippedText(port, units, 0, count, true, (float)angle);
        } else {
            int32_t n;
            char *bytes = EightBit(units, count, &n);
            if (bytes)
                _DrawText(bytes, 0, Count16(n));
            DisposeEncodedStr(bytes);
        }
        DisposeEncodedStr(units);
        return;
    }
    int32_t n;
    char *bytes = EightBit(units, count, &n);
    if (!bytes) {
        DisposeEncodedStr(units);
        return;
    }
    // The lengths are compared first so that memcmp stays inside the 8-bit text. An accented
    // letter takes two bytes in UTF-8 and one in Mac Roman, so it fails on length; a tab keeps the
    // length but has become a space, so it fails on content.
    if (angle == 0 && n == length && memcmp(bytes, text + offset, (size_t)length) == 0) {
        _DrawText(bytes, 0, Count16(n)); // plain ASCII: the classic text says it all
    } else {
        // The comment's size is 16 bits; a longer run keeps only its 8-bit text.
        Handle comment = length <= INT16_MAX - kTeloUTFCommentHeader
                             ? NewHandleMem(length + kTeloUTFCommentHeader, kTagComment)
                             : nullptr;
        // Without a comment, because the run is too long or memory is short, the picture still
        // gets its 8-bit text.
        if (comment) {
            int16_t version = kTeloUTFCommentVersion;
            // The layout is the signature at 0, the version at 4, the angle at 6 and the UTF-8
            // bytes after the header, with no terminating zero.
            memcpy(*comment, kTeloUTFCommentSignature, 4);
            memcpy(*comment + 4, &version, 2);
            memcpy(*comment + 6, &angle, 2);
            memcpy(*comment + kTeloUTFCommentHeader, text + offset, (size_t)length);
            // The comment must precede its text in the picture: on playback UTFTextProc replaces
            // the text record that comes while the UTF-8 text is pending.
            PicComment(kTeloUTFCommentKind, (int16_t)(length + kTeloUTFCommentHeader), comment);
            DisposeHandleMem(comment);
        }
        TeloCollectUnicodeAlternateText(units, (uint16_t)(count > UINT16_MAX ? UINT16_MAX : count), angle);
        // Drawing the 8-bit text moves the pen along a flat line by that text's width. The pen is
        // therefore put back and moved again by the UTF-8 run's width at its angle.
        Point pen = port->pnLoc;
        _DrawText(bytes, 0, Count16(n));
        _MoveTo(pen.h, pen.v);
        AdvancePen(port, text, offset, length, angle);
    }
    DisposeEncodedStr(bytes);
    DisposeEncodedStr(units);
}

// Plays the picture with a copy of the port's procedures, so the caller's own table is not
// altered. The copy lives on the stack, so the port must have its old pointer back before the
// return.
void DrawUTFPicture(Handle picture, const Rect *rect)
{
    GrafPort *port = qd.thePort;
    if (!port || !picture)
        return;
    Rect frame;
    TeloGetPicFrame(picture, &frame);
    CQDProcs *saved = GetPortGrafProcs(port);
    CQDProcs procs;
    if (saved)
        procs = *saved;
    else
        SetStdCProcs(&procs);
    // Keeps the procedure of an outer playback, which is put back at the end.
    QDTextProcPtr outerText = gSavedText;
    gSavedText = procs.textProc;
    TeloSetUTFCommentChain(procs.commentProc);
    procs.textProc = UTFTextProc;
    procs.commentProc = UTFCommentProc;
    SetPortGrafProcs(port, &procs);
    DrawPicture(picture, rect);
    // A comment with no text record after it would leave its text pending, and a later playback
    // could draw it.
    TeloFreePendingUTFText();
    SetPortGrafProcs(port, saved);
    gSavedText = outerText;
    TeloSetUTFCommentChain(nullptr);
}

TeloRotation TeloRotationAbout(int32_t left, int32_t top, int32_t right, int32_t bottom, int16_t angle)
{
    // Dividing as float keeps the half: edges 10 and 21 give a centre of 15.5.
    return TeloRotation{(float)(left + right) / 2, (float)(top + bottom) / 2, angle};
}

void TeloRotateTransformPoint(const TeloRotation *rot, Point point, Point *out)
{
    if (!out)
        return;
    if (!rot || rot->angle == 0) {
        *out = point;
        return;
    }
    // Turns the point into a distance and an angle from the centre, adds the rotation and converts
    // back; dy is negated because v grows downwards. About centre (50, 50), a point at h 100, v 50
    // turned by 90 degrees lands at h 50, v 0.
    float dx = (float)point.h - rot->cx, dy = (float)point.v - rot->cy;
    float r = sqrtf(dx * dx + dy * dy);
    float t = atan2f(-dy, dx) + (float)rot->angle * kDegreesToRadians;
    // Centre and offset are each cut towards zero before they are added: 15.5 and 4.7 give 19, not
    // 20.
    out->h = (int16_t)((int32_t)truncf(rot->cx) + (int32_t)truncf(r * cosf(t)));
    out->v = (int16_t)((int32_t)truncf(-r * sinf(t)) + (int32_t)truncf(rot->cy));
}

// A displacement has no position, so the centre is not used. Moving 10 right at 90 degrees gives h
// 0 and v -10, and -10 is returned even when out is null.
int16_t TeloRotateTransformXYMove(const TeloRotation *rot, Point *out, float dx, float dy)
{
    Point p;
    if (!rot || rot->angle == 0) {
        p.h = (int16_t)dx;
        p.v = (int16_t)dy;
    } else {
        float r = sqrtf(dx * dx + dy * dy);
        float t = atan2f(-dy, dx) + (float)rot->angle * kDegreesToRadians;
        p.h = (int16_t)truncf(r * cosf(t));
        p.v = (int16_t)truncf(-r * sinf(t));
    }
    if (out)
        *out = p;
    return p.v;
}

void TeloRotateGetCorners(const TeloRotation *rot, int32_t left, int32_t top, int32_t right, int32_t bottom,
                          Point *c1, Point *c2, Point *c3, Point *c4)
{
    // A Point holds v first, so each pair is top or bottom, then left or right. Coordinates are
    // cut to 16 bits here, and a null output is skipped.
    Point in[4] = {{(int16_t)top, (int16_t)left},
                   {(int16_t)top, (int16_t)right},
                   {(int16_t)bottom, (int16_t)left},
                   {(int16_t)bottom, (int16_t)right}};
    Point *out[4] = {c1, c2, c3, c4};
    for (int i = 0; i < 4; i++)
        if (out[i])
            TeloRotateTransformPoint(rot, in[i], out[i]);
}

} // extern "C"

namespace {

// The closed outline top-left, top-right, bottom-right, bottom-left.
void TraceRotated(const TeloRotation *rot, const Rect *rect)
{
    Point c[4];
    TeloRotateGetCorners(rot, rect->left, rect->top, rect->right, rect->bottom, &c[0], &c[1], &c[2], &c[3]);
    _MoveTo(c[0].h, c[0].v);
    _LineTo(c[1].h, c[1].v);
    // The corners arrive row by row, so the fourth is visited before the third; taking them in
    // order would cross the outline.
    _LineTo(c[3].h, c[3].v);
    _LineTo(c[2].h, c[2].v);
    _LineTo(c[0].h, c[0].v);
}

} // namespace

extern "C" {

// The lines between OpenRgn and CloseRgn are collected into the region instead of being drawn.
// They need a current port, whose pen ends at the rotated top-left corner. The caller disposes of
// the region.
RgnHandle TeloRotateGetRgnFromRect(const TeloRotation *rot, const Rect *rect)
{
    if (!rect || !qd.thePort)
        return nullptr;
    RgnHandle rgn = NewRgn();
    if (!rgn)
        return nullptr;
    OpenRgn();
    TraceRotated(rot, rect);
    CloseRgn(rgn);
    return rgn;
}

// Works like the region version but returns a polygon, which the caller must kill.
PolyHandle TeloRotateGetPolyFromRect(const TeloRotation *rot, const Rect *rect)
{
    if (!rect || !qd.thePort)
        return nullptr;
    PolyHandle poly = OpenPoly();
    if (!poly)
        return nullptr;
    TraceRotated(rot, rect);
    ClosePoly();
    return poly;
}

namespace {

// Reads through the handle, so te must not be null; the callers test it first.
TeloRotation RecordRotation(ExtendedTEHandle te)
{
    const ExtendedTERec *r = *te;
    return TeloRotationAbout(r->destRect.left, r->destRect.top, r->destRect.right, r->destRect.bottom, r->rotation);
}

} // namespace

void ExtendedSetViewZoom(ExtendedTEHandle te, float zoom)
{
    if (te && (*te)->hStyle)
        (*(*te)->hStyle)->zoom = zoom;
}

void ExtendedRotateTransformPoint(ExtendedTEHandle te, Point point, Point *out)
{
    if (!te) {
        if (out)
            *out = point;
        return;
    }
    TeloRotation rot = RecordRotation(te);
    TeloRotateTransformPoint(&rot, point, out);
}

int16_t ExtendedRotateTransformXYMove(ExtendedTEHandle te, Point *out, float dx, float dy)
{
    // A null record becomes an angle of 0, which leaves the displacement unturned apart from
    // dropping its fractions.
    TeloRotation rot = te ? RecordRotation(te) : TeloRotation{0, 0, 0};
    return TeloRotateTransformXYMove(&rot, out, dx, dy);
}

void ExtendedRotateGetCorners(ExtendedTEHandle te, Point *c1, Point *c2, Point *c3, Point *c4)
{
    if (!te)
        return;
    TeloRotation rot = RecordRotation(te);
    const LongRect d = (*te)->destRect;
    TeloRotateGetCorners(&rot, d.left, d.top, d.right, d.bottom, c1, c2, c3, c4);
}

RgnHandle ExtendedRotateGetRgnFromRect(ExtendedTEHandle te, const Rect *rect)
{
    TeloRotation rot = te ? RecordRotation(te) : TeloRotation{0, 0, 0};
    return TeloRotateGetRgnFromRect(&rot, rect);
}

PolyHandle ExtendedRotateGetPolyFromRect(ExtendedTEHandle te, const Rect *rect)
{
    TeloRotation rot = te ? RecordRotation(te) : TeloRotation{0, 0, 0};
    return TeloRotateGetPolyFromRect(&rot, rect);
}

RgnHandle ExtendedRotateGetDestRgn(ExtendedTEHandle te)
{
    if (!te)
        return nullptr;
    // Copied out because creating the region can move memory, and a pointer into the record would
    // then be stale. The view turns about the centre of the destination rectangle, not its own.
    const Rect view = (*te)->viewRect;
    return ExtendedRotateGetRgnFromRect(te, &view);
}

} // extern "C"
