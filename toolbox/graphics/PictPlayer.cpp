// The QuickDraw picture player. Pictures come from files, the clipboard and
// other programs: every read is checked against the end of the handle (not
// the picture's size word, which wraps at 64 KB), counts and sizes are
// bounded by the bytes that are left, and a picture cut short ends the
// playback quietly after what it held so far.
#include "PictPlayer.h"

#include "ColorManager.h"
#include "Diagnostics.h"
#include "EncodedStrings.h"
#include "FontSettings.h"
#include "Memory.h"
#include "Offscreen.h"
#include "PixelConversion.h"
#include "PixelEnginePrivate.h"
#include "QuickDrawRecords.h"
#include "CopyBits.h"
#include "Regions.h"
#include "Resources.h"
#include "SingleByteText.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const OSType kTagFontTable = TELO_FOURCC('t', 'r', 'f', 'n');
const OSType kTagPolygon = TELO_FOURCC('a', 'p', 'l', 'y');
const OSType kTagPathPoints = TELO_FOURCC('a', 'r', 'e', 'b');
const OSType kTagCommentPath = TELO_FOURCC('a', 'b', 'z', '1');
const OSType kTagClipRegion = TELO_FOURCC('r', 'r', 'g', 'n');
const OSType kTagComment = TELO_FOURCC('a', 'p', 'c', 'm');
const OSType kTagRows = TELO_FOURCC('a', 'p', 'r', 'w');

const uint16_t kVersion2Opcode = 0x0011, kVersion1Word = 0x1101;
const uint16_t kStandardVersion = 0x02FF, kHostVersion = 0xCAFE, kExtendedHeader = 0xFFFE;
const int16_t kDefaultTextSize = 12;
const int16_t kFallbackFont = 21;
const int32_t kOvalSegments = 360;
// The sum of the stored fields: 2 for row bytes, 8 for bounds, 2 and 2 for version and pack type,
// 12 for pack size and resolutions, 8 for four pixel words and 12 for three last longs.
const int32_t kStoredPixMapBytes = 46; // rowBytes to the end of the stored PixMap
// Coordinates beyond the limit stand for the open plane and are not scaled. Scaled ones are
// clamped to 32766 because 32767 is 0x7FFF, which ends a row in region data.
const int32_t kRegionCoordLimit = 29999, kRegionClamp = 32766;
const char kBezierStart[] = "START ", kBezierStop[] = "STOP";
const int32_t kBezierMarker = 256;

enum {
    kOpNop = 0x00,
    kOpClip = 0x01,
    kOpBkPat = 0x02,
    kOpTxFont = 0x03,
    kOpTxFace = 0x04,
    kOpTxMode = 0x05,
    kOpSpExtra = 0x06,
    kOpPnSize = 0x07,
    kOpPnMode = 0x08,
    kOpPnPat = 0x09,
    kOpFillPat = 0x0A,
    kOpOvSize = 0x0B,
    kOpOrigin = 0x0C,
    kOpTxSize = 0x0D,
    kOpFgColor = 0x0E,
    kOpBkColor = 0x0F,
    kOpTxRatio = 0x10,
    kOpVersion = 0x11,
    kOpRGBFg = 0x1A,
    kOpRGBBk = 0x1B,
    kOpTxSize2 = 0x1C,
    kOpOpColor = 0x1F,
    kOpLine = 0x20,
    kOpLineFrom = 0x21,
    kOpShortLine = 0x22,
    kOpShortLineFrom = 0x23,
    kOpLongText = 0x28,
    kOpDHText = 0x29,
    kOpDVText = 0x2A,
    kOpDHDVText = 0x2B,
    kOpFontName = 0x2C,
    kOpRect = 0x30,
    kOpRRect = 0x40,
    kOpOval = 0x50,
    kOpArc = 0x60,
    kOpPoly = 0x70,
    kOpRgn = 0x80,
    kOpBitsRect = 0x90,
    kOpPackBitsRect = 0x98,
    kOpDirectBitsRect = 0x9A,
    kOpDirectBitsRgn = 0x9B,
    kOpShortComment = 0xA0,
    kOpLongComment = 0xA1,
    kOpEnd = 0xFF
};

// Kind 5 is absent because it belongs to regions, which PlayRegion sends with the constant from
// the header.
enum { kShapeRect = 0, kShapeRRect = 1, kShapeArc = 2, kShapeOval = 3, kShapePoly = 4, kShapeBezier = 6 };

// Bounded big-endian (or host-order) reads over the picture.
struct Reader {
    const uint8_t *p;
    uint32_t pos, end;
    bool native;
    // Sticky: after a read that does not fit, later reads give zero or null and do not move, and
    // the main loop ends when it sees the flag.
    bool ok;

    // Tests without changing ok. pos never passes end, so the subtraction cannot wrap, whereas pos
    // + n could for a large count.
    bool Has(uint32_t n) const { return ok && n <= end - pos; }
    bool Need(uint32_t n)
    {
        if (!Has(n))
            ok = false;
        return ok;
    }
    uint8_t U8()
    {
        if (!Need(1))
            return 0;
        return p[pos++];
    }
    uint16_t U16()
    {
        if (!Need(2))
            return 0;
        uint16_t v;
        memcpy(&v, p + pos, 2);
        pos += 2;
        return native ? v : (uint16_t)(v >> 8 | v << 8);
    }
    // Opcodes, version words and packed row counts are big-endian even when the operands around
    // them are in host order.
    uint16_t BE16() // picture-format words whatever the operand order
    {
        if (!Need(2))
            return 0;
        uint16_t v = (uint16_t)(p[pos] << 8 | p[pos + 1]);
        pos += 2;
        return v;
    }
    int16_t S16() { return (int16_t)U16(); }
    uint32_t U32()
    {
        if (!Need(4))
            return 0;
        uint32_t v;
        memcpy(&v, p + pos, 4);
        pos += 4;
        return native ? v : __builtin_bswap32(v);
    }
    // Returns a pointer into the picture itself, valid while the handle stays locked, and moves
    // on. A count of 0 gives a non-null pointer as long as ok holds.
    const uint8_t *Bytes(uint32_t n)
    {
        if (!Need(n))
            return nullptr;
        const uint8_t *at = p + pos;
        pos += n;
        return at;
    }
    void Skip(uint32_t n) { Bytes(n); }
    Rect ReadRect()
    {
        Rect r;
        r.top = S16();
        r.left = S16();
        r.bottom = S16();
        r.right = S16();
        return r;
    }
    Point ReadPoint()
    {
        Point pt;
        pt.v = S16();
        pt.h = S16();
        return pt;
    }
};

// One playback: the reader, the callbacks and the drawing state the opcodes build up. Pen
// position, pen size, oval size, text size and origin in st are stored already scaled to the
// destination, while lastRect stays in picture coordinates and is mapped when drawn.
struct Player {
    Reader in;
    void *user;
    TeloPictTraceProc trace;
    TeloPictCommentProc comment;
    FPictLineProc line;
    FPictClipProc clip;
    FPictShapeProc shape;
    FPictTextProc text;
    FPictBitsProc bits;
    bool version2;
    FRect F, D;
    float sx, sy;
    TeloPictDrawState st;
    Rect lastRect;
    int16_t lastAngles[2];
    // While set, line opcodes are read but not drawn.
    bool skipLines; // inside a Bezier comment block
    uint16_t previous;
    Handle fonts; // pairs of picture font number and local font number
    // Ends playback on purpose after the current opcode, without marking the data as cut short.
    bool stop;

    // Scales from the picture frame F to the destination D and leaves the origin out; MapRect
    // below adds it. Callers that need the origin for single points add it themselves.
    FPoint Map(float h, float v) const
    {
        FPoint pt = {h, v};
        FScalePoint(&pt, &F, &D);
        return pt;
    }
    FRect MapRect(const Rect &r) const
    {
        FRect f;
        RectToFRect(&r, &f);
        FScaleRect(&f, &F, &D);
        FOffsetRect(&f, st.originX, st.originY);
        return f;
    }
    // A Bezier path has a single line width, so it takes the larger side of the pen.
    float PenMax() const { return st.penWidth > st.penHeight ? st.penWidth : st.penHeight; }
};

