// Float picture playing. One call reads one stream from its header to END
// with a position that never passes the end of the data: counts read from
// the stream are bounded by the bytes left and images by a pixel cap, so a
// damaged or hostile picture stops early instead of allocating or reading
// past what it holds. The port's pen and colour state and its float text
// size are put back at the end. Main thread only; callbacks run inside.
#include "FPictPlay.h"

#include "PictPlayer.h"

#include "Base64.h"
#include "FPictRecord.h"
#include "ColorManager.h"
#include "FontRegistry.h"
#include "FontSettings.h"
#include "Memory.h"
#include "OffscreenPixels.h"
#include "OffscreenTransform.h"
#include "OffscreenWorlds.h"
#include "PictureBits.h"
#include "Polygons.h"
#include "Regions.h"
#include "Shapes.h"

#include <math.h>
#include <string.h>

#include <vector>

namespace {

const OSType kTagPoints = TELO_FOURCC('p', 'z', 'b', 'f');
const OSType kTagCorners = TELO_FOURCC('t', 'p', 'c', 'c');
const OSType kTagClipRects = TELO_FOURCC('t', 'p', 'c', 'r');
const OSType kTagImageText = TELO_FOURCC('t', 'p', 'c', 'i');
const OSType kTagImageBytes = TELO_FOURCC('t', 'p', 'c', 'b');
const float kDefaultTextSize = 12.0f;
const int32_t kVersionRoom = 100;
const int32_t kFontNameRoom = 1023;
const int32_t kTextRoom = 4096;
const float kWholePlane = 30000.0f; // a clip this wide needs no rotation
const int16_t kTextModeOr = 8;
const float kResolution = 72.0f;
// Fewest bytes a number token takes in a stream: a digit and a separator.
const int32_t kMinTokenBytes = 2;

// State of one playing call. data points straight into the picture handle's block, so a callback
// must not resize or dispose the picture. positions holds the start offset of each argument of the
// current command; the command loop clears it and later takes its size as the number of arguments
// read.
struct Player {
    const uint8_t *data;
    int32_t size, pos;
    FRect frame, dst;
    float cx, cy, angle;
    void *user;
    FPictLineProc lineProc;
    FPictClipProc clipProc;
    FPictShapeProc shapeProc;
    FPictTextProc textProc;
    FPictBitsProc bitsProc;
    char fontName[kFontNameRoom];
    float textSize, textAngle;
    int32_t textStyle;
    bool hasGradient;
    FPictGradient gradient;
    std::vector<int32_t> positions;

    // Most tokens that the rest of the stream can hold.
    int64_t TokensLeft() const { return (int64_t)(size - pos) / kMinTokenBytes + 1; }
    // Has to run once before each argument is read. A reader that forgot it would make the command
    // loop skip one token too many, into the next command.
    void Mark() { positions.push_back(pos); }
    float Float()
    {
        // v starts at 0, so a read that stores nothing still yields a defined value.
        Mark();
        float v = 0;
        pos = FPictReadFloat(data, pos, size, &v);
        return v;
    }
    int32_t Int()
    {
        Mark();
        int32_t v = 0;
        pos = FPictReadInt(data, pos, size, &v);
        return v;
    }
    // A pattern counts as one argument, however many bytes its token takes.
    void Pattern(uint8_t *pattern)
    {
        Mark();
        pos = FPictReadPattern(data, pos, size, pattern);
    }
    void Token(char *buffer, int32_t capacity)
    {
        Mark();
        // Emptied first, so a read that stores nothing leaves an empty string instead of stale
        // bytes.
        buffer[0] = 0;
        pos = FPictReadToken(data, pos, size, buffer, capacity);
    }
    // Destination width over frame width: a frame 100 wide shown 200 wide gives 2. A frame without
    // width gives 1, so pen and text sizes keep their value where a division by zero would spoil
    // them.
    float ScaleX() const
    {
        float fw = frame.right - frame.left;
        return fw != 0 ? (dst.right - dst.left) / fw : 1.0f;
    }
    float ScaleY() const
    {
        float fh = frame.bottom - frame.top;
        return fh != 0 ? (dst.bottom - dst.top) / fh : 1.0f;
    }
    void Point(float *x, float *y) { FPictMapPoint(x, y, &frame, &dst); }
    // Null unless a GRADIENT command came since the last drawing command. The pointer leads into
    // the Player, so it holds for the callback's duration.
    const FPictGradient *PendingGradient() const { return hasGradient ? &gradient : nullptr; }
};

// Both control points sit on the anchor, which makes the segments between such points straight.
void SetCornerPoint(BzPoint *p, float x, float y) { TeloBezierSetPoint(p, x, y, x, y, x, y); }

// Returns a new handle that the caller disposes, or null when memory is short. pts may be null if
// count is 0.
Handle NewPoints(const BzPoint *pts, int32_t count)
{
    Handle h = NewHandleMem((Size)count * (Size)sizeof(BzPoint), kTagPoints);
    if (h && count > 0)
        memcpy(*h, pts, (size_t)count * sizeof(BzPoint));
    return h;
}

// Hands a Bezier shape to the shape callback, turned by the picture angle.
void CallShape(Player &p, FPictShape &shape, int32_t verb, const float *rgb)
{
    // A failed allocation ends here, so callers can pass the result of NewPoints on without
    // testing it.
    if (!shape.points)
        return;
    // The points are turned in place inside the handle, so a shape may go through here once; a
    // second call would turn it again.
    if (p.angle != 0)
        FPictRotateBezier((BzPoint *)*shape.points, shape.count, p.cx, p.cy, p.angle);
    GrafPort *port = qd.thePort;
    float pen[2] = {port->fPnSizeH, port->fPnSizeV};
    // Overwrites whatever verb the caller put in the struct, so the struct and the separate
    // argument agree.
    shape.verb = verb;
    p.shapeProc(p.user, kTeloShapeBezier, verb, &shape, rgb, rgb, nullptr, 0, pen, p.PendingGradient());
}

// Reads the four coordinates before looking at the callbacks, so that the argument positions are
// complete for the command callback even if nothing draws. An upright line goes to the line
// callback first; a turned line, or one that callback declines, becomes a Bezier shape.
void PlayLine(Player &p)
{
    float line[4];
    for (float &v : line)
        v = p.Float();
    p.Point(&line[0], &line[1]);
    p.Point(&line[2], &line[3]);
    if (!p.lineProc && !p.shapeProc)
        return;
    GrafPort *port = qd.thePort;
    float rgb[3];
    SimplifyRGBAndMode(kFVerbPaint, rgb);
    float pen[2] = {port->fPnSizeH, port->fPnSizeV};
    // A true result means the line is drawn. The line callback gets no angle, so it is asked just
    // when the picture is upright.
    if (p.lineProc && p.angle == 0 && p.lineProc(p.user, line, rgb, nullptr, 0, pen))
        return;
    if (!p.shapeProc)
        return;
    // A stroke has one width where the pen has two, so the larger side is used: a pen of 2 by 3
    // strokes 3 wide.
    FPictShape shape = {kFVerbFrame, kBzCapButt, kBzJoinRound, 1.0f, fmaxf(pen[0], pen[1]), 0, nullptr};
    int32_t verb = kFVerbFrame;
    // With this cap the line is the area the rectangular pen sweeps, so its outline is built as a
    // polygon and painted. The other caps stroke the two end points.
    if (port->lineCap == kFCapQD) {
        TeloPenLineShape(line[0], line[1], line[2], line[3], pen[0], pen[1]);
        int32_t n = 0;
        BzPoint *pts = TeloTmpBShape(&n);
        // A null result becomes a count of 0, which keeps NewPoints from copying out of a null
        // pointer.
        shape.count = pts ? n : 0;
        shape.points = NewPoints(pts, shape.count);
        verb = kFVerbPaint;
    } else {
        BzPoint pts[2];
        SetCornerPoint(&pts[0], line[0], line[1]);
        SetCornerPoint(&pts[1], line[2], line[3]);
        shape.count = 2;
        shape.points = NewPoints(pts, 2);
    }
    CallShape(p, shape, verb, rgb);
    // The handle stays the player's: it is freed as soon as the callback returns.
    if (shape.points)
        DisposeHandleMem(shape.points);
}

// Takes the same two steps as PlayLine: offered as a plain rectangle while upright, otherwise or
// when declined sent as four corners.
void PlayRect(Player &p)
{
    int32_t verb = p.Int();
    FRect r;
    r.left = p.Float();
    r.top = p.Float();
    r.right = p.Float();
    r.bottom = p.Float();
    FPictMapRect(&r, &p.frame, &p.dst);
    if (!p.shapeProc)
        return;
    float rgb[3];
    // The colour is worked out for the recorded verb and the verb is replaced afterwards, so an
    // ERASE arrives as PAINT with the colour that erasing uses.
    verb = SimplifyRGBAndMode((int16_t)verb, rgb);
    GrafPort *port = qd.thePort;
    float pen[2] = {port->fPnSizeH, port->fPnSizeV};
    if (p.angle == 0 &&
        p.shapeProc(p.user, kTeloShapeRect, verb, &r, rgb, rgb, nullptr, 0, pen, p.PendingGradient()))
        return;
    // Corners run round the outline: top left, top right, bottom right, bottom left. Another order
    // would cross the edges.
    BzPoint pts[4];
    SetCornerPoint(&pts[0], r.left, r.top);
    SetCornerPoint(&pts[1], r.right, r.top);
    SetCornerPoint(&pts[2], r.right, r.bottom);
    SetCornerPoint(&pts[3], r.left, r.bottom);
    // A right angle has a miter ratio of about 1.41, so under the usual meaning of the limit 1.5
    // keeps the corners sharp. The leading 0 is a placeholder that CallShape replaces.
    FPictShape shape = {0, kBzCapButt, kBzJoinMiter, 1.5f, fmaxf(pen[0], pen[1]), 4, NewPoints(pts, 4)};
    // Four corners framed as an open path would lack the edge from the last to the first, hence
    // the closed verb.
    CallShape(p, shape, verb == kFVerbFrame ? kFVerbClosedFrame : verb, rgb);
    if (shape.points)
        DisposeHandleMem(shape.points);
}

// Arguments come as verb, line width, join and miter limit, then six numbers a point: incoming
// control, anchor, outgoing control. WriteShape in the recorder uses the same order, so the two
// must change together.
void PlayShape(Player &p, int32_t count)
{
    int32_t verb = p.Int();
    float w = p.Float();
    // A single width cannot follow two scales, so the larger product wins: width 2 with scales 1.5
    // and 2 becomes 4.
    w = fmaxf(w * p.ScaleX(), w * p.ScaleY());
    int32_t join = p.Int();
    float miter = p.Float();
    // The recorder declares 6 x n + 4 arguments. The whole division drops the rest: 16 gives 13 /
    // 6 = 2 points, and a count of 3 or less gives none.
    int64_t n = count > 3 ? ((int64_t)count - 3) / 6 : 0;
    // Six numbers a point: never more points than the bytes left can hold.
    int64_t room = p.TokensLeft() / 6 + 1;
    // With 120 bytes left TokensLeft is 61 and room is 61 / 6 + 1 = 11, so a count claiming
    // millions of points asks for memory for 11 at most.
    if (n > room)
        n = room;
    if (!p.shapeProc) {
        for (int64_t i = 0; i < 6 * n && p.pos < p.size; i++) {
            p.Mark(); // read, not converted: nothing will draw them
            p.pos = FPictReadToken(p.data, p.pos, p.size, nullptr, 0);
        }
        return;
    }
    // If this fails n becomes 0 and no point is read here; the command loop then skips the
    // declared numbers, so the next command is still found.
    Handle points = NewHandleMem((Size)n * (Size)sizeof(BzPoint), kTagPoints);
    if (!points)
        n = 0;
    for (int64_t i = 0; i < n; i++) {
        float v[6];
        for (float &f : v)
            f = p.Float();
        p.Point(&v[0], &v[1]);
        p.Point(&v[2], &v[3]);
        p.Point(&v[4], &v[5]);
        BzPoint pt;
        TeloBezierSetPoint(&pt, v[0], v[1], v[2], v[3], v[4], v[5]);
        // The handle is dereferenced for each copy instead of keeping a pointer across the calls
        // in between.
        memcpy(*points + i * sizeof pt, &pt, sizeof pt);
    }
    GrafPort *port = qd.thePort;
    // The QuickDraw cap, like any value that is neither round nor square, ends the stroke butt.
    int32_t cap = port->lineCap == kFCapRound ? kBzCapRound : port->lineCap == kFCapSquare ? kBzCapSquare : kBzCapButt;
    if (p.shapeProc && points) {
        float rgb[3];
        verb = SimplifyRGBAndMode((int16_t)verb, rgb);
        FPictShape shape = {verb, cap, join, miter, w, (int32_t)n, points};
        CallShape(p, shape, verb, rgb);
    }
    if (points)
        DisposeHandleMem(points);
}

// Uses the font name, size, style and angle left by the last font command. The text buffer comes
// from the heap and just for a text callback; without one the string is stepped over.
void PlayText(Player &p)
{
    float x = p.Float(), y = p.Float();
    p.Point(&x, &y);
    Ptr text = p.textProc ? NewPtrMem(kTextRoom, kTagImageText) : nullptr;
    if (!text) {
        // The string still has to be consumed and marked here, or the flag after it would be read
        // from the text itself.
        p.Mark();
        p.pos = FPictReadToken(p.data, p.pos, p.size, nullptr, 0);
    } else {
        p.Token(text, kTextRoom);
    }
    Boolean transcode = p.Int() != 0;
    if (p.textProc && text) {
        uint16_t font = TeloGetFontIDFromName(p.fontName);
        // Only the origin is turned about the picture centre. The glyphs get their slant from the
        // angle below.
        if (p.angle != 0)
            FPictRotatePoint(&x, &y, p.cx, p.cy, p.angle);
        float rgb[3];
        SimplifyRGBAndMode(kFVerbPaint, rgb);
        float savedAngle = TeloGetFontAngle();
        // The picture's turn adds to the text's own: text recorded at 30 degrees in a picture
        // turned by 15 draws at 45.
        float angle = p.angle + p.textAngle;
        // The font angle is global state for the callback's time and is put back right after it.
        TeloSetFontAngle(angle);
        static const float kUnit[2] = {1.0f, 1.0f};
        p.textProc(p.user, text, (int32_t)strlen(text), (int16_t)font, (int16_t)p.textStyle, kTextModeOr, kUnit, rgb,
                   transcode, x, y, p.textSize, 0.0f, angle, p.ScaleX());
        TeloSetFontAngle(savedAngle);
    }
    if (text)
        DisposePtrMem(text);
}

// The image string, read by its own loop but never past the stream: a
// quoted string with escapes or a bare run of bytes above 32. A new
// NUL-terminated block, or null.
Ptr ReadImageText(Player &p)
{
    // The whole string is one argument, so it gets one mark.
    p.Mark();
    int32_t pos = p.pos;
    // Bytes from 128 up are negative in the signed cast and are skipped together with the blanks.
    while (pos < p.size && (int8_t)p.data[pos] <= 32)
        pos++;
    // The string cannot be longer than the rest of the stream, so this size lets the loops below
    // store without a bound check. On failure they still advance, which leaves the position after
    // the string.
    Ptr text = NewPtrMem((Size)(p.size - pos) + 1, kTagImageText);
    int32_t n = 0;
    if (pos < p.size && p.data[pos] == '"') {
        pos++;
        while (pos < p.size && p.data[pos] != '"') {
            // A backslash is dropped and the byte after it kept as it is, so an escaped quote does
            // not end the string. A backslash that is the last byte of the data is kept.
            if (p.data[pos] == '\\' && pos + 1 < p.size)
                pos++;
            if (text)
                text[n++] = (char)p.data[pos];
            pos++;
        }
        // Steps over the closing quote, which is absent if the data ended inside the string.
        if (pos < p.size)
            pos++;
    } else {
        while (pos < p.size && p.data[pos] > 32) {
            if (text)
                text[n++] = (char)p.data[pos];
            pos++;
        }
    }
    if (text)
        text[n] = 0;
    p.pos = pos;
    return text;
}

// A width x height image with an opacity plane from the packed planes;
// bytes the data does not supply stay 0 (transparent black).
Offscreen *DecodeImage(const char *text, int32_t width, int32_t height)
{
    int64_t area = (int64_t)width * height;
    // Sides must fit the 16-bit Rect below. The pixel cap keeps area x 4 at 268435456 or less, so
    // the casts to int32_t lose nothing.
    if (width <= 0 || height <= 0 || width > INT16_MAX || height > INT16_MAX || area > kFPictMaxImagePixels)
        return nullptr;
    // Starts empty; the Base64 decoder fills it with the packed bytes.
    Handle packed = NewHandleMem(0, kTagImageBytes);
    if (!packed)
        return nullptr;
    TeloDecodeBase64(text, packed);
    // Has to be cleared, since unpacking may stop before all four planes are filled.
    Ptr planes = NewPtrMemClear((Size)(area * 4), kTagImageBytes);
    Offscreen *image = nullptr;
    if (planes) {
        TeloRLEUnpack(*packed, (int32_t)GetTailleHandle(packed), (int32_t)(area * 4), planes);
        Rect r = {0, 0, (int16_t)height, (int16_t)width};
        image = OffscreenCreate(&r);
    }
    if (image) {
        // The opacity plane must exist before the image is asked for its pointers.
        OffscreenCreateAlpha(image);
        uint8_t *pixels = nullptr, *opacity = nullptr;
        uint32_t rowBytes = 0, opacityRowBytes = 0;
        uint16_t step = 0, opacityStep = 0;
        OffscreenGetInfo(image, nullptr, &pixels, &rowBytes, &step, &opacity, &opacityRowBytes, &opacityStep,
                         nullptr);
        const uint8_t *in = (const uint8_t *)planes;
        // Row by row through pointers: a printed page's image has tens of
        // millions of pixels.
        for (int32_t y = 0; pixels && y < height; y++) {
            // Offset of the row within a plane; the planes follow each other as red, green, blue,
            // opacity. In a 4 x 2 image the area is 8, so pixel (1, 1) has debut 4 and its values
            // at 5, 13, 21 and 29.
            const size_t debut = (size_t)y * (size_t)width;
            const uint8_t *rouge = in + debut, *vert = in + area + debut, *bleu = in + 2 * area + debut;
            uint8_t *px = pixels + (size_t)y * rowBytes;
            for (int32_t x = 0; x < width; x++, px += step) {
                // Planes are in red, green, blue order but a pixel holds blue in byte 0 and red in
                // byte 2. EncodeImage reads the same bytes back.
                px[2] = rouge[x];
                px[1] = vert[x];
                px[0] = bleu[x];
            }
            if (opacity) {
                const uint8_t *alpha = in + 3 * area + debut;
                uint8_t *o = opacity + (size_t)y * opacityRowBytes;
                for (int32_t x = 0; x < width; x++, o += opacityStep)
                    *o = alpha[x];
            }
        }
    }
    if (planes)
        DisposePtrMem(planes);
    DisposeHandleMem(packed);
    return image;
}

// Reads the eight arguments that WriteOffscreen declares: both sides, four edges, the mode and the
// image string. The image belongs to the player and is closed once the callback returns.
void PlayImage(Player &p)
{
    int32_t width = p.Int(), height = p.Int();
    FRect d;
    d.left = p.Float();
    d.top = p.Float();
    d.right = p.Float();
    d.bottom = p.Float();
    FPictMapRect(&d, &p.frame, &p.dst);
    p.Int(); // the transfer mode of the recorded call
    Ptr text = ReadImageText(p);
    if (!p.bitsProc || !text) {
        if (text)
            DisposePtrMem(text);
        return;
    }
    Offscreen *image = DecodeImage(text, width, height);
    DisposePtrMem(text);
    if (!image)
        return;
    FRect src = {0, 0, (float)width, (float)height};
    if (p.angle != 0) {
        // If turning fails, the upright image is drawn at the unturned place.
        Offscreen *turned = OffscreenRotate(image, 0, 0, 0, 0, -p.angle);
        if (turned) {
            // The first image is closed before its pointer is replaced, so one image is left to
            // close at the end.
            TeloClosePortOffscreen(image);
            image = turned;
            Rect b;
            // A turned image has its own bounds, which differ in size and may not start at 0, so
            // the source rectangle is taken from them.
            OffscreenGetInfo(image, &b, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
            float rw = (float)(b.right - b.left), rh = (float)(b.bottom - b.top);
            src = {(float)b.left, (float)b.top, (float)b.right, (float)b.bottom};
            float mx = (d.left + d.right) / 2, my = (d.top + d.bottom) / 2;
            FPictRotatePoint(&mx, &my, p.cx, p.cy, p.angle);
            // Keeps the scale and gives the turned bounds their own size. An image of 100 x 50
            // shown at 200 x 100 and turned by 90 degrees has bounds of 50 x 100: w is 50 x 200 /
            // 100 = 100 and h is 100 x 100 / 50 = 200.
            float w = rw * (d.right - d.left) / (float)width, h = rh * (d.bottom - d.top) / (float)height;
            // The box is centred on the turned centre of the old destination, so the image turns
            // about the picture centre, not its own corner.
            d = {mx - w / 2, my - h / 2, mx + w / 2, my + h / 2};
        }
    }
    p.bitsProc(p.user, image, &src, &d, kResolution, kResolution);
    TeloClosePortOffscreen(image);
}

// The rotated clip as a region of the painted quadrilaterals.
void ClipThroughRegion(Player &p, Handle rects, float t)
{
    // Four points for each rectangle, in outline order. Where this function gives up before the
    // region exists, the clip callback is not called and its current clip stays.
    Handle corners = TeloFRectsRotatedTo4FPoints(rects, p.cx, p.cy, t);
    if (!corners)
        return;
    int32_t n = (int32_t)(GetTailleHandle(corners) / (Size)sizeof(FPoint));
    if (n < 4) {
        DisposeHandleMem(corners);
        return;
    }
    const FPoint *c = (const FPoint *)*corners;
    float minX = c[0].x, minY = c[0].y, maxX = c[0].x, maxY = c[0].y;
    for (int32_t i = 1; i < n; i++) {
        minX = fminf(minX, c[i].x);
        minY = fminf(minY, c[i].y);
        maxX = fmaxf(maxX, c[i].x);
        maxY = fmaxf(maxY, c[i].y);
    }
    // Rounded outward so that partly covered pixels fit: from -3.4 to 7.2 the box runs from -4 to
    // 8, 12 wide.
    int32_t left = (int32_t)floorf(minX), top = (int32_t)floorf(minY);
    int32_t right = (int32_t)ceilf(maxX), bottom = (int32_t)ceilf(maxY);
    // An empty box has nothing to paint; the other limits keep the offscreen within 16-bit
    // coordinates and the image pixel cap.
    if (right <= left || bottom <= top || right - left > INT16_MAX || bottom - top > INT16_MAX ||
        (int64_t)(right - left) * (bottom - top) > kFPictMaxImagePixels) {
        DisposeHandleMem(corners);
        return;
    }
    // The box starts at 0, so left and top are taken off each corner and added back to the
    // finished region.
    Rect box = {0, 0, (int16_t)(bottom - top), (int16_t)(right - left)};
    GrafPort *saved = qd.thePort;
    Offscreen *off = OffscreenCreate(&box);
    if (!off) {
        DisposeHandleMem(corners);
        return;
    }
    _SetPort(off);
    off->legacyQD = 1;
    RGBColor black = {0, 0, 0}, white = {65535, 65535, 65535};
    RGBForeColor(&black);
    // White quadrilaterals on a black ground, so rectangles that overlap merge into one area.
    PaintRect(&box);
    RGBForeColor(&white);
    for (int32_t q = 0; q + 4 <= n; q += 4) {
        c = (const FPoint *)*corners;
        int16_t x[4], y[4];
        for (int k = 0; k < 4; k++) {
            // The corner is cut to a whole number before the shift: 7.8 with left -4 becomes 7 + 4
            // = 11.
            x[k] = (int16_t)((int32_t)c[q + k].x - left);
            y[k] = (int16_t)((int32_t)c[q + k].y - top);
        }
        PolyHandle poly = OpenPoly();
        _MoveTo(x[0], y[0]);
        for (int k = 1; k < 4; k++)
            _LineTo(x[k], y[k]);
        ClosePoly();
        if (poly) {
            PaintPoly(poly);
            KillPoly(poly);
        }
    }
    // The port goes back before the offscreen is closed; otherwise the current port would be a
    // closed one.
    _SetPort(saved);
    DisposeHandleMem(corners);
    RgnHandle rgn = TeloCreateRgnFromOffscreen(off);
    TeloClosePortOffscreen(off);
    if (!rgn)
        return;
    _OffsetRgn(rgn, (int16_t)left, (int16_t)top);
    Handle list = FConvertRgnToRects(*rgn, nullptr, nullptr);
    // The angle is 0 because the region already contains the turn.
    if (list)
        p.clipProc(p.user, list, nullptr, *rgn, 0.0f);
    FDisposeRgnRects(list);
    DisposeRgn(rgn);
}

// Arguments are the clip's own angle, then four edges a rectangle. The list is handed over with an
// angle when the callback can turn it or no turn matters, and otherwise turned here into a region.
void PlayClip(Player &p, int32_t count)
{
    float clipAngle = p.Float();
    // One angle plus four numbers each: a count of 9 gives (9 - 1) / 4 = 2 rectangles.
    int64_t n = count > 1 ? ((int64_t)count - 1) / 4 : 0;
    int64_t room = p.TokensLeft() / 4 + 1;
    if (n > room)
        n = room;
    Handle all = n > 0 ? NewHandleMem((Size)n * (Size)sizeof(FRect), kTagClipRects) : nullptr;
    // Runs even without memory for the list, so the arguments are consumed either way.
    for (int64_t i = 0; i < n; i++) {
        FRect r;
        r.left = p.Float();
        r.top = p.Float();
        r.right = p.Float();
        r.bottom = p.Float();
        FPictMapRect(&r, &p.frame, &p.dst);
        if (all)
            memcpy(*all + i * sizeof r, &r, sizeof r);
    }
    if (!all || !p.clipProc) {
        if (all)
            DisposeHandleMem(all);
        return;
    }
    // A list of one is kept as it is; it is the clip itself.
    if (n > 1) {
        // The first rectangle of a longer list is the bounding box.
        memmove(*all, *all + sizeof(FRect), (size_t)(n - 1) * sizeof(FRect));
        RetailleHandle(all, (Size)(n - 1) * (Size)sizeof(FRect));
    }
    float t = clipAngle + p.angle;
    FRect first;
    memcpy(&first, *all, sizeof first);
    // Tested after mapping and after the bounding box is gone. A rectangle this large covers the
    // drawing at any angle.
    bool whole = first.left <= -kWholePlane && first.top <= -kWholePlane && first.right >= kWholePlane &&
                 first.bottom >= kWholePlane;
    // Calling the callback with null arguments asks whether it can turn a clip itself. The
    // question is put just when the angle is not 0 and the clip is limited.
    if (t == 0 || whole || p.clipProc(nullptr, nullptr, nullptr, nullptr, 0.0f))
        p.clipProc(p.user, all, &p.dst, nullptr, t);
    else
        ClipThroughRegion(p, all, t);
    DisposeHandleMem(all);
}

// Gives each playing the same start, whatever the port held. The recorder leaves out a fill
// pattern that is still black, so black has to be set here.
void SetStartState(GrafPort *port)
{
    port->fPnSizeH = port->fPnSizeV = 1.0f;
    port->lineCap = kFCapQD;
    port->rgbFgColor = {0, 0, 0};
    port->fgOpacity = 255;
    port->rgbBkColor = {65535, 65535, 65535};
    port->bkOpacity = 255;
    PenPixPat(nullptr);
    BackPixPat(nullptr);
    TeloSetClipAngle(port, 0.0f);
    port->txSize = kDefaultTextSize;
    port->fillPat = qd.black;
}

} // namespace

extern "C" {

void FPictMapPoint(float *x, float *y, const FRect *frame, const FRect *dst)
{
    // Linear map of each axis: with a frame from 0 to 100 and a destination from 10 to 210, x = 25
    // gives 10 + 25 x 200 / 100 = 60. A frame without width or height puts the point on the
    // destination's left or top edge.
    float fw = frame->right - frame->left, fh = frame->bottom - frame->top;
    *x = fw != 0 ? dst->left + (*x - frame->left) * (dst->right - dst->left) / fw : dst->left;
    *y = fh != 0 ? dst->top + (*y - frame->top) * (dst->bottom - dst->top) / fh : dst->top;
}

void FPictMapRect(FRect *r, const FRect *frame, const FRect *dst)
{
    FPictMapPoint(&r->left, &r->top, frame, dst);
    FPictMapPoint(&r->right, &r->bottom, frame, dst);
}

void FPictRotatePoint(float *x, float *y, float cx, float cy, float angle)
{
    // The sign is turned because y grows downward, so a positive angle turns counterclockwise on
    // screen: (10, 0) about the origin by 90 degrees becomes (0, -10).
    double a = -angle * M_PI / 180.0, s = sin(a), c = cos(a);
    // Both offsets are taken before either result is stored, since y needs the old x.
    double dx = *x - cx, dy = *y - cy;
    *x = (float)(cx + dx * c - dy * s);
    *y = (float)(cy + dx * s + dy * c);
}

// Turning the control points with their anchor keeps the curve's form. A null pts is accepted and
// does nothing.
void FPictRotateBezier(BzPoint *pts, int32_t count, float cx, float cy, float angle)
{
    for (int32_t i = 0; pts && i < count; i++) {
        FPictRotatePoint(&pts[i].inX, &pts[i].inY, cx, cy, angle);
        FPictRotatePoint(&pts[i].x, &pts[i].y, cx, cy, angle);
        FPictRotatePoint(&pts[i].outX, &pts[i].outY, cx, cy, angle);
    }
}

Handle TeloFRectsRotatedTo4FPoints(Handle rects, float cx, float cy, float angle)
{
    if (!rects || !*rects)
        return nullptr;
    int32_t n = (int32_t)(GetTailleHandle(rects) / (Size)sizeof(FRect));
    Handle out = NewHandleMem((Size)n * 4 * (Size)sizeof(FPoint), kTagCorners);
    if (!out)
        return nullptr;
    for (int32_t i = 0; i < n; i++) {
        FRect r;
        memcpy(&r, *rects + i * sizeof r, sizeof r);
        // Neighbours in this order share an edge; ClipThroughRegion draws lines from one to the
        // next.
        FPoint c[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
        for (FPoint &pt : c)
            FPictRotatePoint(&pt.x, &pt.y, cx, cy, angle);
        memcpy(*out + (size_t)i * sizeof c, c, sizeof c);
    }
    return out;
}

int16_t SimplifyRGBAndMode(int16_t verb, float *rgb)
{
    // Without a port the colour stays opaque black.
    TeloRGBA c = {0, 0, 0, 255};
    if (qd.thePort)
        TeloPatternToStandardRGBA(qd.thePort, verb, &c);
    rgb[0] = c.red / 65535.0f;
    rgb[1] = c.green / 65535.0f;
    rgb[2] = c.blue / 65535.0f;
    return verb == kFVerbErase || verb == kFVerbInvert || verb == kFVerbFill ? (int16_t)kFVerbPaint : verb;
}

void TeloBrowsePicture(Handle pic, const FRect *dst, void *userData, FPictCommandProc commandProc, void *extra,
                       FPictLineProc lineProc, FPictClipProc clipProc, FPictShapeProc shapeProc,
                       FPictTextProc textProc, FPictBitsProc bitsProc, float angle)
{
    (void)extra; // float pictures carry no second command table
    // Null and legacy pictures take the other player, which receives neither the command callback
    // nor the angle.
    if (!pic || !*pic || IsQDLegacyPicData(*pic, GetTailleHandle(pic))) {
        TeloBrowsePictureQDLegacy(pic, dst, userData, nullptr, nullptr, lineProc, clipProc, shapeProc, textProc,
                                  bitsProc);
        return;
    }
    GrafPort *port = qd.thePort;
    Size size = GetTailleHandle(pic);
    // Offsets are int32_t, hence the upper limit on the size. The form byte has to exist before it
    // is compared.
    if (!port || size <= kFPictFormByte || size > INT32_MAX || (*pic)[kFPictFormByte] != 'A')
        return; // SVG data and other forms draw nothing here
    Player p;
    p.data = (const uint8_t *)*pic;
    p.size = (int32_t)size;
    p.pos = kFPictFormByte + 1;
    if (dst) {
        p.dst = *dst;
    } else {
        Rect frame;
        TeloGetPicFrame(pic, &frame);
        RectToFRect(&frame, &p.dst);
    }
    // Until a bounding box command arrives, frame and destination are equal and the mapping
    // changes nothing.
    p.frame = p.dst;
    p.cx = (p.dst.left + p.dst.right) / 2;
    p.cy = (p.dst.top + p.dst.bottom) / 2;
    // Lines and rectangles are turned by way of the shape callback, so without it the picture
    // plays upright.
    p.angle = shapeProc ? angle : 0.0f;
    p.user = userData;
    p.lineProc = lineProc;
    p.clipProc = clipProc;
    p.shapeProc = shapeProc;
    p.textProc = textProc;
    p.bitsProc = bitsProc;
    p.fontName[0] = 0;
    p.textSize = kDefaultTextSize;
    p.textAngle = 0;
    p.textStyle = 0;
    p.hasGradient = false;
    memset(&p.gradient, 0, sizeof p.gradient);

    // Saved after the last early return, so each path that changes the port also reaches the
    // restore at the end.
    TeloPenAndColorState saved;
    TeloGetPenAndColorState(&saved);
    float savedTextSize = port->txSize;
    SetStartState(port);

    bool ended = false;
    while (!ended && p.pos < p.size) {
        FPictCommandRec rec;
        memset(&rec, 0, sizeof rec);
        char keyword[kFPictNumberToken];
        keyword[0] = 0;
        // The record covers the command from here to after its skipped arguments.
        rec.start = p.pos;
        p.pos = FPictReadToken(p.data, p.pos, p.size, keyword, sizeof keyword);
        int32_t count = 0;
        // The argument count follows the keyword. It bounds the skipping below even for commands
        // whose case ignores it.
        p.pos = FPictReadInt(p.data, p.pos, p.size, &count);
        int16_t command = FPictLookupKeyword(keyword);
        p.positions.clear();
        switch (command) {
        case kFPictEnd:
            ended = true;
            break;
        case kFPictVers: {
            char version[kVersionRoom];
            p.Token(version, sizeof version);
            break;
        }
        // Changes the mapping for the coordinates that follow; the destination stays.
        case kFPictBBox:
            p.frame.left = p.Float();
            p.frame.top = p.Float();
            p.frame.right = p.Float();
            p.frame.bottom = p.Float();
            break;
        case kFPictClip:
            PlayClip(p, count);
            break;
        case kFPictPnSize:
            port->fPnSizeH = p.Float() * p.ScaleX();
            port->fPnSizeV = p.Float() * p.ScaleY();
            break;
        case kFPictBrush:
        // Both brushes have the same five arguments, red, green, blue, opacity and pattern, and
        // differ in the port fields they fill.
        case kFPictBackBrush: {
            bool pen = command == kFPictBrush;
            RGBColor &c = pen ? port->rgbFgColor : port->rgbBkColor;
            c.red = (uint16_t)p.Int();
            c.green = (uint16_t)p.Int();
            c.blue = (uint16_t)p.Int();
            (pen ? port->fgOpacity : port->bkOpacity) = (uint16_t)(p.Int() & 0xFF);
            p.Pattern((uint8_t *)(pen ? &port->pnPat : &port->bkPat));
            break;
        }
        case kFPictGradient: {
            p.gradient.direction = (uint8_t)p.Int();
            p.gradient.stopCount = (uint16_t)p.Int();
            // Four stops are read whatever stopCount says, to match the 18 values the recorder
            // writes: 2 + 4 x 4.
            for (auto &s : p.gradient.stops) {
                s.red = (uint16_t)p.Int();
                s.green = (uint16_t)p.Int();
                s.blue = (uint16_t)p.Int();
                s.alpha = (int16_t)p.Int();
            }
            p.hasGradient = true;
            break;
        }
        case kFPictFillPattern:
            p.Pattern((uint8_t *)&port->fillPat);
            break;
        case kFPictLineCap:
            port->lineCap = (uint32_t)p.Int();
            break;
        case kFPictLine:
            PlayLine(p);
            // A gradient serves one drawing command and is dropped even if that command made no
            // use of it.
            p.hasGradient = false;
            break;
        case kFPictRect:
            PlayRect(p);
            p.hasGradient = false;
            break;
        case kFPictShape:
            PlayShape(p, count);
            p.hasGradient = false;
            break;
        case kFPictTxFont:
            p.Token(p.fontName, sizeof p.fontName);
            p.textSize = p.Float() * p.ScaleX();
            p.textStyle = p.Int();
            p.textAngle = p.Float();
            break;
        case kFPictText:
            PlayText(p);
            p.hasGradient = false;
            break;
        case kFPictOffscreen:
            PlayImage(p);
            p.hasGradient = false;
            break;
        // An unknown keyword reads nothing here, so its declared arguments are skipped below and
        // playing goes on.
        default:
            break;
        }
        int32_t read = (int32_t)p.positions.size();
        // What the count declares beyond what was read, never past the end.
        for (int64_t k = read; k < count && p.pos < p.size; k++)
            p.pos = FPictReadToken(p.data, p.pos, p.size, nullptr, 0);
        if (commandProc) {
            rec.command = command;
            // The record was zeroed, so the byte left over ends the string.
            memcpy(rec.keyword, keyword, sizeof rec.keyword - 1); // a keyword longer than ten letters is cut
            rec.data = p.data;
            rec.end = p.pos;
            rec.declaredCount = count;
            rec.argumentsRead = read;
            // Points into the vector, which the next command clears and refills: a callback that
            // needs the positions later must copy them.
            rec.argumentPositions = p.positions.empty() ? nullptr : p.positions.data();
            commandProc(userData, (int16_t)command, 1, 0, 0, &rec, -1);
        }
    }
    // Undoes SetStartState and what the stream's commands set.
    TeloSetPenAndColorState(&saved);
    port->txSize = savedTextSize;
}

} // extern "C"