float Comp(uint16_t v) { return v / 65535.0f; }

void ReadRGB(Reader &in, float *rgb)
{
    for (int i = 0; i < 3; i++)
        rgb[i] = Comp(in.U16());
}

// The classic colour constants (blackColor 33 ... ) through the predefined
// slots of the default 8-bit table.
void ClassicColour(int32_t value, float *rgb)
{
    CTabHandle table = TeloDefault8BitsColorTable;
    if (!table || !*table)
        return;
    // The slot is the constant divided by 32: blackColor 33 gives 1, whiteColor 30 gives 0 and
    // redColor 205 gives 6. A slot or index out of range becomes black, but without a table the
    // old colour stays.
    int32_t slot = (int16_t)(value & 0xFFFF) >> 5;
    if (slot < 0 || slot >= kTeloPredefSlots) {
        rgb[0] = rgb[1] = rgb[2] = 0;
        return;
    }
    int32_t index = TeloIndexPredefColor[slot];
    if (index < 0 || index >= (int32_t)(*table)->ctSize) {
        rgb[0] = rgb[1] = rgb[2] = 0;
        return;
    }
    const RGBColor &c = (*table)->ctTable[index].rgb;
    rgb[0] = Comp(c.red);
    rgb[1] = Comp(c.green);
    rgb[2] = Comp(c.blue);
}

// Clears the pointer and count together, so it can be called with nothing pending. It runs when
// the text is used, when a new comment replaces it and at the end of playback.
void FreeAltText(Player &pl)
{
    if (pl.st.altText)
        DisposePtrMem((Ptr)pl.st.altText);
    pl.st.altText = nullptr;
    pl.st.altCount = 0;
}

// Sends a shape with the current colours, pattern and pen. A true result means that the callback
// took it; on false, most callers send a path in its place. The caller must have checked that the
// shape callback is set.
bool CallShape(Player &pl, int32_t kind, int32_t verb, const void *data)
{
    return pl.shape(pl.user, kind, verb, data, pl.st.fg, pl.st.bg, &pl.st.pnPat, pl.st.penMode, &pl.st.penWidth,
                    nullptr);
}

// A shape the callback refused goes again as a Bezier path.
void SendPath(Player &pl, BzPath &path, int32_t verb)
{
    if (!path.points)
        return;
    path.lineWidth = pl.PenMax();
    CallShape(pl, kShapeBezier, verb, &path);
    // The path's points are disposed of here whether or not the callback took them, so the caller
    // must not use or free them afterwards.
    DisposeHandleMem(path.points);
    path.points = nullptr;
}

// The polygon stays the caller's to dispose of; the path made for the second attempt is freed by
// SendPath.
void SendPoly(Player &pl, Handle poly, int32_t verb)
{
    if (!CallShape(pl, kShapePoly, verb, *poly)) {
        BzPath path;
        if (ABPConvertPolyToBezier((const FPoly *)*poly, &path))
            SendPath(pl, path, verb);
    }
}

// Returns cleared memory with room for the points but does not fill in the count, which the caller
// must set. Null when memory is short.
Handle NewFPoly(int32_t count)
{
    return NewHandleMemClear((Size)kFPolyHeader + (Size)count * (Size)sizeof(FPoint), kTagPolygon);
}

void SetFPolyPoint(Handle poly, int32_t i, float x, float y)
{
    FPoint p = {x, y};
    memcpy(*poly + kFPolyHeader + (size_t)i * sizeof p, &p, sizeof p);
}

void DrawLine(Player &pl, float x1, float y1, float x2, float y2)
{
    // The pen moves before anything is drawn, so the next relative line starts at the right place
    // even if no callback takes this one. The ends come without the origin, which is added further
    // down for the shape fallback.
    pl.st.penX = x2;
    pl.st.penY = y2;
    float ends[4] = {x1, y1, x2, y2};
    if (pl.line && pl.line(pl.user, ends, pl.st.fg, &pl.st.pnPat, pl.st.penMode, &pl.st.penWidth))
        return;
    if (!pl.shape)
        return;
    x1 += pl.st.originX;
    x2 += pl.st.originX;
    y1 += pl.st.originY;
    y2 += pl.st.originY;
    float w = pl.st.penWidth, h = pl.st.penHeight;
    // A horizontal or vertical line is the rectangle its pen covers, as the pen hangs right and
    // down from the point: (10, 20) to (50, 20) with a 1 x 1 pen gives 10, 20, 51, 21.
    if (x1 == x2 || y1 == y2) {
        FRect r = {fminf(x1, x2), fminf(y1, y2), fmaxf(x1, x2) + w, fmaxf(y1, y2) + h};
        if (!CallShape(pl, kShapeRect, kFVerbPaint, &r)) {
            BzPath path;
            if (ABPConvertRectToBezier(&r, &path))
                SendPath(pl, path, kFVerbPaint);
        }
        return;
    }
    // The hexagon the pen rectangle sweeps; A has the larger x.
    float ax = x1, ay = y1, bx = x2, by = y2;
    // Ordering the ends by x leaves two cases, falling and rising. Equal x has already been
    // handled as a rectangle.
    if (ax < bx) {
        ax = x2;
        ay = y2;
        bx = x1;
        by = y1;
    }
    float pts[6][2];
    // For a line from (0, 0) to (10, 10) with a 2 x 2 pen this gives (0, 0), (2, 0), (12, 10),
    // (12, 12), (10, 12), (0, 2). The other order serves lines that rise to the right; using the
    // wrong one would make the outline cross itself.
    if (ay > by) {
        float q[6][2] = {{bx, by}, {bx + w, by}, {ax + w, ay}, {ax + w, ay + h}, {ax, ay + h}, {bx, by + h}};
        memcpy(pts, q, sizeof pts);
    } else {
        float q[6][2] = {{bx, by}, {ax, ay}, {ax + w, ay}, {ax + w, ay + h}, {bx + w, by + h}, {bx, by + h}};
        memcpy(pts, q, sizeof pts);
    }
    Handle poly = NewFPoly(6);
    if (!poly)
        return;
    FPoly *fp = (FPoly *)*poly;
    fp->count = 6;
    for (int i = 0; i < 6; i++)
        SetFPolyPoint(poly, i, pts[i][0], pts[i][1]);
    SendPoly(pl, poly, kFVerbPaint);
    DisposeHandleMem(poly);
}

void DrawText(Player &pl, const uint8_t *bytes, int32_t count)
{
    float x = pl.st.penX, y = pl.st.penY;
    char *utf = nullptr;
    int32_t length = 0;
    float value = 0;
    // Text left by a Unicode comment replaces the bytes of the next text opcode. It is freed here
    // even when there is no text callback, so it cannot attach itself to a later string.
    if (pl.st.altText) {
        utf = UnicodeTextToUTF(pl.st.altText, 0, (int32_t)pl.st.altCount, &length);
        value = pl.st.altValue;
        FreeAltText(pl);
    } else {
        if (!pl.text)
            return;
        // The bytes are read as Mac Roman when transcoding is on and the font has a transcoding
        // charset; otherwise they go through the raw conversion.
        if (pl.st.transcode && TeloGetFontTranscoding((uint16_t)pl.st.font))
            utf = MacRomanTextToUTF((const char *)bytes, 0, count, &length);
        else
            utf = RawTextToUTF((const char *)bytes, 0, count, &length);
    }
    if (!utf)
        return;
    if (length > 0 && pl.text)
        pl.text(pl.user, utf, length, pl.st.font, pl.st.face, pl.st.textMode, pl.st.textRatio, pl.st.fg,
                pl.st.transcode, x + pl.st.originX, y + pl.st.originY, pl.st.textSize, pl.st.spaceExtra, value, 1.0f);
    // The converted text is freed as soon as the callback returns, so a callback that wants to
    // keep it must copy it.
    DisposeEncodedStr(utf);
}

void ReadText(Player &pl)
{
    uint8_t count = pl.in.U8();
    // An empty string still reaches DrawText and uses up pending Unicode text; a string cut short
    // gives null and draws nothing.
    const uint8_t *bytes = pl.in.Bytes(count);
    if (bytes)
        DrawText(pl, bytes, count);
}

// Picture font numbers are translated to local ones through the pairs the
// font-name opcodes set up.
int16_t TranslateFont(Player &pl, int16_t font)
{
    // Numbers up to 255 pass unchanged. The cast makes negative numbers large, so they are looked
    // up as well; without a matching pair the number is returned as it came.
    if ((uint16_t)font <= 255 || !pl.fonts)
        return font;
    Size n = GetTailleHandle(pl.fonts) / 4;
    int16_t out = font;
    for (Size i = 0; i < n; i++) {
        uint16_t pair[2];
        memcpy(pair, *pl.fonts + i * 4, 4);
        if (pair[0] == (uint16_t)font)
            out = (int16_t)pair[1];
    }
    return out;
}

void ReadFontName(Player &pl)
{
    uint16_t length = pl.in.U16();
    const uint8_t *data = pl.in.Bytes(length);
    if (!data || length < 3)
        return;
    // A second reader limited to this record keeps a wrong name length from running into the next
    // opcode. The main reader has already passed the whole record.
    Reader d = {data, 0, length, pl.in.native, true};
    uint16_t number = d.U16();
    uint8_t nameLength = d.U8();
    Str255 name;
    // The fallback is recorded even when the name does not fit or no such font is found, so text
    // with this picture number still gets a local font.
    uint16_t local = kFallbackFont;
    if (nameLength < 254 && d.Has(nameLength)) {
        name[0] = nameLength;
        memcpy(name + 1, d.Bytes(nameLength), nameLength);
        int16_t found = 0;
        GetFNum(name, &found);
        if (found)
            local = (uint16_t)found;
    }
    if (!pl.fonts && !(pl.fonts = NewHandleMem(0, kTagFontTable)))
        return;
    Size n = GetTailleHandle(pl.fonts) / 4;
    for (Size i = 0; i < n; i++) {
        uint16_t pair[2];
        memcpy(pair, *pl.fonts + i * 4, 4);
        // A picture number that is named again replaces its old pair, which keeps one pair for
        // each number.
        if (pair[0] == number) {
            pair[1] = local;
            memcpy(*pl.fonts + i * 4, pair, 4);
            return;
        }
    }
    uint16_t pair[2] = {number, local};
    PtrAndHandMem(pair, pl.fonts, 4);
}

// A region of the picture in host order, checked row by row; null when it
// is malformed or memory is short.
Handle ReadRegion(Player &pl)
{
    if (!pl.in.Has(2))
        return pl.in.ok = false, nullptr;
    uint16_t size;
    // The size is looked at without being consumed, because it counts its own two bytes and the
    // whole record is taken in one step below.
    memcpy(&size, pl.in.p + pl.in.pos, 2);
    if (!pl.in.native)
        size = (uint16_t)(size >> 8 | size << 8);
    // The record is stepped over before it is judged, so a malformed region that fits in the
    // picture costs just itself and playback goes on with the next opcode.
    const uint8_t *raw = pl.in.Bytes(size < kTeloRgnRectSize ? (uint32_t)kTeloRgnRectSize : size);
    if (!raw || size < kTeloRgnRectSize || (size & 1))
        return nullptr;
    Handle h = NewHandleMem(size, kTagClipRegion);
    if (!h)
        return nullptr;
    int16_t *w = (int16_t *)*h;
    memcpy(w, raw, size);
    if (!pl.in.native)
        for (int32_t i = 0; i < size / 2; i++)
            w[i] = (int16_t)__builtin_bswap16((uint16_t)w[i]);
    w[0] = (int16_t)size;
    // Rows: a y, x values, 0x7FFF; the list ends with 0x7FFF.
    int32_t n = size / 2, i = kTeloRgnRectSize / 2;
    bool good = size == kTeloRgnRectSize;
    // Each turn takes a y and skips to the end of its row; an end mark where a y should be closes
    // the list and must be the last word. The rows 10 5 20 end, 15 5 20 end, end are nine words
    // after the five-word header, and the walk stops at word 14 of 14.
    while (!good && i < n) {
        if (w[i++] == kTeloSegEnd) {
            good = i == n;
            break;
        }
        while (i < n && w[i] != kTeloSegEnd)
            i++;
        i++;
    }
    if (!good) {
        DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}

int16_t MapRegionCoord(int16_t v, float from0, float to0, float scale)
{
    if (v < -kRegionCoordLimit || v > kRegionCoordLimit)
        return v;
    // With both frames starting at 0 and a scale of 2, 100 becomes 200 and 20000 is clamped from
    // 40000 to 32766.
    double m = to0 + (v - from0) * (double)scale;
    if (m < -kRegionClamp)
        m = -kRegionClamp;
    if (m > kRegionClamp)
        m = kRegionClamp;
    return (int16_t)lround(m);
}

void PlayClip(Player &pl)
{
    // The region is read before the callback is tested, because its bytes must be passed either
    // way.
    Handle rgn = ReadRegion(pl);
    if (!rgn)
        return;
    if (pl.clip) {
        // The rectangles are made from the unscaled region together with both frames, so this must
        // come before the coordinates are scaled in place below.
        Handle rects = FConvertRgnToRects((const Region *)*rgn, &pl.F, &pl.D);
        int16_t *w = (int16_t *)*rgn;
        int32_t n = w[0] / 2;
        // Bounding box (top, left, bottom, right), then rows of y and xs.
        float vs[2] = {pl.F.top, pl.D.top}, hs[2] = {pl.F.left, pl.D.left};
        w[1] = MapRegionCoord(w[1], vs[0], vs[1], pl.sy);
        w[2] = MapRegionCoord(w[2], hs[0], hs[1], pl.sx);
        w[3] = MapRegionCoord(w[3], vs[0], vs[1], pl.sy);
        w[4] = MapRegionCoord(w[4], hs[0], hs[1], pl.sx);
        if (n > kTeloRgnRectSize / 2) {
            // The first word of a row is a y and the others are x values, so the flag chooses the
            // axis and is set again after each end mark.
            bool rowStart = true;
            for (int32_t i = kTeloRgnRectSize / 2; i < n; i++) {
                if (w[i] == kTeloSegEnd) {
                    rowStart = true;
                    continue;
                }
                w[i] = rowStart ? MapRegionCoord(w[i], vs[0], vs[1], pl.sy) : MapRegionCoord(w[i], hs[0], hs[1], pl.sx);
                rowStart = false;
            }
            telo_calcule_BBox((RgnHandle)rgn);
        }
        // The rectangles may be null. They and the region are disposed of when the callback
        // returns, so it must copy what it wants to keep.
        pl.clip(pl.user, rects, nullptr, (const Region *)*rgn, 0.0f);
        if (rects)
            FDisposeRgnRects(rects);
    }
    DisposeHandleMem(rgn);
}

void PlayShape(Player &pl, int32_t kind, int32_t verb)
{
    if (!pl.shape) {
        if (kind != kShapeOval || !pl.line)
            return;
        // Ovals still reach a line-only caller, as one-degree segments.
        FRect f = pl.MapRect(pl.lastRect);
        // One unit is taken off because the line's pen hangs right and down. A box of 0, 0, 101,
        // 51 gives centre (50, 25) and radii 50 and 25, starting at (100, 25).
        f.right -= 1;
        f.bottom -= 1;
        float cx = (f.left + f.right) / 2, cy = (f.top + f.bottom) / 2;
        float rx = (f.right - f.left) / 2, ry = (f.bottom - f.top) / 2;
        float px = cx + rx, py = cy;
        for (int32_t i = 1; i <= kOvalSegments; i++) {
            double a = i * 2 * M_PI / kOvalSegments;
            float x = (float)(cx + rx * cos(a)), y = (float)(cy + ry * sin(a));
            // MapRect has added the origin, but DrawLine expects ends without it, so it is taken
            // off again to avoid counting it twice.
            DrawLine(pl, px - pl.st.originX, py - pl.st.originY, x - pl.st.originX, y - pl.st.originY);
            px = x;
            py = y;
        }
        return;
    }
    FRect f = pl.MapRect(pl.lastRect);
    if (kind == kShapeArc) {
        TeloPictArc arc = {f, pl.lastAngles[0], pl.lastAngles[1]};
        // An arc has no path to fall back on: if the callback refuses it, nothing is drawn.
        CallShape(pl, kind, verb, &arc);
        return;
    }
    if (kind == kShapeRRect) {
        float rr[6] = {f.left, f.top, f.right, f.bottom, pl.st.ovalWidth, pl.st.ovalHeight};
        if (!CallShape(pl, kind, verb, rr)) {
            BzPath path;
            if (ABPConvertRoundRectToBezier(rr, &path))
                SendPath(pl, path, verb);
        }
        return;
    }
    if (!CallShape(pl, kind, verb, &f)) {
        BzPath path;
        if (kind == kShapeRect ? ABPConvertRectToBezier(&f, &path) : ABPConvertOvalToBezier(&f, &path))
            SendPath(pl, path, verb);
    }
}

void PlayPolygon(Player &pl, int32_t verb)
{
    if (!pl.in.Has(2)) {
        pl.in.ok = false;
        return;
    }
    // A copy of the reader looks at the size, which counts its own two bytes, while the real one
    // stays at the start of the record.
    Reader peek = pl.in;
    uint16_t size = peek.U16();
    const uint8_t *raw = pl.in.Bytes(size < kTeloPolyHeader ? (uint32_t)kTeloPolyHeader : size);
    // The record has been passed by now, so a bad size or a missing shape callback does not upset
    // the next opcode.
    if (!raw || size < kTeloPolyHeader || !pl.shape)
        return;
    Reader d = {raw, 2, size, pl.in.native, true};
    // Whole points only: a record 16 bytes longer than the header has 4 points, and up to 3 bytes
    // left over are ignored.
    int32_t count = (size - kTeloPolyHeader) / 4;
    Handle poly = NewFPoly(count);
    if (!poly)
        return;
    Rect box = d.ReadRect();
    FPoly *fp = (FPoly *)*poly;
    fp->bounds = pl.MapRect(box);
    fp->count = count;
    for (int32_t i = 0; i < count; i++) {
        Point pt = d.ReadPoint();
        FPoint m = pl.Map(pt.h, pt.v);
        SetFPolyPoint(poly, i, m.x + pl.st.originX, m.y + pl.st.originY);
    }
    SendPoly(pl, poly, verb);
    DisposeHandleMem(poly);
}

// Regions are not drawn; a caller collecting outlines gets the region
// data in host order as shape kind 5.
void PlayRegion(Player &pl, int32_t verb)
{
    Handle rgn = ReadRegion(pl);
    if (!rgn)
        return;
    if (pl.shape)
        CallShape(pl, kTeloShapeRegion, verb, *rgn);
    DisposeHandleMem(rgn);
}

// ---------------------------------------------------------------- pixels

struct PixHeader {
    uint16_t rowBytes; // without the pixel-map bit
    bool pixMap;
    Rect bounds;
    uint16_t packType;
    // 16.16 fixed point, set to 72 before the header is read so that plain bitmaps, which store no
    // resolution, have one.
    Fixed hRes, vRes;
    uint16_t pixelSize, cmpCount;
    RGBColor table[256];
    int32_t tableSize; // the stored size field: the last index
};

// PackBits: a flag f < 0x80 copies f + 1 items, else repeats the next item
// 1 - (signed) f times. Never writes past out nor reads past the count.
void UnpackRow(const uint8_t *in, uint32_t n, uint8_t *out, uint32_t outBytes, uint32_t item)
{
    uint32_t i = 0, o = 0;
    while (i < n && o < outBytes) {
        // With one-byte items, 02 0A 0B 0C FE 07 unpacks to 0A 0B 0C 07 07 07: the flag 2 copies
        // three bytes, and FE is -2, which repeats the next one three times.
        int8_t f = (int8_t)in[i++];
        if (f >= 0) {
            // An item is two bytes for 16-bit pixels, so the flag counts pixels there and not
            // bytes.
            uint32_t bytes = ((uint32_t)f + 1) * item;
            for (uint32_t k = 0; k < bytes && i < n; k++, i++)
                if (o < outBytes)
                    out[o++] = in[i];
        } else {
            uint32_t times = (uint32_t)(1 - f);
            if (item > n - i)
                break;
            for (uint32_t t = 0; t < times; t++)
                for (uint32_t k = 0; k < item && o < outBytes; k++)
                    out[o++] = in[i + k];
            i += item;
        }
    }
}

// What a run list of n bytes unpacks to; -1 when it does not end on a run.
int64_t PackedLength(const uint8_t *in, uint32_t n, uint32_t item)
{
    uint32_t i = 0;
    int64_t o = 0;
    while (i < n) {
        int8_t f = (int8_t)in[i++];
        if (f >= 0) {
            // This has to count runs exactly as UnpackRow does, because ReadRowCount judges from
            // the result whether a count is believable.
            uint32_t bytes = ((uint32_t)f + 1) * item;
            if (bytes > n - i)
                return -1;
            i += bytes;
            o += bytes;
        } else {
            if (item > n - i)
                return n - i == 1 ? o : -1; // a lone byte at the end is padding
            i += item;
            o += (int64_t)(1 - f) * item;
        }
    }
    return o;
}

// The byte count in front of a packed row: a word above 250 row bytes, else
// a byte. Some writers decide on the row's unpacked length instead (three
// planes of a 32-bit pixel map), so when the rule's count does not unpack
// to a whole row and the other one does, the other one is taken.
bool ReadRowCount(Player &pl, uint32_t rb, int64_t need, uint32_t item, uint32_t *count)
{
    Reader &in = pl.in;
    // Tries one width of count on a copy of the reader. It fits when the bytes are there and
    // unpack to at least the pixels of a row and at most the row bytes.
    auto fits = [&](bool wide, uint32_t *n) {
        Reader peek = in;
        *n = wide ? peek.BE16() : peek.U8();
        if (!peek.Has(*n))
            return false;
        int64_t got = PackedLength(peek.p + peek.pos, *n, item);
        return got >= need && got <= (int64_t)rb;
    };
    // A 32-bit row 70 pixels wide has 280 row bytes, so the rule says a word; a writer going by
    // its three planes sees 210 bytes and stores a single byte. If neither width fits, the rule's
    // own is kept.
    bool wide = rb > 250;
    uint32_t n;
    if (!fits(wide, &n) && fits(!wide, &n))
        wide = !wide;
    *count = wide ? in.BE16() : in.U8();
    return in.ok;
}

// Reads all rows of the record into rows x rowBytes bytes; false when the
// picture ends inside them.
bool ReadRows(Player &pl, const PixHeader &h, int32_t width, int32_t rows, uint8_t *out)
{
    // Pack type 3 holds 16-bit pixels, which are packed in pairs of bytes.
    uint32_t rb = h.rowBytes, item = h.packType == 3 ? 2 : 1;
    // The least a whole row must unpack to: one byte per component and pixel for planes, otherwise
    // the pixel bits rounded up to bytes. 13 one-bit pixels need (13 + 7) / 8 = 2 bytes.
    int64_t need = h.packType == 4 && h.cmpCount >= 3 ? (int64_t)h.cmpCount * width
                                                       : ((int64_t)width * (h.pixMap ? h.pixelSize : 1) + 7) / 8;
    for (int32_t y = 0; y < rows; y++) {
        // With a null out the rows are still walked, so that the next opcode is found after an
        // image that is not drawn.
        uint8_t *row = out ? out + (size_t)y * rb : nullptr;
        if (rb < 8) {
            const uint8_t *b = pl.in.Bytes(rb);
            if (!b)
                return false;
            if (row)
                memcpy(row, b, rb);
            continue;
        }
        uint32_t count;
        if (!ReadRowCount(pl, rb, need, item, &count))
            return false;
        const uint8_t *b = pl.in.Bytes(count);
        if (!b)
            return false;
        if (row)
            UnpackRow(b, count, row, rb, item);
    }
    return true;
}

void PutPixel(uint8_t *px, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    px[kPixRed] = r;
    px[kPixGreen] = g;
    px[kPixBlue] = b;
    px[kPixAlpha] = a;
}

// Clamps to 0 to 1 before scaling, so the cast cannot wrap; 0.5 becomes 128.
uint8_t High(float c) { return (uint8_t)lroundf(fminf(fmaxf(c, 0.0f), 1.0f) * 255.0f); }

// Black and white take the picture's foreground and background colours
// (white becomes transparent in srcOr mode), as CopyBits colours them.
void Colourise(const Player &pl, uint8_t *px, uint8_t r, uint8_t g, uint8_t b, uint8_t a, int16_t mode)
{
    // Only exact black and exact white are replaced, other colours pass through. In srcOr mode
    // white gets alpha 0 and so leaves what is below it visible.
    if (r == 0 && g == 0 && b == 0)
        PutPixel(px, High(pl.st.fg[0]), High(pl.st.fg[1]), High(pl.st.fg[2]), a);
    else if (r == 255 && g == 255 && b == 255)
        PutPixel(px, High(pl.st.bg[0]), High(pl.st.bg[1]), High(pl.st.bg[2]), mode == srcOr ? 0 : a);
    else
        PutPixel(px, r, g, b, a);
}

void FillOffscreen(const Player &pl, const PixHeader &h, const uint8_t *data, int32_t width, int32_t height,
                   GrafPort *port, int16_t mode)
{
    uint32_t outRowBytes;
    uint8_t *base = (uint8_t *)TeloGetInfoOffscreen(port, nullptr, &outRowBytes, nullptr);
    if (!base)
        return;
    uint32_t rb = h.rowBytes;
    int32_t size = h.pixMap ? h.pixelSize : 1;
    for (int32_t y = 0; y < height; y++) {
        const uint8_t *row = data + (size_t)y * rb;
        uint8_t *out = base + (size_t)y * outRowBytes;
        for (int32_t x = 0; x < width; x++) {
            uint8_t *px = out + 4 * x;
            if (size < 16) {
                uint32_t bit = (uint32_t)x * size;
                if (bit / 8 >= rb) {
                    PutPixel(px, 255, 255, 255, 255);
                    continue;
                }
                // Pixels are packed from the high bits down: for 4 bits and x = 3, bit is 12, so
                // byte 1 is shifted by 0 and its low half is taken.
                uint32_t v = (row[bit / 8] >> (8 - size - bit % 8)) & ((1u << size) - 1);
                int32_t last = h.pixMap ? h.tableSize : 1;
                RGBColor c = {0xFFFF, 0xFFFF, 0xFFFF};
                // An index past the colour table is black. In a plain bitmap, which has no table,
                // 1 is black and 0 is white.
                if (h.pixMap && (int32_t)v <= h.tableSize && v < 256)
                    c = h.table[v];
                else if ((int32_t)v >= last)
                    c = {0, 0, 0};
                Colourise(pl, px, (uint8_t)(c.red >> 8), (uint8_t)(c.green >> 8), (uint8_t)(c.blue >> 8), 255, mode);
            } else if (size == 16) {
                if ((uint32_t)x * 2 + 1 >= rb)
                    continue;
                // Pixel data is big-endian whatever the operand order, with five bits for each
                // component.
                uint16_t v = (uint16_t)(row[2 * x] << 8 | row[2 * x + 1]);
                // Repeating the top bits in the low ones makes the range complete: 31 becomes 255
                // where a plain shift would stop at 248, and 0 stays 0. Without it, white would
                // not match the test in Colourise.
                auto widen = [](uint32_t c5) { return (uint8_t)(c5 << 3 | c5 >> 2); };
                Colourise(pl, px, widen(v >> 10 & 31), widen(v >> 5 & 31), widen(v & 31), 255, mode);
            } else {
                uint8_t a = 255, r, g, b;
                if (h.packType == 4 && h.cmpCount >= 3) {
                    // A row holds its planes one after another. With four planes and a width of
                    // 70, alpha starts at 0, red at 70, green at 140 and blue at 210; with three,
                    // red starts at 0.
                    int32_t planes = h.cmpCount >= 4 ? 4 : 3, first = planes - 3;
                    if ((uint32_t)(planes * width) > rb)
                        continue;
                    if (planes == 4 && size == 32)
                        a = row[x];
                    r = row[first * width + x];
                    g = row[(first + 1) * width + x];
                    b = row[(first + 2) * width + x];
                } else if (h.packType == 2) {
                    if ((uint32_t)x * 3 + 2 >= rb)
                        continue;
                    r = row[3 * x];
                    g = row[3 * x + 1];
                    b = row[3 * x + 2];
                } else {
                    if ((uint32_t)x * 4 + 3 >= rb)
                        continue;
                    r = row[4 * x + 1];
                    g = row[4 * x + 2];
                    b = row[4 * x + 3];
                }
                Colourise(pl, px, r, g, b, a, mode);
            }
        }
    }
}

void PlayPixels(Player &pl, uint16_t op)
{
    PixHeader h;
    memset(&h, 0, sizeof h);
    h.hRes = h.vRes = 72 << 16;
    if (op == kOpDirectBitsRect || op == kOpDirectBitsRgn)
        pl.in.Skip(4); // base address
    if (!pl.in.Has(2))
        return void(pl.in.ok = false);
    // The top bit of the row bytes decides between the two record layouts, so it is looked at
    // before anything is consumed.
    Reader peek = pl.in;
    uint16_t rowBytes = peek.U16();
    h.pixMap = (rowBytes & 0x8000) != 0 || op == kOpDirectBitsRect || op == kOpDirectBitsRgn;
    if (h.pixMap) {
        // The whole stored record is taken at once, and the fields after the component count are
        // passed over unread.
        const uint8_t *stored = pl.in.Bytes(kStoredPixMapBytes);
        if (!stored)
            return;
        Reader d = {stored, 0, (uint32_t)kStoredPixMapBytes, pl.in.native, true};
        h.rowBytes = d.U16() & 0x7FFF;
        h.bounds = d.ReadRect();
        d.U16(); // version
        h.packType = d.U16();
        d.U32(); // pack size
        h.hRes = (Fixed)d.U32();
        h.vRes = (Fixed)d.U32();
        d.U16(); // pixel type
        h.pixelSize = d.U16();
        h.cmpCount = d.U16();
        if (op != kOpDirectBitsRect && op != kOpDirectBitsRgn) {
            pl.in.U32(); // seed
            pl.in.U16(); // flags
            h.tableSize = pl.in.U16();
            // The stored size is the last index, hence the inclusive test. Entries beyond 256 are
            // read to keep the position but not kept, and colours are filed by their order, not by
            // the value stored with them.
            for (int32_t i = 0; i <= h.tableSize && pl.in.ok; i++) {
                uint16_t value = pl.in.U16();
                RGBColor c;
                c.red = pl.in.U16();
                c.green = pl.in.U16();
                c.blue = pl.in.U16();
                (void)value;
                if (i < 256)
                    h.table[i] = c;
            }
        }
    } else {
        h.rowBytes = pl.in.U16() & 0x7FFF;
        h.bounds = pl.in.ReadRect();
        h.pixelSize = 1;
    }
    Rect src = pl.in.ReadRect(), dstRect = pl.in.ReadRect();
    int16_t mode = pl.in.S16();
    if (!pl.in.ok)
        return;
    if (op == kOpDirectBitsRgn) {
        TeloErreur("TeloBrowsePict : opcode 9B unknown");
        // The rest of this record is not stepped over, so the next opcode could not be found.
        pl.stop = true;
        return;
    }
    int32_t width = h.bounds.right - h.bounds.left, height = h.bounds.bottom - h.bounds.top;
    // These limits come before any allocation. The row test makes sure that the stated row bytes
    // can hold the width, and width is known to be positive before it is cast to unsigned.
    bool sane = width > 0 && height > 0 && (int64_t)width * height <= kTeloPictMaxPixels &&
                width <= kTeloMaxOffscreenSide && height <= kTeloMaxOffscreenSide &&
                (uint32_t)width * (h.pixMap ? h.pixelSize : 1) <= (uint32_t)h.rowBytes * 8 &&
                (h.pixelSize == 1 || h.pixelSize == 2 || h.pixelSize == 4 || h.pixelSize == 8 || h.pixelSize == 16 ||
                 h.pixelSize == 24 || h.pixelSize == 32);
    Size bytes = sane ? TeloCheckedSize((int64_t)h.rowBytes * height) : -1;
    // rows stays null when there is no bits callback, the header is refused or memory is short;
    // ReadRows then just passes over the data.
    Ptr rows = bytes > 0 && pl.bits ? NewPtrMemClear(bytes, kTagRows) : nullptr;
    if (height < 0)
        height = 0;
    if (!ReadRows(pl, h, width, height, (uint8_t *)rows)) {
        if (rows)
            DisposePtrMem(rows);
        pl.in.ok = false;
        return;
    }
    if (!rows)
        return;
    GrafPort *port = TeloCreatePortOffscreen((int16_t)width, (int16_t)height, 32);
    if (port) {
        FillOffscreen(pl, h, (const uint8_t *)rows, width, height, port, mode);
        FRect s, d;
        Rect rel = src;
        // The source rectangle is in the coordinates of the bounds, while the offscreen image
        // starts at 0: with bounds starting at 10, a source left of 15 becomes 5.
        _OffsetRect(&rel, (int16_t)-h.bounds.left, (int16_t)-h.bounds.top);
        RectToFRect(&rel, &s);
        d = pl.MapRect(dstRect);
        pl.bits(pl.user, port, &s, &d, h.hRes / 65536.0f, h.vRes / 65536.0f);
        // The port is closed as soon as the callback returns, so the callback has to draw or copy
        // the image at once.
        TeloClosePortOffscreen(port);
    }
    DisposePtrMem(rows);
}

// ---------------------------------------------------------------- comments

void PlayBezierComment(Player &pl, const uint8_t *data, int32_t size)
{
    const char *cur = (const char *)data + sizeof kBezierStart - 1, *end = (const char *)data + size;
    float first = ABPGetFloatInText(&cur, end);
    if (isnan(first))
        return;
    float fill = first;
    // A first number up to 254 is the fill itself. The marker 256 announces a longer form: the
    // fill follows, then one more number that is read and dropped. Anything else above 254 ends
    // playback.
    if (first > 254) {
        if (first != kBezierMarker) {
            pl.stop = true;
            return;
        }
        fill = ABPGetFloatInText(&cur, end);
        ABPGetFloatInText(&cur, end);
    }
    // A fill of 0 paints the path, 1 frames it as it is, and other values frame it closed.
    int32_t verb = fill == 0 ? kFVerbPaint : fill == 1 ? kFVerbFrame : kFVerbClosedFrame;
    float cap = ABPGetFloatInText(&cur, end), join = ABPGetFloatInText(&cur, end);
    float limit = ABPGetFloatInText(&cur, end), count = ABPGetFloatInText(&cur, end);
    // Each number takes at least two characters: a count the text cannot
    // hold is a damaged comment.
    if (isnan(fill) || isnan(cap) || isnan(join) || isnan(limit) || isnan(count) || count < 0 ||
        count > kTeloPictMaxBezierPoints || count * 12 > (float)(end - cur))
        return;
    int32_t n = (int32_t)count;
    Handle pts = NewHandleMem((Size)n * (Size)sizeof(BzPoint), kTagCommentPath);
    if (!pts)
        return;
    // A point is six numbers and so needs at least 12 characters, which the test above used to
    // bound the count; 100 points need 1200 characters left in the text.
    for (int32_t i = 0; i < n; i++) {
        float v[6];
        for (float &f : v)
            f = ABPGetFloatInText(&cur, end);
        for (float f : v)
            if (isnan(f)) {
                DisposeHandleMem(pts);
                return;
            }
        // The text gives the incoming control point, the point itself and the outgoing one;
        // BzPoint wants the point first.
        FPoint in = pl.Map(v[0], v[1]), at = pl.Map(v[2], v[3]), out = pl.Map(v[4], v[5]);
        BzPoint p = {at.x, at.y, in.x, in.y, out.x, out.y};
        memcpy(*pts + (size_t)i * sizeof p, &p, sizeof p);
    }
    BzPath path = {verb, (int32_t)cap, (int32_t)join, limit, pl.PenMax(), n, pts};
    if (pl.shape)
        CallShape(pl, kShapeBezier, verb, &path);
    DisposeHandleMem(pts);
    // Set once the whole path has been read, so after a damaged comment the plain lines that
    // follow are still drawn.
    pl.skipLines = true;
}

void PlayLongComment(Player &pl)
{
    int16_t kind = pl.in.S16();
    uint16_t size = pl.in.U16();
    const uint8_t *raw = pl.in.Bytes(size);
    if (!raw)
        return;
    Handle buffer = size ? NewHandleMem(size, kTagComment) : nullptr;
    if (size && !buffer)
        return;
    const uint8_t *data = buffer ? (const uint8_t *)*buffer : nullptr;
    if (buffer)
        memcpy(*buffer, raw, size);
    // The caller's callback sees each comment first, and a true result means that the built-in
    // handling below is skipped.
    if (pl.comment && pl.comment(pl.user, kind, (int16_t)size, data)) {
        if (buffer)
            DisposeHandleMem(buffer);
        return;
    }
    switch (kind) {
    case kTeloCommentUnicodeText:
        // Unicode text that no text opcode has used yet is dropped in favour of the new one, even
        // if the new comment is too short to hold any.
        FreeAltText(pl);
        if (size >= 2) {
            int16_t value;
            memcpy(&value, data, 2);
            pl.st.altValue = value;
            // The first word is a value passed on with the text and the rest are 16-bit units: 12
            // bytes give 5 units.
            pl.st.altCount = (size - 2) / 2;
            pl.st.altText = (UniChar *)NewPtrMem((Size)pl.st.altCount * 2 + 2, kTagComment);
            if (pl.st.altText)
                memcpy(pl.st.altText, data + 2, (size_t)pl.st.altCount * 2);
            else
                pl.st.altCount = 0;
        }
        break;
    case kTeloCommentBezierPath:
        if (size >= sizeof kBezierStart - 1 && memcmp(data, kBezierStart, sizeof kBezierStart - 1) == 0)
            PlayBezierComment(pl, data, size);
        else if (size >= sizeof kBezierStop - 1 && memcmp(data, kBezierStop, sizeof kBezierStop - 1) == 0)
            pl.skipLines = false;
        break;
    case kTeloCommentLineWidth:
        if (size >= 4) {
            int16_t d;
            memcpy(&d, data + 2, 2);
            // A divisor of 0 is taken as 1, which keeps the division below defined. The divisor is
            // then stored, because the next such comment starts from it.
            if (d == 0)
                d = 1;
            pl.st.penWidth *= pl.st.lineWidthDivisor / d;
            pl.st.penHeight *= pl.st.lineWidthDivisor / d;
            pl.st.lineWidthDivisor = d;
        }
        break;
    default:
        break;
    }
    if (buffer)
        DisposeHandleMem(buffer);
}

void PlayShortComment(Player &pl)
{
    int16_t kind = pl.in.S16();
    if (!pl.in.ok || (pl.comment && pl.comment(pl.user, kind, 0, nullptr)))
        return;
    if (kind == 5474)
        pl.st.commentFlag = 1;
    else if (kind == 5475)
        pl.st.commentFlag = 0;
    else if (kind == kTeloCommentTranscodeOff)
        pl.st.transcode = 0;
    else if (kind == kTeloCommentTranscodeOn)
        pl.st.transcode = 1;
}

// ---------------------------------------------------------------- opcodes

bool Unknown(uint16_t op)
{
    // These opcodes end playback, because without their operand length the next opcode cannot be
    // found. The main loop tests them first, so PlayOpcode does not meet them.
    return op > 0xFF || (op >= 0x12 && op <= 0x16) || op == 0x1D || (op >= 0x75 && op <= 0x7F) ||
           (op >= 0x85 && op <= 0x8F) || op == 0x91 || op == 0x99 || op == 0x9D || (op >= 0xB0 && op <= 0xFE);
}

bool LengthSkipped(uint16_t op)
{
    // Opcodes that carry a length word in front of their data can be passed over without being
    // understood.
    return (op >= 0x24 && op <= 0x27) || (op >= 0x2D && op <= 0x2F) || (op >= 0x92 && op <= 0x97) || op == 0x9C ||
           op == 0x9E || op == 0x9F || (op >= 0xA2 && op <= 0xAF);
}

// One opcode; false at the end of the picture.
bool PlayOpcode(Player &pl, uint16_t op)
{
    Reader &in = pl.in;
    switch (op) {
    case kOpEnd:
        return false;
    case kOpClip:
        PlayClip(pl);
        return true;
    case kOpBkPat:
    case kOpPnPat:
    case kOpFillPat: {
        const uint8_t *b = in.Bytes(8);
        if (b)
            memcpy(op == kOpBkPat ? &pl.st.bkPat : op == kOpPnPat ? &pl.st.pnPat : &pl.st.fillPat, b, 8);
        return true;
    }
    case kOpTxFont:
        pl.st.font = TranslateFont(pl, in.S16());
        return true;
    case kOpTxFace:
        pl.st.face = in.U8();
        return true;
    case kOpTxMode:
        pl.st.textMode = in.S16();
        return true;
    case kOpSpExtra:
        pl.st.spaceExtra = (float)(int32_t)in.U32() * pl.sx;
        return true;
    case kOpPnSize: {
        Point pt = in.ReadPoint();
        pl.st.penWidth = pt.h * pl.sx;
        pl.st.penHeight = pt.v * pl.sy;
        return true;
    }
    case kOpPnMode:
        pl.st.penMode = in.S16();
        return true;
    case kOpOvSize: {
        Point pt = in.ReadPoint();
        pl.st.ovalWidth = pt.h * pl.sx;
        pl.st.ovalHeight = pt.v * pl.sy;
        return true;
    }
    case kOpOrigin: {
        int16_t h = in.S16(), v = in.S16();
        pl.st.originX = h * pl.sx;
        pl.st.originY = v * pl.sy;
        return true;
    }
    case kOpTxSize:
    case kOpTxSize2: {
        int16_t v = in.S16();
        (op == kOpTxSize ? pl.st.textSize : pl.st.textSize2) = (v ? v : kDefaultTextSize) * pl.sy;
        return true;
    }
    case kOpFgColor:
    case kOpBkColor:
        ClassicColour((int32_t)in.U32(), op == kOpFgColor ? pl.st.fg : pl.st.bg);
        return true;
    case kOpTxRatio: {
        Point num = in.ReadPoint(), den = in.ReadPoint();
        // A zero denominator leaves the old ratio in place. Only the vertical ratio is kept, and
        // the horizontal one is set to 1.
        if (den.v) {
            pl.st.textRatio[0] = 1;
            pl.st.textRatio[1] = (float)num.v / den.v;
        }
        return true;
    }
    case kOpVersion:
        in.Skip(1);
        return true;
    case kOpRGBFg:
    case kOpRGBBk:
        ReadRGB(in, op == kOpRGBFg ? pl.st.fg : pl.st.bg);
        return true;
    case kOpOpColor:
        in.Skip(6);
        return true;
    case kOpLine:
    case kOpLineFrom:
    case kOpShortLine:
    case kOpShortLineFrom: {
        float x1 = pl.st.penX, y1 = pl.st.penY, x2, y2;
        if (op == kOpLine || op == kOpShortLine) {
            Point a = in.ReadPoint();
            FPoint m = pl.Map(a.h, a.v);
            x1 = m.x;
            y1 = m.y;
            if (op == kOpLine) {
                Point b = in.ReadPoint();
                FPoint e = pl.Map(b.h, b.v);
                x2 = e.x;
                y2 = e.y;
            } else {
                // The offsets are signed bytes, so 0xFE is -2 and a line from h = 10 ends at h =
                // 8.
                int8_t dh = (int8_t)in.U8(), dv = (int8_t)in.U8();
                FPoint e = pl.Map(a.h + dh, a.v + dv);
                x2 = e.x;
                y2 = e.y;
            }
        } else if (op == kOpLineFrom) {
            Point b = in.ReadPoint();
            FPoint e = pl.Map(b.h, b.v);
            x2 = e.x;
            y2 = e.y;
        } else {
            int8_t dh = (int8_t)in.U8(), dv = (int8_t)in.U8();
            // The offset alone is scaled and added to the mapped pen, so no way back to picture
            // coordinates is needed.
            x2 = x1 + dh * pl.sx;
            y2 = y1 + dv * pl.sy;
        }
        // The operands have been consumed either way. A skipped line does not move the pen, since
        // DrawLine is what moves it.
        if (in.ok && !pl.skipLines)
            DrawLine(pl, x1, y1, x2, y2);
        return true;
    }
    case kOpLongText: {
        Point at = in.ReadPoint();
        FPoint m = pl.Map(at.h, at.v);
        pl.st.penX = m.x;
        pl.st.penY = m.y;
        ReadText(pl);
        return true;
    }
    case kOpDHText:
    case kOpDVText:
    case kOpDHDVText:
        // Text offsets are unsigned bytes added to the pen, where the previous text or line left
        // it. Drawing text does not advance the pen, so offsets count from the start of the last
        // string.
        if (op != kOpDVText)
            pl.st.penX += in.U8() * pl.sx;
        if (op != kOpDHText)
            pl.st.penY += in.U8() * pl.sy;
        ReadText(pl);
        return true;
    case kOpFontName:
        ReadFontName(pl);
        return true;
    case kOpDirectBitsRect:
    case kOpDirectBitsRgn:
    case kOpBitsRect:
    case kOpPackBitsRect:
        PlayPixels(pl, op);
        return true;
    case kOpShortComment:
        PlayShortComment(pl);
        return true;
    case kOpLongComment:
        PlayLongComment(pl);
        return true;
    default:
        break;
    }
    if (op == kOpNop || (op >= 0x17 && op <= 0x19) || op == 0x1E || (op >= 0x3D && op <= 0x3F) ||
        (op >= 0x4D && op <= 0x4F) || (op >= 0x5D && op <= 0x5F))
        return true;
    if (LengthSkipped(op)) {
        in.Skip(in.U16());
        return true;
    }
    int32_t group = op & 0xF0, low = op & 0x0F;
    if (group == kOpRect || group == kOpRRect || group == kOpOval || group == kOpArc) {
        // Low digits 5 to 7 are passed over by size: 8 bytes of rectangle, and 4 more of angles
        // for arcs.
        if (low >= 5 && low <= 7) {
            in.Skip(group == kOpArc ? 12 : 8);
            return true;
        }
        if (low >= 0xD) {
            in.Skip(4); // 0x6D-0x6F
            return true;
        }
        // Low digits 0 to 4 bring a rectangle, while 8 to 12 reuse the last one, which all four
        // shape groups share: 0x51 after 0x30 paints an oval in its own rectangle, and 0x39 then
        // paints that same rectangle.
        if (low < 8)
            pl.lastRect = in.ReadRect();
        // Arcs bring their angles even when they reuse the rectangle, so 0x68 still has 4 bytes of
        // operands.
        if (group == kOpArc) {
            pl.lastAngles[0] = in.S16();
            pl.lastAngles[1] = in.S16();
        }
        if (!in.ok)
            return true;
        int32_t kind = group == kOpRect ? kShapeRect : group == kOpRRect ? kShapeRRect
                                                     : group == kOpOval  ? kShapeOval
                                                                         : kShapeArc;
        PlayShape(pl, kind, TeloPictVerbToShapeVerb(op));
        return true;
    }
    if (op >= kOpPoly && op <= kOpPoly + 4) {
        PlayPolygon(pl, TeloPictVerbToShapeVerb(op));
        return true;
    }
    if (op >= kOpRgn && op <= kOpRgn + 4) {
        PlayRegion(pl, TeloPictVerbToShapeVerb(op));
        return true;
    }
    return true;
}

// Reads the header; false when the picture cannot be played.
bool Start(Player &pl, Handle pic, const FRect *dst)
{
    Reader &in = pl.in;
    in.U16(); // size word: the handle's size bounds the picture
    Rect frame;
    in.native = false;
    frame = in.ReadRect();
    uint16_t word = in.BE16();
    if (!in.ok)
        return false;
    if (word == kVersion2Opcode) {
        uint16_t version = in.BE16();
        // Any file's bytes may be handed here as a picture (a damaged image
        // whose kind was not recognised): one that is none is not drawn, and
        // no box stops the program for it.
        if (version != kStandardVersion && version != kHostVersion) {
            fprintf(stderr, "Picture refused: version %04x unknown\n", version);
            return false;
        }
        pl.version2 = true;
        in.native = version == kHostVersion;
        in.Skip(2); // header opcode
        uint16_t headerVersion = in.BE16();
        if (headerVersion == kExtendedHeader) {
            // From offset 18 this passes a reserved word and two resolutions to reach the source
            // rectangle at 28. The 8 bytes of the rectangle and the 4 skipped after it lead to 40,
            // as the 22 skipped in the other branch do.
            in.Skip(2 + 8);
            // A copy reads this rectangle as big-endian too, so that whichever frame is in use,
            // the one swap below puts it right for a host-order picture.
            Reader be = in;
            be.native = false;
            frame = be.ReadRect();
            in.pos = be.pos;
            in.Skip(4);
        } else {
            in.Skip(22);
        }
        if (!in.ok)
            return false;
        if (in.native) {
            // The frame was read as big-endian; this recorder writes it in host order.
            int16_t *w = (int16_t *)&frame;
            for (int i = 0; i < 4; i++)
                w[i] = (int16_t)__builtin_bswap16((uint16_t)w[i]);
        }
    } else if (word != kVersion1Word) {
        fprintf(stderr, "Picture refused: not a QuickDraw picture\n");
        return false;
    }
    (void)pic;
    RectToFRect(&frame, &pl.F);
    // Without a destination the picture plays in its own frame at a scale of 1. A frame 100 wide
    // played into 250 gives sx = 2.5.
    pl.D = dst ? *dst : pl.F;
    float fw = pl.F.right - pl.F.left, fh = pl.F.bottom - pl.F.top;
    // A frame without width or height would divide by zero, so that axis keeps a scale of 1.
    pl.sx = fw != 0 ? (pl.D.right - pl.D.left) / fw : 1;
    pl.sy = fh != 0 ? (pl.D.bottom - pl.D.top) / fh : 1;
    memset(&pl.st, 0, sizeof pl.st);
    pl.st.lineWidthDivisor = 1;
    // Until a pen size opcode arrives the pen is half a picture unit wide and high. The other
    // defaults are black on white with a solid pattern.
    pl.st.penWidth = pl.sx / 2;
    pl.st.penHeight = pl.sy / 2;
    memset(&pl.st.pnPat, 0xFF, sizeof pl.st.pnPat);
    pl.st.bg[0] = pl.st.bg[1] = pl.st.bg[2] = 1;
    pl.st.transcode = 1;
    pl.st.commentFlag = 1;
    return true;
}

} // namespace

extern "C" {

int32_t TeloPictVerbToShapeVerb(int32_t opcode)
{
    // The low three bits are the verb, so 0x30 and its reuse form 0x38 both give 0. Framing is
    // sent as a closed frame because these shapes have closed outlines.
    int32_t verb = opcode & 7;
    return verb == kFVerbFrame ? kFVerbClosedFrame : verb;
}

void TeloBrowsePictureQDLegacy(Handle pic, const FRect *dst, void *userData, TeloPictTraceProc traceProc,
                               TeloPictCommentProc commentProc, FPictLineProc lineProc, FPictClipProc clipProc,
                               FPictShapeProc shapeProc, FPictTextProc textProc, FPictBitsProc bitsProc)
{
    // Version 1 pictures may be shorter than a version 2 header.
    const Size kSmallest = 12;
    if (!pic || !*pic || (dst && FEmptyRect(dst)))
        return;
    Size size = GetTailleHandle(pic);
    if (size < kSmallest)
        return;
    Player pl;
    memset(&pl, 0, sizeof pl);
    pl.in = {(const uint8_t *)*pic, 0, (uint32_t)(size > INT32_MAX ? INT32_MAX : size), false, true};
    pl.user = userData;
    pl.trace = traceProc;
    pl.comment = commentProc;
    pl.line = lineProc;
    pl.clip = clipProc;
    pl.shape = shapeProc;
    pl.text = textProc;
    pl.bits = bitsProc;
    // The reader holds a bare pointer into the picture while callbacks run and memory is
    // allocated, so the handle is locked for the whole playback and its former state is put back
    // at the end.
    SignedByte state = HGetState(pic);
    HLock(pic);
    if (Start(pl, pic, dst)) {
        while (pl.in.ok && !pl.stop) {
            uint16_t op;
            if (pl.version2) {
                // Version 2 opcodes are words at even offsets, so an odd operand is followed by a
                // padding byte; version 1 opcodes are single bytes without padding.
                if (pl.in.pos & 1)
                    pl.in.Skip(1);
                op = pl.in.BE16();
            } else {
                op = pl.in.U8();
            }
            if (!pl.in.ok)
                break;
            if (Unknown(op)) {
                TeloErreur("TeloBrowsePicture : Opcode $%04x inconnu (previous: %04x)", op, pl.previous);
                break;
            }
            TeloPictDrawState before;
            if (pl.trace)
                before = pl.st;
            uint32_t start = pl.in.pos;
            bool more = PlayOpcode(pl, op);
            // The trace callback runs after the opcode, with the state before and after it and the
            // raw operand bytes. It is left out when the operands were cut short, since their
            // length would be wrong.
            if (pl.trace && pl.in.ok)
                pl.trace(pl.user, (int16_t)op, pl.in.native, &before, &pl.st, pl.in.p + start,
                         (int32_t)(pl.in.pos - start));
            pl.previous = op;
            if (!more)
                break;
        }
    }
    // Each way out of the loop, and a refused header, ends here, so pending text and the font
    // table are released however playback stopped.
    FreeAltText(pl);
    if (pl.fonts)
        DisposeHandleMem(pl.fonts);
    HSetState(pic, state);
}

} // extern "C"
