// Anti-aliased float drawing over the current port. Every shape becomes a
// BzPoint path in the process-wide temporary shape buffer and goes to
// TeloDrawBezier, which records it into an open picture or hands it to the
// platform rasteriser (directly, or through an offscreen mask when the
// port's pattern or mode cannot be drawn as one colour). Legacy ports fall
// back to the classic integer calls. Main thread only, not re-entrant.
#include "TeloAntiAlaisDraw.h"

#include "ColorManager.h"
#include "Compositing.h"
#include "DirtyRects.h"
#include "EncodedStrings.h"
#include "FontRegistry.h"
#include "FontSettings.h"
#include "FPictRecord.h"
#include "GradientShapes.h"
#include "Memory.h"
#include "Offscreen.h"
#include "OffscreenFill.h"
#include "OffscreenOpacity.h"
#include "OffscreenPixels.h"
#include "Pictures.h"
#include "Polygons.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "Shapes.h"
#include "ShiftJIS.h"
#include "SingleByteText.h"
#include "TextConversion.h"
#include "WinterSysRasterise.h"
#include "WinterSysText.h"

#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {

const OSType kTagRgnRects = TELO_FOURCC('A', 'c', 'p', '1');
const OSType kTagSharedRect = TELO_FOURCC('A', 'c', 'p', 'U');
const OSType kTagShapeBuffer = TELO_FOURCC('b', 'z', 's', 'h');
const OSType kTagPolyBezier = TELO_FOURCC('p', 'h', 'p', 'b');
const OSType kTagBezierComment = TELO_FOURCC('A', 'b', 'z', '3');
const OSType kTagCommentText = TELO_FOURCC('A', 'b', 'z', '1');
const OSType kTagPathCopy = TELO_FOURCC('A', 'b', 'z', '2');

// The factor is applied to the full width or height, measured from the side of the rectangle. For
// an oval from 0 to 100 the top anchor is at x 50 and its controls are at 22.39 and 77.61, each
// 27.61 away from it.
const float kOvalControl = 0.22388577f;   // control at kappa of the half axis from its anchor
const float kCornerControl = 0.44777155f; // the same for a rounded corner's radius
const double kDegreesToRadians = 0.017453294;
// A coordinate this close to an integer counts as whole and may go to the classic integer calls;
// see Whole.
const float kWholeTolerance = 0.0001f;
const float kAlwaysWhole = 8388608.0f; // floats this large have no fraction
const int32_t kFallbackArea = 1000000; // pixels of a picture's fallback image
// Compared with byte 1 of each 4-byte pixel in RecordBezierPicture, after the path was drawn black
// on white.
const uint8_t kFallbackCovered = 128;  // green byte at or below: covered
// Room for one number of a Bezier comment.
const int kNumberRoom = 32;
// Smallest text of one point in a Bezier comment: six one-digit numbers.
const int32_t kMinPointText = 12;

// One handle reused for every plain rectangular region. FConvertRgnToRects hands it out and
// overwrites it on its next such call; FDisposeRgnRects recognises it and leaves it alone.
Handle sSharedRect = nullptr;
// Number of FConvertRgnToRects calls in progress. The shared handle is given out at depth 1 alone,
// so every exit of that function must count down again.
int16_t sConvertDepth = 0;

// The temporary shape buffer. sShapeCapacity is what the block can hold, sShapeCount what the last
// request asked for, or zero after a failed request. Any new request may free the block, so a
// pointer into it is good only until the next shape is built.
BzPoint *sShape = nullptr;
uint32_t sShapeCapacity = 0;
int32_t sShapeCount = 0;

// Bezier comment state of a picture being played.
Handle sCommentPoints = nullptr;
// Taken from each START comment and used by the STOP that closes the group, so the header of the
// last chunk decides.
int32_t sCommentMode = 0, sCommentFlag = 0, sCommentCap = 0, sCommentJoin = 0;
float sCommentMiter = 1.0f;
// Set by START and cleared by STOP: between the two, the playing code can ask
// BzIsBezierEngagedInDrawPict whether a Bezier group is open.
uint8_t sEngaged = 0;

// The two kinds of open picture exclude each other through legacyQD. A float picture takes
// FRecordCommand entries; a legacy one takes classic calls and picture comments.
inline bool RecordingFloat(GrafPort *port) { return port && port->picSave && !port->legacyQD; }
inline bool RecordingLegacy(GrafPort *port) { return port && port->picSave && port->legacyQD; }

// Nearest integer, halves away from zero, kept in 16 bits.
int16_t Round16(double v)
{
    // 2.5 gives 3 and -2.5 gives -3.
    double r = v < 0 ? ceil(v - 0.5) : floor(v + 0.5);
    // Written as a negated comparison so that a NaN also lands here; converting a NaN to an
    // integer is undefined.
    if (!(r > -32768))
        return -32768;
    if (r > 32767)
        return 32767;
    return (int16_t)r;
}

bool Whole(float v)
{
    if (fabsf(v) >= kAlwaysWhole)
        return true;
    return fabs(v - (double)Round16(v)) < kWholeTolerance && fabsf(v) < 32767;
}

// Cuts towards zero instead of rounding, so 2.9 gives 2 and -2.9 gives -2. Callers that want
// rounding must add their own offset or use Round16. NaN gives -32768, as there.
int16_t Clamp16(double v)
{
    if (!(v > -32768))
        return -32768;
    if (v > 32767)
        return 32767;
    return (int16_t)v;
}

// Runs call with the port's legacy flag set, then restores it.
template <typename Call> void AsLegacy(GrafPort *port, Call call)
{
    // The old value is put back rather than zero, so the call also works on a port that was legacy
    // already and may be nested.
    uint8_t saved = port->legacyQD;
    port->legacyQD = 1;
    call();
    port->legacyQD = saved;
}

// Bytes of a copy of count points; -1 (refused by the allocator) past 32 bits.
Size PathBytes(int32_t count)
{
    // The product is formed in 64 bits so that a large count cannot wrap into a small allocation.
    // A count of zero or less gives -1 too, so callers test for empty paths first when that
    // matters.
    int64_t bytes = (int64_t)count * (int64_t)sizeof(BzPoint);
    return bytes > 0 && bytes <= INT32_MAX ? (Size)bytes : -1;
}

// Both controls sit on the anchor. A segment between two such points is a straight line, which is
// how rectangles, polygons and pen outlines travel through the Bezier code.
void SetCorner(BzPoint *p, float x, float y)
{
    *p = {x, y, x, y, x, y};
}

bool PatternIs(const Pattern &a, const Pattern &b) { return memcmp(&a, &b, sizeof a) == 0; }

// From 0 to 64, the number of foreground pixels in the 8 x 8 pattern; callers divide by 64 to get
// the foreground's share.
int32_t SetBits(const Pattern &p)
{
    int32_t n = 0;
    for (int i = 0; i < 8; i++)
        n += __builtin_popcount(p.pat[i]);
    return n;
}

// Adds a rectangle of pixel-map coordinates to the current port's dirty list.
void AddDirty(double left, double top, double right, double bottom)
{
    // The arguments are already relative to the pixel map, not to the port's own coordinates.
    // Callers subtract portBits.bounds first.
    TeloAddDirtyRect(Clamp16(left), Clamp16(top), Clamp16(right), Clamp16(bottom));
}

// The classic calls of one shape family; a verb other than the four
// filled ones frames. Fill passes the port's fill pattern.
template <typename... Args> struct ClassicVerbs {
    // The tables below are filled by position, so the order of these five members must match the
    // order frame, paint, erase, invert, fill used there.
    void (*frame)(Args...);
    void (*paint)(Args...);
    void (*erase)(Args...);
    void (*invert)(Args...);
    void (*fill)(Args..., const Pattern *);
    void Call(int16_t verb, Args... args) const
    {
        switch (verb) {
        case kFVerbPaint:
            paint(args...);
            break;
        case kFVerbErase:
            erase(args...);
            break;
        case kFVerbInvert:
            invert(args...);
            break;
        case kFVerbFill:
            // The pattern is read from the current port at this moment. The FFill... functions
            // therefore store their pattern in fillPat before they draw, and a current port must
            // exist.
            fill(args..., &qd.thePort->fillPat);
            break;
        // Both the open and the closed frame verb arrive here, since the classic calls make no
        // difference between them.
        default:
            frame(args...);
            break;
        }
    }
};

const ClassicVerbs<const Rect *> kClassicRect = {_FrameRect, PaintRect, EraseRect, _InvertRect, _FillRect};
const ClassicVerbs<const Rect *> kClassicOval = {FrameOval, PaintOval, EraseOval, InvertOval, FillOval};
const ClassicVerbs<const Rect *, int16_t, int16_t> kClassicArc = {FrameArc, PaintArc, EraseArc, InvertArc, FillArc};
const ClassicVerbs<const Rect *, int16_t, int16_t> kClassicRoundRect = {FrameRoundRect, PaintRoundRect,
                                                                         EraseRoundRect, InvertRoundRect,
                                                                         FillRoundRect};
const ClassicVerbs<PolyHandle> kClassicPoly = {FramePoly, PaintPoly, ErasePoly, InvertPoly, FillPoly};
const ClassicVerbs<RgnHandle> kClassicRgn = {_FrameRgn, _PaintRgn, EraseRgn, _InvertRgn, _FillRgn};

// ---------------------------------------------------------------- comments

// A number as comments carry it: three decimals, trailing zeros and point
// dropped.
void AppendNumber(char *&out, const char *end, double v)
{
    char num[kNumberRoom];
    snprintf(num, sizeof num, "%.3f", v);
    size_t len = strlen(num);
    // Zeros are dropped only behind a decimal point, so 100.000 becomes 100 and not 1, while
    // 10.500 becomes 10.5.
    if (strchr(num, '.')) {
        while (len > 0 && num[len - 1] == '0')
            num[--len] = 0;
        if (len > 0 && num[len - 1] == '.')
            num[--len] = 0;
    }
    // snprintf returns the length it wanted to write. The cursor moves only when the number and
    // its space fitted whole, so out cannot pass end.
    int n = snprintf(out, (size_t)(end - out), "%s ", num);
    out += n > 0 && n < end - out ? n : 0;
}

// Records one comment per chunk of points.
void RecordBezierComments(const BzPoint *pts, int32_t count, int32_t mode, int32_t flag, int32_t cap, int32_t join,
                          float miter)
{
    // An empty path still runs the body once, which writes a START with a count of zero; the break
    // at the bottom then ends the loop. Otherwise a path one point longer than kBzCommentChunk
    // yields two comments, the second with a single point.
    for (int32_t first = 0; first < count || (count == 0 && first == 0); first += kBzCommentChunk) {
        int32_t n = count - first < kBzCommentChunk ? count - first : kBzCommentChunk;
        // 96 bytes for the header and 32 for each of the six numbers of a point.
        size_t room = 96 + (size_t)n * 6 * kNumberRoom;
        Handle text = NewHandleMem((Size)room, kTagCommentText);
        if (!text)
            return;
        char *out = (char *)*text, *end = out + room;
        // BzProcessBezierCommand reads these fields back by position: marker, mode, flag, cap,
        // join, miter limit, then the number of points in this chunk. A change here must be made
        // there too.
        int h = snprintf(out, room, "START %d %d %d %d %d %.04f %d ", (int)kBzCommentMarker, (int)mode, (int)flag,
                         (int)cap, (int)join, (double)miter, (int)n);
        out += h > 0 ? h : 0;
        for (int32_t i = first; i < first + n; i++) {
            const BzPoint &p = pts[i];
            // In the text the order is in-control, anchor, out-control, whereas BzPoint stores the
            // anchor first. The reader swaps them back.
            const float six[6] = {p.inX, p.inY, p.x, p.y, p.outX, p.outY};
            for (float v : six)
                AppendNumber(out, end, v);
        }
        int32_t length = (int32_t)(out - (char *)*text);
        // The comment's length is a 16-bit value, so a longer text is not recorded.
        if (length <= INT16_MAX)
            PicComment(kBzPictComment, (int16_t)length, text);
        DisposeHandleMem(text);
        if (count == 0)
            break;
    }
}

// Closes the group opened by the START comments. On playback the STOP is what draws the collected
// points and frees them.
void RecordStopComment()
{
    Handle stop = NewHandleMem(4, kTagCommentText);
    if (!stop)
        return;
    memcpy(*stop, "STOP", 4);
    PicComment(kBzPictComment, 4, stop);
    DisposeHandleMem(stop);
}

// The path as comments, then plain lines a QuickDraw reader can show: the
// covered runs of the path drawn at most 1000 x 1000 pixels.
void RecordBezierPicture(GrafPort *port, const BzPoint *pts, int32_t count, int16_t verb, int32_t cap, int32_t join,
                         float width, float miter)
{
    // The pen size is changed below for the recorded lines and must be the old one again when the
    // picture goes on.
    PenState pen;
    GetPenState(&pen);
    // The comments come first and the fallback lines follow, all before STOP, so a reader that
    // understands the comments knows the group is open while it meets the lines.
    RecordBezierComments(pts, count, BzModeFromVerb(verb), 1, cap, join, miter);
    bool frame = verb == kFVerbFrame || verb == kFVerbClosedFrame;
    Rect box;
    // For a frame the box is widened by the port's pen, so the outline is not cut at the edge of
    // the offscreen.
    BzGetBBox(pts, count, &box, frame ? fmaxf(port->fPnSizeH, port->fPnSizeV) : 0.0f);
    int32_t w = box.right - box.left, h = box.bottom - box.top;
    if (w > 0 && h > 0 && count > 0) {
        // The smallest whole divisor that brings the image down to kFallbackArea pixels. A box of
        // 4000 x 3000 has 12,000,000; k = 2 leaves 3,000,000, k = 3 leaves 1333 x 1000, and k = 4
        // stops at 1000 x 750.
        int32_t k = 1;
        if ((int64_t)w * h > kFallbackArea)
            while ((int64_t)(w / k) * (h / k) > kFallbackArea)
                k++;
        int32_t ow = w / k, oh = h / k;
        // Either allocation may fail. The fallback lines are then left out, but the comments and
        // the closing STOP are still recorded.
        Ptr copyPtr = ow > 0 && oh > 0 ? NewPtrMem(PathBytes(count), kTagPathCopy) : nullptr;
        GrafPort *off = copyPtr ? TeloCreatePortOffscreenScaled((int16_t)ow, (int16_t)oh, 32, 1) : nullptr;
        if (off) {
            BzPoint *copy = (BzPoint *)copyPtr;
            float inv = 1.0f / (float)k;
            for (int32_t i = 0; i < count; i++) {
                const BzPoint &p = pts[i];
                // Moves the box's corner to the origin and shrinks by k: with box.left 100 and k =
                // 4, an x of 300 becomes 50. The run loop below undoes exactly this mapping.
                copy[i] = {(p.x - box.left) * inv,   (p.y - box.top) * inv,    (p.inX - box.left) * inv,
                           (p.inY - box.top) * inv,  (p.outX - box.left) * inv, (p.outY - box.top) * inv};
            }
            // From here to the return to port, the drawing calls act on the offscreen. Black on a
            // white ground is what makes the green byte a test of coverage.
            _SetPort(off);
            ForeColor(kTeloBlackColor);
            BackColor(kTeloWhiteColor);
            EraseRect(&off->portRect);
            // The pen shrinks with the image but is kept at one pixel if it had any size: a pen of
            // 2 divided by 4 would otherwise vanish, and the outline with it.
            int16_t pw = (int16_t)(pen.pnSize.h / k), ph = (int16_t)(pen.pnSize.v / k);
            if (pw == 0 && pen.pnSize.h != 0)
                pw = 1;
            if (ph == 0 && pen.pnSize.v != 0)
                ph = 1;
            PenSize(pw, ph);
            TeloDrawBezier(copy, count, verb, cap, join, width, miter);
            // The lines must be recorded in the picture of the original port, so it has to be
            // current again before the pen calls below.
            _SetPort(port);
            uint32_t rowBytes = 0;
            uint16_t depth = 0;
            const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(off, nullptr, &rowBytes, &depth);
            // The lines are recorded, not drawn: the path itself is drawn.
            PenSize(1, 2);
            HidePen();
            for (int32_t r = 0; base && r < oh; r++) {
                const uint8_t *row = base + (size_t)r * rowBytes;
                for (int32_t x = 0; x < ow;) {
                    // Pixels are 4 bytes wide and byte 1 is tested. A lighter pixel is skipped; a
                    // darker one opens a run.
                    if (row[4 * x + 1] > kFallbackCovered) {
                        x++;
                        continue;
                    }
                    // The run grows to the last covered pixel and becomes one line. With k = 4 and
                    // box.left 100, covered pixels 10 to 20 are recorded as a line from 140 to
                    // 180.
                    int32_t firstX = x;
                    while (x + 1 < ow && row[4 * (x + 1) + 1] <= kFallbackCovered)
                        x++;
                    _MoveTo(Clamp16(box.left + k * firstX), Clamp16(box.top + r * k));
                    _LineTo(Clamp16(box.left + k * x), Clamp16(box.top + r * k));
                    x++;
                }
            }
            // Balances HidePen. Without it the port's pen would stay hidden, and TeloDrawBezier
            // would stop before drawing the path itself.
            ShowPen();
            PenSize(pen.pnSize.h, pen.pnSize.v);
            TeloClosePortOffscreen(off);
        }
        if (copyPtr)
            DisposePtrMem(copyPtr);
    }
    RecordStopComment();
}

// ---------------------------------------------------------------- rendering

void TeloRenderBezierPath(GrafPort *port, const BzPoint *pts, int32_t count, int16_t verb, int32_t flag, int32_t cap,
                          float miter, float width, int32_t join, uint8_t flag2);

// The path through an offscreen mask: the port's area painted as integer
// QuickDraw would paint it, shown through the path's coverage.
void RenderThroughMask(GrafPort *port, const BzPoint *pts, int32_t count, int16_t verb, int32_t flag, int32_t cap,
                       float miter, float width, int32_t join, uint8_t flag2, const Rect &D)
{
    // D is in the port's coordinates; D0 is the same size with its corner at zero and serves the
    // three offscreens.
    Rect D0 = D;
    _OffsetRect(&D0, (int16_t)-D.left, (int16_t)-D.top);
    Ptr copyPtr = NewPtrMem(PathBytes(count), kTagPathCopy);
    Offscreen *C = copyPtr ? OffscreenCreateCompatible(&D0, port) : nullptr;
    // When memory is short nothing is drawn, and the port is made current as the caller expects.
    if (!C) {
        if (copyPtr)
            DisposePtrMem(copyPtr);
        _SetPort(port);
        return;
    }
    OffscreenCreateAlpha(C);
    _SetPort(C);
    // C starts as a copy of what the port shows. The result is assembled there and copied back in
    // one step, so pixels outside the path return unchanged.
    OffscreenCopyBits(port, &D, &D0, 0);
    // P starts from the same pixels, because inverting and the transfer modes depend on what lies
    // beneath. M will hold the coverage of the path.
    Offscreen *P = OffscreenDuplicate(C);
    Offscreen *M = P ? OffscreenCreateCompatible(&D0, port) : nullptr;
    if (P && M) {
        _SetPort(P);
        // The classic calls below take their colours, patterns and mode from the current port, so
        // P needs everything of the original that affects a fill.
        P->rgbFgColor = port->rgbFgColor;
        P->fgOpacity = port->fgOpacity;
        P->rgbBkColor = port->rgbBkColor;
        P->bkOpacity = port->bkOpacity;
        P->fgColor = port->fgColor;
        P->bkColor = port->bkColor;
        P->fgColorIndex = port->fgColorIndex;
        P->bkColorIndex = port->bkColorIndex;
        P->pnPat = port->pnPat;
        P->bkPat = port->bkPat;
        P->fillPat = port->fillPat;
        P->pnMode = port->pnMode;
        P->opColor = port->opColor;
        // Borrowed for the paint only; P must not free them.
        P->pnPixPat = port->pnPixPat;
        P->bkPixPat = port->bkPixPat;
        P->legacyQD = 1;
        // The whole rectangle is painted, not the path; the shape comes in later, through the
        // mask. Frames use PaintRect because the pen pattern is what fills their outline.
        switch (verb) {
        case kFVerbInvert:
            _InvertRect(&D0);
            break;
        case kFVerbFill:
            _FillRect(&D0, &port->fillPat);
            break;
        case kFVerbErase:
            EraseRect(&D0);
            break;
        default:
            PaintRect(&D0);
            break;
        }
        P->pnPixPat = nullptr;
        P->bkPixPat = nullptr;

        // The mask begins black, and the path is then painted white on it, so brightness can be
        // read as coverage.
        OffscreenPaintRect(M, &D0, 0, 0, 0, 100, 0);
        _SetPort(M);
        // White foreground with full opacity, a solid black pattern and mode 0 are a case that
        // TeloPatternToStandardRGBA accepts as one colour. The nested render can then take the
        // direct way and does not come back into this function.
        FForeColor(0xFFFF, 0xFFFF, 0xFFFF, 255);
        PenPat(&qd.black);
        PenMode(0);
        BzPoint *copy = (BzPoint *)copyPtr;
        for (int32_t i = 0; i < count; i++) {
            // Copied and moved, because the caller's points are const and are in the port's
            // coordinates, while the mask starts at zero.
            copy[i] = pts[i];
            copy[i].x -= D.left, copy[i].inX -= D.left, copy[i].outX -= D.left;
            copy[i].y -= D.top, copy[i].inY -= D.top, copy[i].outY -= D.top;
        }
        // The mask only needs coverage: every filled verb paints it white.
        bool frame = verb == kFVerbFrame || verb == kFVerbClosedFrame;
        if (M->pnVis >= 0)
            TeloRenderBezierPath(M, copy, count, frame ? verb : (int16_t)kFVerbPaint, flag, cap, miter, width, join,
                                 flag2);
        // Turns the white path on black into an opacity plane: white becomes opaque, black
        // transparent, and the greys of the edge stay in between.
        OffscreenCreateOpacityFromLuminance(M);
        if ((port->pnMode & 7) == 2)
            OffscreenFadeOpacity(M, 25600.0f); // exclusive-or: no partial coverage
        // Gives the painted layer the opacity of the mask; embedding it over C then changes C only
        // where the path covers it.
        OffscreenComputeOpacity(M, P, 0);
        OffscreenEmbed(P, C, 0, 0, kOffscreenEmbedOver);
    }
    // M and P may be null on this way out. C then still holds the unchanged background, and
    // copying it back alters nothing.
    if (M)
        TeloClosePortOffscreen(M);
    if (P)
        TeloClosePortOffscreen(P);
    _SetPort(port);
    // Taken away for the copy only, then put back so the open picture goes on.
    Handle picSave = port->picSave;
    port->picSave = nullptr; // the shape was recorded by the caller
    OffscreenCopyBits(C, &D0, &D, 0);
    port->picSave = picSave;
    TeloClosePortOffscreen(C);
    DisposePtrMem(copyPtr);
}

void TeloRenderBezierPath(GrafPort *port, const BzPoint *pts, int32_t count, int16_t verb, int32_t flag, int32_t cap,
                          float miter, float width, int32_t join, uint8_t flag2)
{
    if (!port || !pts || count <= 0)
        return;
    // The current port is swapped for the drawing, and each return below must put it back.
    GrafPort *saved = qd.thePort;
    _SetPort(port);
    // Works on the current port, so it has to follow _SetPort. The clip it leaves in TeloRgnClip
    // is in pixel-map coordinates.
    TeloRecalculeRgnClip();
    bool frame = verb == kFVerbFrame || verb == kFVerbClosedFrame;
    Rect b;
    BzGetBBox(pts, count, &b, frame ? width : 0.0f);
    TeloAllocatePortForDraw(port);
    // The path's box translated into the pixel map: with bounds.left at -50, an x of 10 lies at
    // 60. Clip and dirty rectangles use these coordinates, the path itself keeps the port's.
    Rect inMap = b, area;
    _OffsetRect(&inMap, (int16_t)-port->portBits.bounds.left, (int16_t)-port->portBits.bounds.top);
    // Without a clip, or with the box wholly outside it, there is nothing to show, and neither
    // renderer is called.
    if (!TeloRgnClip || !*TeloRgnClip || !SectRect(&inMap, &(*TeloRgnClip)->rgnBBox, &area)) {
        _SetPort(saved);
        return;
    }
    TeloRGBA c;
    // One plain colour goes straight to the platform rasteriser. Other patterns, modes and the
    // invert verb need the mask.
    if (TeloPatternToStandardRGBA(port, verb, &c)) {
        SystemDependantBezierShape(port, 0, pts, count, c.red, c.green, c.blue, (int16_t)c.alpha, 0,
                                   BzModeFromVerb(verb), flag, cap, join, flag2, width, miter);
        _SetPort(port);
        AddDirty(inMap.left, inMap.top, inMap.right, inMap.bottom);
    } else {
        // The mask is built for the visible part alone, which keeps its offscreens small. Its area
        // is turned back into port coordinates because the path is still in them.
        Rect D = area;
        _OffsetRect(&D, port->portBits.bounds.left, port->portBits.bounds.top);
        RenderThroughMask(port, pts, count, verb, flag, cap, miter, width, join, flag2, D);
        _SetPort(port);
        AddDirty(area.left, area.top, area.right, area.bottom);
    }
    _SetPort(saved);
}

// The temporary buffer, or null when it could not grow.
BzPoint *Shape(uint32_t n)
{
    // A failed growth leaves sShapeCount at zero, so comparing it with n tells whether the buffer
    // really holds n points.
    TeloInitTmpBShape(n);
    return sShapeCount == (int32_t)n ? sShape : nullptr;
}

void DrawShape(int16_t verb)
{
    // A width of zero asks TeloDrawBezier for the port's pen size. Nothing happens after a failed
    // Shape call, whose count is zero.
    if (sShape && sShapeCount > 0)
        TeloDrawBezier(sShape, sShapeCount, verb, kBzCapSquare, kBzJoinRound, 0.0f, 1.0f);
}

} // namespace

extern "C" {

// ================================================================ geometry

void FSetRect(FRect *r, float left, float top, float right, float bottom)
{
    *r = {left, top, right, bottom};
}

bool FEmptyRect(const FRect *r)
{
    // A rectangle without width or height is empty, and so is one whose edges have crossed.
    return r->left >= r->right || r->top >= r->bottom;
}

bool FRectMax(const FRect *r)
{
    // Tells a rectangle that reaches at least 30000 in all four directions, which is close to the
    // limits of 16-bit coordinates.
    return r->left <= -30000 && r->right >= 30000 && r->top <= -30000 && r->bottom >= 30000;
}

void FOffsetRect(FRect *r, float dx, float dy)
{
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
}

void FInsetRect(FRect *r, float dx, float dy)
{
    // Positive values shrink the rectangle and negative ones grow it. Insetting by more than half
    // the size makes the edges cross, which FEmptyRect reports.
    r->left += dx;
    r->top += dy;
    r->right -= dx;
    r->bottom -= dy;
}

void FUnionRect(const FRect *a, const FRect *b, FRect *out)
{
    // An empty side does not pull the union towards its position: the other rectangle is copied as
    // it is. If both are empty, b is the result.
    if (FEmptyRect(a)) {
        *out = *b;
    } else if (FEmptyRect(b)) {
        *out = *a;
    } else {
        // Built in a local first, so out may be the same rectangle as a or b.
        FRect u = {fminf(a->left, b->left), fminf(a->top, b->top), fmaxf(a->right, b->right),
                   fmaxf(a->bottom, b->bottom)};
        *out = u;
    }
}

static float MapX(float x, const FRect *from, const FRect *to)
{
    // Linear mapping by the ratio of the widths: from 0..100 to 200..400, an x of 25 gives 250.
    // The source must have a width, since it is the divisor; MapY needs a height in the same way.
    return (x - from->left) * (to->right - to->left) / (from->right - from->left) + to->left;
}

static float MapY(float y, const FRect *from, const FRect *to)
{
    return (y - from->top) * (to->bottom - to->top) / (from->bottom - from->top) + to->top;
}

void FScaleRect(FRect *r, const FRect *from, const FRect *to)
{
    // All four edges are computed before r is written, so r may also be one of the two mapping
    // rectangles.
    FRect m = {MapX(r->left, from, to), MapY(r->top, from, to), MapX(r->right, from, to), MapY(r->bottom, from, to)};
    *r = m;
}

void FScalePoint(FPoint *p, const FRect *from, const FRect *to)
{
    p->x = MapX(p->x, from, to);
    p->y = MapY(p->y, from, to);
}

void RectToFRect(const Rect *r, FRect *out)
{
    *out = {(float)r->left, (float)r->top, (float)r->right, (float)r->bottom};
}

static int16_t LowEdge(float v)
{
    // Cut towards zero and held within 32000, a little short of the 16-bit limits, so that small
    // offsets added later still fit.
    double c = v < -32000 ? -32000 : v > 32000 ? 32000 : v;
    return (int16_t)c;
}

static int16_t HighEdge(float v)
{
    // Adding 0.99 before the cut moves a fractional edge up to the next integer but keeps a whole
    // one: 10.2 gives 11 and 10.0 gives 10. Values above 31999.01 are set to 32000 at once.
    if (v > 31999.01)
        return 32000;
    double c = (double)v + 0.99;
    if (!(c >= -32000))
        c = -32000;
    return (int16_t)c;
}

void FRectToRect(const FRect *r, Rect *out)
{
    // Low and high edges are treated differently so that a partly covered last pixel is included:
    // 10.2 to 20.3 becomes 10 to 21.
    Rect o;
    o.left = LowEdge(r->left);
    o.top = LowEdge(r->top);
    o.right = HighEdge(r->right);
    o.bottom = HighEdge(r->bottom);
    *out = o;
}

void FSetPt(FPoint *p, float x, float y)
{
    p->x = x;
    p->y = y;
}

void PtToFPt(const Point *pt, FPoint *out)
{
    out->x = pt->h;
    out->y = pt->v;
}

void FPtToPt(const FPoint *p, Point *out)
{
    // Adding a half turns the cut in Clamp16 into rounding, so 2.5 gives 3.
    out->h = Clamp16((double)p->x + 0.5);
    out->v = Clamp16((double)p->y + 0.5);
}

// The result is an array of FRect whose first entry is the bounding box, followed by the region's
// bands. A region of two stacked bands gives three entries; the number follows from the handle's
// size. Release it with FDisposeRgnRects, not directly, since it may be the shared handle.
Handle FConvertRgnToRects(const Region *rgn, const FRect *from, const FRect *to)
{
    if (!rgn)
        return nullptr;
    sConvertDepth++;
    // Mapping needs both rectangles; if either is null the coordinates stay those of the region.
    bool map = from && to;
    FRect box;
    RectToFRect(&rgn->rgnBBox, &box);
    if (map)
        FScaleRect(&box, from, to);
    // A rectangular region has no rows, so its box says everything. The shared handle saves an
    // allocation, but its contents last only until the next rectangular region is converted.
    if (sConvertDepth == 1 && rgn->rgnSize == kTeloRgnRectSize) {
        if (!sSharedRect)
            sSharedRect = NewHandleMem(sizeof(FRect), kTagSharedRect);
        if (sSharedRect)
            memcpy(*sSharedRect, &box, sizeof box);
        sConvertDepth--;
        // Null if the shared handle could not be made.
        return sSharedRect;
    }
    Handle list = NewHandleMem(sizeof(FRect), kTagRgnRects);
    if (!list) {
        sConvertDepth--;
        return nullptr;
    }
    memcpy(*list, &box, sizeof box);
    int32_t size = rgn->rgnSize;
    if (size > kTeloRgnRectSize) {
        // The rows, copied with an end mark so that a short region cannot
        // take the walk past its data.
        int32_t words = (size - kTeloRgnRectSize) / 2;
        // Two words more than the rows, for the end marks written below.
        Ptr rowsPtr = NewPtrMem((Size)((words + 2) * 2), kTagRgnRects);
        Ptr statePtr = rowsPtr ? NewPtrMem(kTeloSeglistCapacity * 2, kTagRgnRects) : nullptr;
        if (statePtr) {
            int16_t *rows = (int16_t *)rowsPtr, *state = (int16_t *)statePtr;
            memcpy(rows, (const uint8_t *)rgn + kTeloRgnRectSize, (size_t)words * 2);
            // Two marks, because the walk stops on one both where a row's y is expected and inside
            // a row's list.
            rows[words] = kTeloSegEnd;
            rows[words + 1] = kTeloSegEnd;
            // The running list of x edges starts out empty. Each row of the region toggles edges
            // in it.
            state[0] = kTeloSegEnd;
            const int16_t *p = rows;
            int32_t count = 1;
            while (*p != kTeloSegEnd) {
                int16_t y = *p;
                // Merges the row's x values into state and moves p to the next row. The edges in
                // state then hold from y down to that next row's y.
                p = telo_complete_seglist(state, y, p);
                if (*p == kTeloSegEnd)
                    break;
                int16_t y2 = *p;
                // Edges come in pairs, left and right, and each pair makes one band between the
                // two rows.
                for (int32_t i = 0; state[i] != kTeloSegEnd && state[i + 1] != kTeloSegEnd; i += 2) {
                    FRect band = {(float)state[i], (float)y, (float)state[i + 1], (float)y2};
                    if (map)
                        band = {MapX(band.left, from, to), MapY(band.top, from, to), MapX(band.right, from, to),
                                MapY(band.bottom, from, to)};
                    SetHandleSize(list, (Size)((count + 1) * sizeof(FRect)));
                    // SetHandleSize returns nothing, so the size is read back to learn whether the
                    // growth worked. A band that has no room is left out.
                    if (GetHandleSize(list) != (Size)((count + 1) * sizeof(FRect)))
                        break;
                    memcpy(*list + count * sizeof(FRect), &band, sizeof band);
                    count++;
                }
            }
        }
        if (statePtr)
            DisposePtrMem(statePtr);
        if (rowsPtr)
            DisposePtrMem(rowsPtr);
    }
    sConvertDepth--;
    return list;
}

void FDisposeRgnRects(Handle rects)
{
    // Null and the shared handle are accepted and left alone, so callers need not know which kind
    // they were given.
    if (rects && rects != sSharedRect)
        DisposeHandleMem(rects);
}

// ================================================================ pen and colour

void FForeColor(uint16_t red, uint16_t green, uint16_t blue, uint16_t alpha)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    RGBColor c = {red, green, blue};
    RGBForeColor(&c);
    // The exact 16-bit colour is stored after the classic call, as the float drawing reads it from
    // here.
    port->rgbFgColor = c;
    // Only the low 8 bits count: 255 is opaque, and 256 would become 0.
    port->fgOpacity = (uint16_t)(alpha & 0xFF);
}

void FRGBForeColorParam(uint16_t red, uint16_t green, uint16_t blue, uint16_t alpha)
{
    FForeColor(red, green, blue, alpha);
}

void FRGBForeColor(const RGBColor *c, uint16_t alpha)
{
    FForeColor(c->red, c->green, c->blue, alpha);
}

void FRGBBackColorParam(uint16_t red, uint16_t green, uint16_t blue, uint16_t alpha)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    RGBColor c = {red, green, blue};
    RGBBackColor(&c);
    port->rgbBkColor = c;
    port->bkOpacity = (uint16_t)(alpha & 0xFF);
}

void FRGBBackColor(const RGBColor *c, uint16_t alpha)
{
    FRGBBackColorParam(c->red, c->green, c->blue, alpha);
}

void FPenSize(float width, float height)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    // Negative sizes and NaN become zero in the float pen.
    float fw = width > 0 ? width : 0.0f, fh = height > 0 ? height : 0.0f;
    int16_t w = Round16(width), h = Round16(height);
    if (w < 0)
        w = 0;
    if (h < 0)
        h = 0;
    // A thin pen must not vanish in the integer fields: 0.3 rounds to 0 and is raised to 1, while
    // the float size stays 0.3.
    if (w == 0 && width > 0)
        w = 1;
    if (h == 0 && height > 0)
        h = 1;
    if (port->legacyQD) {
        PenSize(w, h); // recorded into an open QuickDraw picture
    } else {
        port->pnSize.h = w;
        port->pnSize.v = h;
    }
    // Written after the classic call so that the fractional size is what the float drawing finds.
    port->fPnSizeH = fw;
    port->fPnSizeV = fh;
}

void FSetLineCap(uint32_t cap)
{
    if (qd.thePort)
        qd.thePort->lineCap = cap;
}

uint32_t FGetLineCap(void)
{
    return qd.thePort ? qd.thePort->lineCap : (uint32_t)kFCapQD;
}

void FPenNormal(bool quickDrawCap)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    // With a picture open the classic call does the reset on its own, and the float fields below
    // are not touched.
    if (port->picSave) {
        PenNormal();
        return;
    }
    port->fPnSizeH = port->fPnSizeV = 1.0f;
    port->lineCap = quickDrawCap ? kFCapQD : kFCapButt;
    FForeColor(0, 0, 0, 255);
    FRGBBackColorParam(0xFFFF, 0xFFFF, 0xFFFF, 255);
    // The port owns its pixel patterns. Each is disposed and its field cleared, so it is not freed
    // a second time.
    if (port->pnPixPat) {
        DisposePixPat(port->pnPixPat);
        port->pnPixPat = nullptr;
    }
    if (port->bkPixPat) {
        DisposePixPat(port->bkPixPat);
        port->bkPixPat = nullptr;
    }
}

// Answers whether the verb can be drawn as one RGBA colour. out is filled in either case; when the
// result is false it holds at best an average of the pattern, and the caller must paint by another
// way.
bool TeloPatternToStandardRGBA(GrafPort *port, int16_t verb, TeloRGBA *out)
{
    const Pattern *pat = &port->pnPat;
    // The pen's pixel pattern is checked for frame, paint and also fill; erase replaces it with
    // the background's.
    Handle pix = port->pnPixPat;
    bool possible = true;
    switch (verb) {
    case kFVerbFrame:
    case kFVerbPaint:
    case kFVerbClosedFrame:
        break;
    case kFVerbErase:
        pat = &port->bkPat;
        pix = port->bkPixPat;
        break;
    case kFVerbFill:
        pat = &port->fillPat;
        break;
    // Inverting depends on the pixels beneath, so no single colour can stand for it.
    default:
        possible = false;
        break;
    }
    // Bit 8 tells the classic pattern modes from the source modes. Without it patCopy (8) and copy
    // (0) are both 0, and patOr (9) and or (1) are both 1.
    int32_t m = port->pnMode & ~8;
    double fa = port->fgOpacity, ba = port->bkOpacity;
    double wf, wb, a, baTerm = 0;
    const RGBColor &fore = port->rgbFgColor, &back = port->rgbBkColor;
    // A solid pattern shows the foreground alone, and copy and or come to the same.
    if (PatternIs(*pat, qd.black)) {
        wf = 1;
        wb = 0;
        a = fa;
        possible = possible && (m == 0 || m == 1);
    } else if (PatternIs(*pat, qd.white)) {
        // In or mode the clear bits leave the destination as it is, so an all-clear pattern draws
        // nothing: the colour is reported with alpha 0.
        if (m == 1) {
            *out = {fore.red, fore.green, fore.blue, 0};
            return possible && !pix;
        }
        wf = 0;
        wb = 1;
        a = ba;
        baTerm = ba;
        possible = possible && m == 0;
    } else {
        // A mixed pattern is averaged by its share of set bits; with 32 of 64 set both colours
        // weigh 0.5. The result is still false, since one colour cannot show the pattern.
        wf = SetBits(*pat) / 64.0;
        wb = 1 - wf;
        a = fa * wf;
        // Clear bits are transparent in or mode, so the background adds to the alpha only in the
        // others. With 32 bits set and both opacities 255, or mode gives 127 and copy 255.
        if (m != 1) {
            a += ba * wb;
            baTerm = ba;
        }
        possible = false;
    }
    if (pix)
        possible = false;
    out->alpha = (uint16_t)((int32_t)a & 0xFF);
    // With no opacity there is nothing to divide by; the foreground is given so the colour is
    // defined.
    if (a == 0) {
        out->red = fore.red;
        out->green = fore.green;
        out->blue = fore.blue;
    } else {
        // Each colour is weighted by its opacity and its share of the pattern, then divided by the
        // total, so a transparent colour does not tint the result.
        out->red = (uint16_t)((fore.red * fa * wf + back.red * wb * baTerm) / a);
        out->green = (uint16_t)((fore.green * fa * wf + back.green * wb * baTerm) / a);
        out->blue = (uint16_t)((fore.blue * fa * wf + back.blue * wb * baTerm) / a);
    }
    return possible;
}

RGBColor *TeloConvertPatternToRGB(const Pattern *pat, const RGBColor *fore, const RGBColor *back, RGBColor *out)
{
    if (!pat) {
        *out = *fore;
        return out;
    }
    // The tests work by rows of the pattern. If each of the eight rows has at least one bit the
    // foreground is returned unmixed; if no row has any, the background. Only a pattern with both
    // empty and non-empty rows is blended.
    bool allSet = true, allClear = true;
    for (int i = 0; i < 8; i++) {
        allSet = allSet && pat->pat[i] != 0;
        allClear = allClear && pat->pat[i] == 0;
    }
    if (allSet) {
        *out = *fore;
    } else if (allClear) {
        *out = *back;
    } else {
        int32_t n = SetBits(*pat);
        RGBColor c;
        // Weighted by set bits out of 64: a foreground of 0 on a background of 65535 with 16 bits
        // set gives 49151. The products stay well inside 32 bits.
        c.red = (uint16_t)((back->red * (64 - n) + fore->red * n) / 64);
        c.green = (uint16_t)((back->green * (64 - n) + fore->green * n) / 64);
        c.blue = (uint16_t)((back->blue * (64 - n) + fore->blue * n) / 64);
        *out = c;
    }
    return out;
}

void TeloConvertPortPatternToRGB(GrafPort *port, RGBColor *out)
{
    // The colours of a pixel pattern are not looked into; the foreground stands for it.
    if (port->pnPixPat)
        *out = port->rgbFgColor;
    else
        TeloConvertPatternToRGB(&port->pnPat, &port->rgbFgColor, &port->rgbBkColor, out);
}

// ================================================================ Bezier engine

int32_t BzModeFromVerb(int16_t verb)
{
    // Erase, invert and fill all become the fill mode: the mode describes the geometry, not the
    // colour.
    return verb == kFVerbFrame ? kBzModeOpen : verb == kFVerbClosedFrame ? kBzModeClosed : kBzModeFill;
}

int16_t BzVerbFromMode(int32_t mode)
{
    // The way back loses the kind of fill, so every filled mode returns as paint.
    return mode == kBzModeFill ? kFVerbPaint : mode == kBzModeOpen ? kFVerbFrame : kFVerbClosedFrame;
}

// The entry for all path drawing in the current port. A float picture swallows the call, a legacy
// picture records it and then draws as well, and a width of zero stands for the pen.
void TeloDrawBezier(const BzPoint *pts, int32_t count, int16_t verb, int32_t cap, int32_t join, float width,
                    float miterLimit)
{
    GrafPort *port = qd.thePort;
    if (!port || !pts || count < 0)
        return;
    if (RecordingFloat(port)) {
        uint32_t savedCap = port->lineCap;
        // The command has no argument for the cap, so it is lent to the port's lineCap while
        // recording and the old one put back afterwards.
        port->lineCap = cap == kBzCapRound ? kFCapRound : cap == kBzCapSquare ? kFCapSquare : kFCapButt;
        FRecordCommand(kFloatShapeCommand, pts, (int32_t)count, (int32_t)verb, (int32_t)join, (double)width,
                       (double)miterLimit);
        port->lineCap = savedCap;
        return;
    }
    // No return here: the shape is written into the picture and then drawn in the port too.
    if (RecordingLegacy(port))
        RecordBezierPicture(port, pts, count, verb, cap, join, width, miterLimit);
    // A hidden pen stops the drawing, but only after the recording, as in classic QuickDraw.
    if (port->pnVis < 0)
        return;
    // One width serves both directions, so the larger side of the pen is taken.
    if (width == 0)
        width = fmaxf(port->fPnSizeH, port->fPnSizeV);
    TeloRenderBezierPath(port, pts, count, verb, 1, cap, miterLimit, width, join, 1);
}

// Draws into a given port without recording, even if a picture is open there, and takes the width
// as it is, with no replacement by the pen size.
void TeloDrawBezierInternal(GrafPort *port, const BzPoint *pts, int32_t count, int16_t verb, int32_t flag,
                            int32_t cap, float miterLimit, float width, int32_t join, uint8_t flag2)
{
    if (!port || port->pnVis < 0)
        return;
    TeloRenderBezierPath(port, pts, count, verb, flag, cap, miterLimit, width, join, flag2);
}

void TeloDrawLine(int32_t cap, uint8_t flag, float x0, float y0, float x1, float y1, float width)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    // Here the default is the larger side of the integer pen.
    if (width <= 0)
        width = port->pnSize.h > port->pnSize.v ? port->pnSize.h : port->pnSize.v;
    BzPoint path[2];
    SetCorner(&path[0], x0, y0);
    SetCorner(&path[1], x1, y1);
    // Either kind of picture needs the line as a path, because only TeloDrawBezier knows how to
    // record it.
    if (port->picSave) {
        TeloDrawBezier(path, 2, kFVerbFrame, cap, kBzJoinRound, width, 1.0f);
        return;
    }
    if (port->pnVis < 0)
        return;
    TeloRGBA c;
    // A patterned or inverting pen needs the mask, which works on paths.
    if (!TeloPatternToStandardRGBA(port, kFVerbFrame, &c)) {
        TeloDrawBezier(path, 2, kFVerbFrame, cap, kBzJoinRound, width, 1.0f);
        return;
    }
    TeloRecalculeRgnClip();
    SystemDependantLineDraw(port, 0, c.red, c.green, c.blue, (int16_t)c.alpha, port->pnMode, cap, flag, x0, y0, x1, y1,
                            width);
    double ox = port->portBits.bounds.left, oy = port->portBits.bounds.top;
    // The line is widened by its full width on every side, more than the half it needs, which
    // leaves room for caps and soft edges. From x 10 to 50 with width 2 the area is 8 to 52.
    AddDirty(trunc(fmin(x0, x1) - width) - ox, trunc(fmin(y0, y1) - width) - oy, trunc(fmax(x0, x1) + width) - ox,
             trunc(fmax(y0, y1) + width) - oy);
}

// Takes the controls into account as well as the anchors. A Bezier curve lies within the hull of
// its points, so the box holds the curve for certain, though it may be larger than needed.
void BzGetBBox(const BzPoint *pts, int32_t count, Rect *out, float width)
{
    if (!pts || count <= 0) {
        _SetRect(out, 0, 0, 0, 0);
        return;
    }
    // Starting from infinities lets the first point set all four edges.
    double l = HUGE_VAL, t = HUGE_VAL, r = -HUGE_VAL, b = -HUGE_VAL;
    for (int32_t i = 0; i < count; i++) {
        const BzPoint &p = pts[i];
        l = fmin(l, fmin(p.x, fmin(p.inX, p.outX)));
        r = fmax(r, fmax(p.x, fmax(p.inX, p.outX)));
        t = fmin(t, fmin(p.y, fmin(p.inY, p.outY)));
        b = fmax(b, fmax(p.y, fmax(p.inY, p.outY)));
    }
    double h = width / 2.0;
    // Half the line width goes on each side, and one more pixel at right and bottom covers the
    // fraction lost in the cut: x from 10 to 20 with width 4 gives 8 to 23.
    _SetRect(out, Clamp16(l - h), Clamp16(t - h), Clamp16(r + h + 1), Clamp16(b + h + 1));
}

// The arguments run in path order, in-control, anchor, out-control, while the structure holds the
// anchor first.
void TeloBezierSetPoint(BzPoint *p, float inX, float inY, float x, float y, float outX, float outY)
{
    *p = {x, y, inX, inY, outX, outY};
}

Handle TeloCvtPoly2Bezier(PolyHandle poly)
{
    if (!poly || !*poly)
        return nullptr;
    Size size = GetHandleSize((Handle)poly);
    // The polygon states its own size; the points behind the header are 4 bytes each. The handle's
    // real size limits the number further down, so a wrong polySize cannot lead the copy past the
    // block.
    int32_t n = ((*poly)->polySize - kTeloPolyHeader) / 4;
    if (size < kTeloPolyHeader || n < 0)
        n = 0;
    if ((Size)(kTeloPolyHeader + 4 * n) > size)
        n = (int32_t)((size - kTeloPolyHeader) / 4);
    // For a polygon without points one byte is asked for and then cut to zero, so that the caller
    // gets an empty handle and can tell it from null, which means failure.
    Handle h = NewHandleMem((Size)(n > 0 ? n * sizeof(BzPoint) : 1), kTagPolyBezier);
    if (!h)
        return nullptr;
    if (n == 0)
        SetHandleSize(h, 0);
    BzPoint *out = (BzPoint *)*h;
    for (int32_t i = 0; i < n; i++)
        SetCorner(&out[i], (*poly)->polyPoints[i].h, (*poly)->polyPoints[i].v);
    return h;
}

// Reads one number, moves the cursor behind it and gives 0 when nothing readable is left. From
// "12.5 7 " the first call returns 12.5 and leaves the cursor on the space before 7.
float BzPictGetFloat(const char **cursor, const char *end)
{
    const char *p = *cursor;
    // A null end means text closed by a zero byte; otherwise both the end and a zero byte stop the
    // reading.
    auto more = [&](const char *q) { return (end ? q < end : true) && *q != 0; };
    while (more(p) && *p == ' ')
        p++;
    char token[kNumberRoom];
    int n = 0;
    while (more(p) && *p != ' ') {
        // Digits beyond the token's room are dropped but still consumed, so the next call starts
        // at the next number and not in the middle of this one.
        if (n < kNumberRoom - 1)
            token[n++] = *p;
        p++;
    }
    token[n] = 0;
    *cursor = p;
    float v = 0;
    if (n == 0 || sscanf(token, "%f", &v) != 1)
        return 0;
    return v;
}

void BzSetBezierEngagedInDrawPict(uint8_t engaged)
{
    sEngaged = engaged;
}

uint8_t BzIsBezierEngagedInDrawPict(void)
{
    return sEngaged;
}

// Handles one picture comment and returns true if it was a Bezier comment. START chunks are
// collected, or written again at once when reRecord is set; STOP draws what was collected if draw
// is set, and frees it in any case.
bool BzProcessBezierCommand(const uint8_t *data, int32_t size, bool reRecord, bool draw, BzTransformProc transform)
{
    if (!data || size < 4)
        return false;
    const char *text = (const char *)data, *end = text + size;
    if (size >= 7 && memcmp(text, "START ", 6) == 0) {
        const char *cur = text + 6;
        float first = BzPictGetFloat(&cur, end);
        int32_t mode, flag = 0;
        // Two headers are understood. With the marker in front, mode and flag follow; a first
        // number up to 254 is itself the mode, and the flag is 0.
        if (first > 254) {
            if (first != kBzCommentMarker)
                return false;
            mode = (int32_t)BzPictGetFloat(&cur, end);
            flag = (int32_t)BzPictGetFloat(&cur, end);
        } else {
            mode = (int32_t)first;
        }
        int32_t cap = (int32_t)BzPictGetFloat(&cur, end);
        int32_t join = (int32_t)BzPictGetFloat(&cur, end);
        float miter = BzPictGetFloat(&cur, end);
        float wanted = BzPictGetFloat(&cur, end);
        // No more points than the rest of the comment can hold.
        int32_t room = (int32_t)((end - cur) / kMinPointText) + 1;
        int32_t count = wanted > 0 ? (wanted < room ? (int32_t)wanted : room) : 0;
        Ptr ptsPtr = count > 0 ? NewPtrMem(PathBytes(count), kTagBezierComment) : nullptr;
        // The comment was recognised even though its points are lost, so the caller must not treat
        // it as something else.
        if (count > 0 && !ptsPtr)
            return true;
        BzPoint *pts = (BzPoint *)ptsPtr;
        int32_t got = 0;
        // Ends early when the text runs out; got, not count, is the number of points used from
        // here on.
        for (; got < count && cur < end; got++) {
            float v[6];
            for (float &x : v)
                x = BzPictGetFloat(&cur, end);
            // Puts the text's order of in-control, anchor, out-control back into the order of
            // BzPoint.
            BzPoint p = {v[2], v[3], v[0], v[1], v[4], v[5]};
            // The controls are positions, not offsets, so each of the three pairs goes through the
            // same transform.
            if (transform) {
                transform(&p.inX, &p.inY);
                transform(&p.x, &p.y);
                transform(&p.outX, &p.outY);
            }
            pts[got] = p;
        }
        if (reRecord) {
            // Written into the open picture as new comments; the collected state is left as it
            // was.
            RecordBezierComments(pts, got, mode, flag, cap, join, miter);
        } else {
            if (!sCommentPoints)
                sCommentPoints = NewHandleMem(0, kTagBezierComment);
            if (sCommentPoints && got > 0) {
                // Chunks of a long path are joined by adding to the end of the handle. If it
                // cannot grow, this chunk is left out.
                Size old = GetHandleSize(sCommentPoints);
                SetHandleSize(sCommentPoints, old + (Size)(got * sizeof(BzPoint)));
                if (GetHandleSize(sCommentPoints) == old + (Size)(got * sizeof(BzPoint)))
                    memcpy(*sCommentPoints + old, pts, (size_t)got * sizeof(BzPoint));
            }
            sCommentMode = mode;
            sCommentFlag = flag;
            sCommentCap = cap;
            sCommentJoin = join;
            sCommentMiter = miter;
            sEngaged = 1;
        }
        if (ptsPtr)
            DisposePtrMem(ptsPtr);
        return true;
    }
    // While re-recording, STOP is not taken here and the result is false, so the caller deals with
    // it.
    if (memcmp(text, "STOP", 4) == 0 && !reRecord) {
        GrafPort *port = qd.thePort;
        int32_t n = sCommentPoints ? (int32_t)(GetHandleSize(sCommentPoints) / (Size)sizeof(BzPoint)) : 0;
        if (n > 0 && draw && port) {
            int32_t alpha = port->fgOpacity;
            // In blend mode the opacity is scaled by the red part of opColor: 255 with a red of
            // 32768 gives 127.
            if (port->pnMode & kTeloModeBlendPen)
                alpha = alpha * port->opColor.red / 65535;
            float width = port->pnSize.h > port->pnSize.v ? port->pnSize.h : port->pnSize.v;
            // The pointer to the points is used across the rasteriser call, so the block must not
            // move meanwhile.
            HLock(sCommentPoints);
            const BzPoint *pts = (const BzPoint *)*sCommentPoints;
            SystemDependantBezierShape(port, 0, pts, n, port->rgbFgColor.red, port->rgbFgColor.green,
                                       port->rgbFgColor.blue, (int16_t)alpha, port->pnMode, sCommentMode, sCommentFlag,
                                       sCommentCap, sCommentJoin, 0, width, sCommentMiter);
            Rect b;
            BzGetBBox(pts, n, &b, sCommentMode == kBzModeFill ? 0.0f : width);
            _SetPort(port);
            AddDirty(b.left - port->portBits.bounds.left, b.top - port->portBits.bounds.top,
                     b.right - port->portBits.bounds.left, b.bottom - port->portBits.bounds.top);
        }
        // Freed even if nothing was drawn; otherwise the next START would add its points to those
        // of the old path.
        if (sCommentPoints) {
            DisposeHandleMem(sCommentPoints);
            sCommentPoints = nullptr;
        }
        sEngaged = 0;
        return true;
    }
    return false;
}

float BzLength(float x0, float y0, float x1, float y1)
{
    if (x0 == x1 && y0 == y1)
        return 0;
    double dx = x1 - x0, dy = y1 - y0;
    return (float)sqrt(dx * dx + dy * dy);
}

void BzNormalise(float *x, float *y)
{
    float len = BzLength(0, 0, *x, *y);
    // A zero vector has no direction and stays as it is, which avoids dividing by zero.
    if (len == 0)
        return;
    *x /= len;
    *y /= len;
}

// With y pointing down, (1, 0) becomes (0, 1). The old x is kept because both values are
// overwritten.
void BzRotateClockwise(float *x, float *y)
{
    float t = *x;
    *x = -*y;
    *y = t;
}

void BzRotateCounterclockwise(float *x, float *y)
{
    float t = *x;
    *x = *y;
    *y = -t;
}

// The unit direction of the path at its middle point. Adding the two unit vectors makes the result
// halve the angle, whatever the lengths of the sides: (0,0), (10,0), (10,5) give (0.707, 0.707).
void BzGetTangente(float *tx, float *ty, float x0, float y0, float x1, float y1, float x2, float y2)
{
    float ux = x1 - x0, uy = y1 - y0, vx = x2 - x1, vy = y2 - y1;
    BzNormalise(&ux, &uy);
    BzNormalise(&vx, &vy);
    float x = ux + vx, y = uy + vy;
    // When the path turns straight back the directions cancel out, and the incoming one is used.
    if (x == 0 && y == 0) {
        x = ux;
        y = uy;
    }
    BzNormalise(&x, &y);
    *tx = x;
    *ty = y;
}

// The unit normal at the middle point: its tangent turned by a quarter clockwise.
// BzGetMedianeGauche gives the opposite one.
void BzGetMedianeDroite(float *nx, float *ny, float x0, float y0, float x1, float y1, float x2, float y2)
{
    BzGetTangente(nx, ny, x0, y0, x1, y1, x2, y2);
    BzRotateClockwise(nx, ny);
}

void BzGetMedianeGauche(float *nx, float *ny, float x0, float y0, float x1, float y1, float x2, float y2)
{
    BzGetTangente(nx, ny, x0, y0, x1, y1, x2, y2);
    BzRotateCounterclockwise(nx, ny);
}

// Gives each corner of a closed polygon controls along its tangent, in place; the anchors do not
// move. The first pass stores bare directions in the controls, and the second turns them into
// positions.
void BzSmoothPolygon(BzPoint *pts, int32_t n, bool roundEnds, float tension)
{
    if (!pts || n <= 0)
        return;
    // Indexes wrap round in both directions, so at(-1) is the last point. The second modulo is
    // needed because % keeps the sign of a negative index.
    auto at = [&](int32_t i) -> BzPoint & { return pts[((i % n) + n) % n]; };
    for (int32_t i = 0; i < n; i++) {
        float tx, ty;
        BzGetTangente(&tx, &ty, at(i - 1).x, at(i - 1).y, at(i).x, at(i).y, at(i + 1).x, at(i + 1).y);
        // Only a direction of length 1 for now. The second pass relies on finding it here.
        at(i).outX = tx;
        at(i).outY = ty;
        at(i).inX = -tx;
        at(i).inY = -ty;
    }
    for (int32_t i = 0; i < n; i++) {
        BzPoint &a = at(i), &b = at(i + 1);
        float d0 = BzLength(at(i - 1).x, at(i - 1).y, a.x, a.y);
        float d1 = BzLength(a.x, a.y, b.x, b.y);
        float d2 = BzLength(b.x, b.y, at(i + 2).x, at(i + 2).y);
        float s = d0 + d2;
        // The length of edge a-b is shared out in proportion to the neighbouring edges d0 and d2,
        // so a short neighbour gets a short control. With all sides 100 and a tension of 4.4 both
        // controls are 20 long.
        float outLen = tension * d1 * d0 / (11 * s), inLen = tension * d1 * d2 / (11 * s);
        a.outX = a.x + a.outX * outLen;
        a.outY = a.y + a.outY * outLen;
        // b's in-control still holds its direction: only this step sets it.
        float ix = b.inX, iy = b.inY;
        b.inX = b.x + ix * inLen;
        b.inY = b.y + iy * inLen;
    }
    if (roundEnds) {
        // The two ends of a long closed outline whose points run down one side and back up the
        // other. For 8 points these are the pairs 0 and 7, and 3 and 4.
        int32_t tips[2][2] = {{0, n - 1}, {n / 2 - 1, n / 2}};
        for (auto &tip : tips) {
            if (tip[0] < 0 || tip[1] < 0 || tip[0] >= n || tip[1] >= n)
                continue;
            BzPoint &a = pts[tip[0]], &b = pts[tip[1]];
            float dx = a.x - b.x, dy = a.y - b.y;
            // At right angles to the line between the tips and 0.675 of its length, close to the
            // two thirds that make one curve nearly a half circle. Tips 10 apart get controls 6.75
            // away, on the same side for the segment joining them.
            float ox = -0.675f * dy, oy = 0.675f * dx;
            a.inX = a.x + ox;
            a.inY = a.y + oy;
            a.outX = a.x - ox;
            a.outY = a.y - oy;
            b.outX = b.x + ox;
            b.outY = b.y + oy;
            b.inX = b.x - ox;
            b.inY = b.y - oy;
        }
    }
}

// ================================================================ shapes

void TeloInitTmpBShape(uint32_t n)
{
    if (n > sShapeCapacity) {
        if (sShape)
            DisposePtrMem((Ptr)sShape);
        // Cleared before the allocation, so that a failure leaves a consistent empty buffer and
        // the next call tries again.
        sShapeCapacity = 0;
        sShapeCount = 0;
        uint64_t bytes = (uint64_t)n * sizeof(BzPoint);
        sShape = bytes <= INT32_MAX ? (BzPoint *)NewPtrMem((Size)bytes, kTagShapeBuffer) : nullptr;
        if (!sShape)
            return;
        sShapeCapacity = n;
    }
    sShapeCount = (int32_t)n;
}

BzPoint *TeloTmpBShape(int32_t *count)
{
    if (count)
        *count = sShapeCount;
    return sShape;
}

// Builds the outline swept by a w x h pen whose top-left corner moves from one point to the other,
// and leaves it in the temporary buffer for DrawShape.
void TeloPenLineShape(float x0, float y0, float x1, float y1, float w, float h)
{
    BzPoint pts[6];
    int32_t n = 0;
    auto add = [&](float x, float y) { SetCorner(&pts[n++], x, y); };
    // A horizontal or vertical sweep is a plain rectangle: (10,10) to (50,10) with a pen of 2 x 3
    // covers 10 to 52 by 10 to 13.
    if (x0 == x1 || y0 == y1) {
        float xmin = fminf(x0, x1), xmax = fmaxf(x0, x1), ymin = fminf(y0, y1), ymax = fmaxf(y0, y1);
        add(xmin, ymin);
        add(xmax + w, ymin);
        add(xmax + w, ymax + h);
        add(xmin, ymax + h);
    } else {
        float lx = x0, ly = y0, rx = x1, ry = y1;
        // Ordered from left to right, so that only falling and rising lines remain to be told
        // apart.
        if (x1 < x0) {
            lx = x1, ly = y1, rx = x0, ry = y0;
        }
        if (ry > ly) { // R below L
            add(lx, ly);
            // A slanted sweep has at most six corners, which is what pts holds. With a pen side of
            // zero some of them coincide and are left out.
            if (w != 0)
                add(lx + w, ly);
            add(rx + w, ry);
            if (h != 0)
                add(rx + w, ry + h);
            if (w != 0)
                add(rx, ry + h);
            add(lx, ly + h);
        } else {
            add(lx, ly);
            add(rx, ry);
            if (w != 0)
                add(rx + w, ry);
            if (h != 0)
                add(rx + w, ry + h);
            add(lx + w, ly + h);
            if (w != 0)
                add(lx, ly + h);
        }
    }
    // If the buffer could not grow its count is zero, and the DrawShape that follows does nothing.
    BzPoint *buf = Shape((uint32_t)n);
    if (buf)
        memcpy(buf, pts, (size_t)n * sizeof(BzPoint));
}

void FMoveTo(float x, float y)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    // The float position is the exact one; the integer pair is its rounded shadow for the classic
    // calls.
    port->fPnLocH = x;
    port->fPnLocV = y;
    port->pnLoc.h = Round16(x);
    port->pnLoc.v = Round16(y);
    if (RecordingLegacy(port))
        _MoveTo(port->pnLoc.h, port->pnLoc.v);
}

void FMove(float dx, float dy)
{
    if (qd.thePort)
        FMoveTo(qd.thePort->fPnLocH + dx, qd.thePort->fPnLocV + dy);
}

// Picks the drawing by picture, cap and position, then moves the pen to the end in every case.
// With kFCapQD the pen hangs right and below its position as in QuickDraw; with the other caps the
// line is centred on it.
void FLineTo(float x, float y)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    float px = port->fPnLocH, py = port->fPnLocV, w = port->fPnSizeH, h = port->fPnSizeV;
    uint32_t cap = port->lineCap;
    if (RecordingFloat(port)) {
        // The picture receives the exact start and end; the drawing choices below are made again
        // when it is played.
        FRecordCommand(kFloatLineCommand, (double)px, (double)py, (double)x, (double)y);
    } else if (RecordingLegacy(port)) {
        if (cap == kFCapQD) {
            _LineTo(Round16(x), Round16(y));
        } else if (fmaxf(w, h) / 2 != 0 && (px - x) * (px - x) + (py - y) * (py - y) != 0) {
            // The swept pen outline, as drawn outside pictures.
            TeloPenLineShape(px, py, x, y, w, h);
            DrawShape(kFVerbPaint);
        }
    } else if (cap != kFCapQD) {
        // These caps belong to a centred line, so the points are passed without an offset and the
        // pen's width alone is used.
        int32_t k = cap == kFCapRound ? kBzCapRound : cap == kFCapButt ? kBzCapButt : kBzCapSquare;
        TeloDrawLine(k, 1, px, py, x, y, w);
    } else if (port->fgOpacity == 255 && Whole(x) && Whole(y) && Whole(px) && Whole(py) &&
               (fabsf(x - px) < kWholeTolerance || fabsf(y - py) < kWholeTolerance)) {
        // An opaque level or upright line on whole coordinates fills whole pixels, and the classic
        // call draws it without soft edges.
        AsLegacy(port, [&] { _LineTo(Round16(x), Round16(y)); });
    } else if (x == px) {
        // The hanging pen as a centred stroke: moved right by half its width and made longer by
        // its height at the lower end. From (10, 0) to (10, 20) with a 2 x 2 pen it runs at x 11
        // from 0 to 22. The branches keep the direction of the line.
        if (y > py)
            TeloDrawLine(kBzCapButt, 1, px + w / 2, py, px + w / 2, y + h, w);
        else
            TeloDrawLine(kBzCapButt, 1, px + w / 2, py + h, px + w / 2, y, w);
    } else if (y == py) {
        // The same with the axes exchanged: half the pen height down, longer by the pen width at
        // the right end, and the height as stroke width.
        if (x > px)
            TeloDrawLine(kBzCapButt, 1, px, y + h / 2, x + w, y + h / 2, h);
        else
            TeloDrawLine(kBzCapButt, 1, px + w, y + h / 2, x, y + h / 2, h);
    } else {
        // A slanted line with a rectangular pen has no constant stroke width, so its swept outline
        // is filled instead.
        TeloPenLineShape(px, py, x, y, w, h);
        DrawShape(kFVerbPaint);
    }
    FMoveTo(x, y);
}

void FLine(float dx, float dy)
{
    if (qd.thePort)
        FLineTo(qd.thePort->fPnLocH + dx, qd.thePort->fPnLocV + dy);
}

// ---------------------------------------------------------------- rectangles

void FDrawRect(int16_t verb, const FRect *r)
{
    GrafPort *port = qd.thePort;
    if (!port || !r)
        return;
    Rect ir;
    FRectToRect(r, &ir);
    // The order of the tests matters: a legacy port goes first, then a float picture, and the
    // choices of rendering apply only when pixels are really drawn.
    if (port->legacyQD) {
        kClassicRect.Call(verb, &ir);
        return;
    }
    if (RecordingFloat(port)) {
        FRecordCommand(kFloatRectCommand, (int32_t)verb, (double)r->left, (double)r->top, (double)r->right,
                       (double)r->bottom);
        return;
    }
    // The classic calls know no opacity, so they may be used only when the colours involved are
    // opaque. Erasing also paints the background, so its opacity counts too.
    bool opaque = port->fgOpacity == 255 && (verb != kFVerbErase || port->bkOpacity == 255);
    if (opaque && Whole(r->left) && Whole(r->top) && Whole(r->right) && Whole(r->bottom)) {
        AsLegacy(port, [&] { kClassicRect.Call(verb, &ir); });
        return;
    }
    if ((verb == kFVerbFrame || verb == kFVerbClosedFrame) && port->fgOpacity == 255) {
        float sx = port->fPnLocH, sy = port->fPnLocV;
        bool qdCap = port->lineCap == kFCapQD;
        // With the QuickDraw cap the pen hangs right and below, so the right and bottom lines are
        // drawn further in: an edge at 50.5 with a pen of 2 is drawn from 48.5 and ends at 50.5.
        float right = qdCap ? r->right - port->fPnSizeH : r->right;
        float bottom = qdCap ? r->bottom - port->fPnSizeV : r->bottom;
        FMoveTo(r->left, r->top);
        FLineTo(right, r->top);
        FLineTo(right, bottom);
        FLineTo(r->left, bottom);
        FLineTo(r->left, r->top);
        // FLineTo moves the pen, whereas framing a rectangle must leave it where it was.
        FMoveTo(sx, sy);
        return;
    }
    // What remains, filled shapes with soft edges and anything translucent, is drawn as a path of
    // four corners. A translucent frame comes here as well, because four separate lines would
    // darken the corners where they overlap.
    BzPoint *p = Shape(4);
    if (!p)
        return;
    SetCorner(&p[0], r->left, r->top);
    SetCorner(&p[1], r->right, r->top);
    SetCorner(&p[2], r->right, r->bottom);
    SetCorner(&p[3], r->left, r->bottom);
    DrawShape(verb);
}

void FFrameRect(const FRect *r) { FDrawRect(kFVerbClosedFrame, r); }
void FPaintRect(const FRect *r) { FDrawRect(kFVerbPaint, r); }
void FEraseRect(const FRect *r) { FDrawRect(kFVerbErase, r); }
void FInvertRect(const FRect *r) { FDrawRect(kFVerbInvert, r); }
void FFillRect(const FRect *r, const Pattern *pat)
{
    if (!qd.thePort)
        return;
    // The pattern stays in the port after the call, as the drawing reads it from there. The other
    // FFill... functions work the same way, and all need a pattern that is not null.
    qd.thePort->fillPat = *pat;
    FDrawRect(kFVerbFill, r);
}

// ---------------------------------------------------------------- ovals

static bool OvalPath(const FRect *r)
{
    BzPoint *p = Shape(4);
    if (!p)
        return false;
    float w = r->right - r->left, h = r->bottom - r->top;
    float cx = (r->left + r->right) / 2, cy = (r->top + r->bottom) / 2;
    float k = kOvalControl;
    // Four anchors clockwise from the top, each with its controls along the side it touches. These
    // four curves close the oval without a repeated first point.
    p[0] = {cx, r->top, r->left + k * w, r->top, r->right - k * w, r->top};
    p[1] = {r->right, cy, r->right, r->top + k * h, r->right, r->bottom - k * h};
    p[2] = {cx, r->bottom, r->right - k * w, r->bottom, r->left + k * w, r->bottom};
    p[3] = {r->left, cy, r->left, r->bottom - k * h, r->left, r->top + k * h};
    return true;
}

void FDrawOval(int16_t verb, const FRect *r)
{
    GrafPort *port = qd.thePort;
    if (!port || !r)
        return;
    if (port->legacyQD) {
        Rect ir;
        FRectToRect(r, &ir);
        kClassicOval.Call(verb, &ir);
        return;
    }
    // A float picture needs no branch of its own here: the path goes to TeloDrawBezier, which
    // records it.
    if (OvalPath(r))
        DrawShape(verb);
}

void FFrameOval(const FRect *r) { FDrawOval(kFVerbClosedFrame, r); }
void FPaintOval(const FRect *r) { FDrawOval(kFVerbPaint, r); }
void FEraseOval(const FRect *r) { FDrawOval(kFVerbErase, r); }
void FInvertOval(const FRect *r) { FDrawOval(kFVerbInvert, r); }
void FFillOval(const FRect *r, const Pattern *pat)
{
    if (!qd.thePort)
        return;
    qd.thePort->fillPat = *pat;
    FDrawOval(kFVerbFill, r);
}

// ---------------------------------------------------------------- arcs

// The arc (or the whole oval) into the shape buffer; false when memory is short.
static bool ArcPath(int16_t verb, const FRect *r, int32_t start, int32_t arc)
{
    // A backward arc is turned into the same arc forward: start 90 with -30 becomes start 60 with
    // 30.
    if (arc < 0) {
        start += arc;
        arc = -arc;
    }
    // A full turn is the plain oval, without the centre point and the seam a wedge would have.
    if (arc >= 360)
        return OvalPath(r);
    // 11651 / 2^20 is just over 1/90, so this is the number of full quarters plus one: 89 degrees
    // take one curve, 90 take two and 359 take four. No curve spans more than a quarter, where the
    // approximation stays good.
    int32_t n = ((arc * 11651) >> 20) + 1;
    float s = (float)arc / n;
    // The usual control length for a circular arc, 4/3 of the tangent of a quarter of the curve's
    // angle, as a part of the radius. The 720 turns degrees into radians and divides by 4 at once.
    float t = (float)(tan(arc * M_PI / (n * 720.0)) * 4.0 / 3.0);
    float w2 = (r->right - r->left) / 2, h2 = (r->bottom - r->top) / 2;
    float cx = (r->left + r->right) / 2, cy = (r->top + r->bottom) / 2;
    // The open frame alone is a bare arc. Every other verb adds the centre, so the closed path is
    // a slice.
    bool wedge = verb != kFVerbFrame;
    BzPoint *p = Shape((uint32_t)(n + 1 + (wedge ? 1 : 0)));
    if (!p)
        return false;
    for (int32_t i = 0; i <= n; i++) {
        // QuickDraw counts from twelve o'clock clockwise, while cos and sin count from three
        // o'clock the other way. A start of 90 gives an angle of 0, the rightmost point.
        double b = (90.0 - start - i * s) * kDegreesToRadians;
        float ax = (float)(cx + w2 * cos(b)), ay = (float)(cy - h2 * sin(b));
        // The tangent at the point, scaled by the control length: subtracted for the incoming
        // control, added for the outgoing one.
        float ox = (float)(t * w2 * sin(b)), oy = (float)(t * h2 * cos(b));
        p[i] = {ax, ay, ax - ox, ay - oy, ax + ox, ay + oy};
    }
    // The outer controls of the two ends are put on their anchors, so the edges to and from the
    // centre are straight.
    p[0].inX = p[0].x;
    p[0].inY = p[0].y;
    p[n].outX = p[n].x;
    p[n].outY = p[n].y;
    if (wedge)
        SetCorner(&p[n + 1], cx, cy);
    return true;
}

void FDrawArc(int16_t verb, const FRect *r, int16_t startAngle, int16_t arcAngle)
{
    GrafPort *port = qd.thePort;
    if (!port || !r)
        return;
    if (port->legacyQD) {
        Rect ir;
        FRectToRect(r, &ir);
        kClassicArc.Call(verb, &ir, startAngle, arcAngle);
        return;
    }
    if (ArcPath(verb, r, startAngle, arcAngle))
        DrawShape(verb);
}

// Draws an arc in an integer rectangle straight through the renderer. It records nothing, so a
// caller with an open picture must have recorded the arc itself.
void TeloDrawArcPath(int16_t verb, const Rect *r, int16_t startAngle, int16_t arcAngle)
{
    GrafPort *port = qd.thePort;
    if (!port || !r || port->pnVis < 0)
        return;
    FRect fr;
    RectToFRect(r, &fr);
    float width = fmaxf(port->fPnSizeH, port->fPnSizeV);
    // Like every classic frame, the outline keeps inside the rectangle.
    if (verb == kFVerbFrame)
        FInsetRect(&fr, width / 2, width / 2);
    if (!ArcPath(verb, &fr, startAngle, arcAngle))
        return;
    TeloRenderBezierPath(port, sShape, sShapeCount, verb, 1, kBzCapSquare, 1.0f, width, kBzJoinRound, 1);
}

void FFrameArc(const FRect *r, int16_t s, int16_t a) { FDrawArc(kFVerbFrame, r, s, a); }
void FPaintArc(const FRect *r, int16_t s, int16_t a) { FDrawArc(kFVerbPaint, r, s, a); }
void FEraseArc(const FRect *r, int16_t s, int16_t a) { FDrawArc(kFVerbErase, r, s, a); }
void FInvertArc(const FRect *r, int16_t s, int16_t a) { FDrawArc(kFVerbInvert, r, s, a); }
void FFillArc(const FRect *r, int16_t s, int16_t a, const Pattern *pat)
{
    if (!qd.thePort)
        return;
    qd.thePort->fillPat = *pat;
    FDrawArc(kFVerbFill, r, s, a);
}

// ---------------------------------------------------------------- rounded rectangles

// Eight points clockwise from the top edge, each corner with its radii.
static bool CornerPath(const FRect *r, float tlx, float tly, float trx, float try_, float brx, float bry, float blx,
                       float bly)
{
    BzPoint *p = Shape(8);
    if (!p)
        return false;
    // Controls lie at this part of the radius from the rectangle's corner. For a radius of 10 at
    // left 0 the anchor is at x 10 and its control at 4.48.
    float q = kCornerControl;
    float l = r->left, t = r->top, rt = r->right, b = r->bottom;
    for (int i = 0; i < 8; i++)
        SetCorner(&p[i], 0, 0);
    // Even points end a corner and have a curved in-control; odd points begin one and have a
    // curved out-control. The other control stays on the anchor, which keeps the edges between
    // corners straight. A radius of zero puts both points on the corner.
    SetCorner(&p[0], l + tlx, t);
    p[0].inX = l + q * tlx;
    SetCorner(&p[1], rt - trx, t);
    p[1].outX = rt - q * trx;
    SetCorner(&p[2], rt, t + try_);
    p[2].inY = t + q * try_;
    SetCorner(&p[3], rt, b - bry);
    p[3].outY = b - q * bry;
    SetCorner(&p[4], rt - brx, b);
    p[4].inX = rt - q * brx;
    SetCorner(&p[5], l + blx, b);
    p[5].outX = l + q * blx;
    SetCorner(&p[6], l, b - bly);
    p[6].inY = b - q * bly;
    SetCorner(&p[7], l, t + tly);
    p[7].outY = t + q * tly;
    return true;
}

void FDrawRoundRect(int16_t verb, const FRect *r, float rx, float ry)
{
    GrafPort *port = qd.thePort;
    if (!port || !r)
        return;
    if (port->legacyQD) {
        Rect ir;
        FRectToRect(r, &ir);
        int16_t ow = Round16(rx), oh = Round16(ry);
        AsLegacy(port, [&] { kClassicRoundRect.Call(verb, &ir, ow, oh); });
        return;
    }
    float w2 = (r->right - r->left) / 2, h2 = (r->bottom - r->top) / 2;
    // Radii beyond half the side would make opposite corners overlap: with a width of 20 an rx of
    // 15 becomes 10.
    rx = fminf(rx, w2);
    ry = fminf(ry, h2);
    if (CornerPath(r, rx, ry, rx, ry, rx, ry, rx, ry))
        DrawShape(verb);
}

void FFrameRoundRect(const FRect *r, float rx, float ry) { FDrawRoundRect(kFVerbClosedFrame, r, rx, ry); }
void FPaintRoundRect(const FRect *r, float rx, float ry) { FDrawRoundRect(kFVerbPaint, r, rx, ry); }
void FEraseRoundRect(const FRect *r, float rx, float ry) { FDrawRoundRect(kFVerbErase, r, rx, ry); }
void FInvertRoundRect(const FRect *r, float rx, float ry) { FDrawRoundRect(kFVerbInvert, r, rx, ry); }
void FFillRoundRect(const FRect *r, float rx, float ry, const Pattern *pat)
{
    if (!qd.thePort)
        return;
    qd.thePort->fillPat = *pat;
    FDrawRoundRect(kFVerbFill, r, rx, ry);
}

void FDrawExtRoundRect(int16_t verb, const FRect *r, float tl, float tr, float bl, float br)
{
    if (!qd.thePort || !r)
        return;
    // Negative radii count as square corners.
    tl = fmaxf(tl, 0);
    tr = fmaxf(tr, 0);
    bl = fmaxf(bl, 0);
    br = fmaxf(br, 0);
    float w = r->right - r->left, h = r->bottom - r->top;
    // Two corners on one edge are reduced by the same factor until they fit: 30 and 30 on an edge
    // of 40 become 20 and 20, so their proportion is kept.
    auto fit = [](float &a, float &b, float room) {
        if (a + b > room) {
            float k = room / (a + b);
            a *= k;
            b *= k;
        }
    };
    fit(tl, tr, w);
    fit(bl, br, w);
    // Each pass can only make radii smaller, so the edges fitted before still fit after the later
    // ones.
    fit(tl, bl, h);
    fit(tr, br, h);
    if (CornerPath(r, tl, tl, tr, tr, br, br, bl, bl))
        DrawShape(verb);
}

void FFrameExtRoundRect(const FRect *r, float tl, float tr, float bl, float br)
{
    FDrawExtRoundRect(kFVerbClosedFrame, r, tl, tr, bl, br);
}
void FPaintExtRoundRect(const FRect *r, float tl, float tr, float bl, float br)
{
    FDrawExtRoundRect(kFVerbPaint, r, tl, tr, bl, br);
}
void FEraseExtRoundRect(const FRect *r, float tl, float tr, float bl, float br)
{
    FDrawExtRoundRect(kFVerbErase, r, tl, tr, bl, br);
}
void FInvertExtRoundRect(const FRect *r, float tl, float tr, float bl, float br)
{
    FDrawExtRoundRect(kFVerbInvert, r, tl, tr, bl, br);
}
void FFillExtRoundRect(const FRect *r, float tl, float tr, float bl, float br, const Pattern *pat)
{
    if (!qd.thePort)
        return;
    qd.thePort->fillPat = *pat;
    FDrawExtRoundRect(kFVerbFill, r, tl, tr, bl, br);
}

// ---------------------------------------------------------------- polygons

void FDrawPoly(int16_t verb, PolyHandle poly)
{
    GrafPort *port = qd.thePort;
    if (!port || !poly || !*poly)
        return;
    if (port->legacyQD) {
        AsLegacy(port, [&] { kClassicPoly.Call(verb, poly); });
        return;
    }
    Size size = GetHandleSize((Handle)poly);
    int32_t n = ((*poly)->polySize - kTeloPolyHeader) / 4;
    // The size the polygon states is limited by that of its handle, so the loop below reads no
    // points beyond the block.
    if ((Size)(kTeloPolyHeader + 4 * (int64_t)n) > size)
        n = (int32_t)((size - kTeloPolyHeader) / 4);
    if (n <= 0)
        return;
    BzPoint *p = Shape((uint32_t)n);
    if (!p)
        return;
    for (int32_t i = 0; i < n; i++)
        SetCorner(&p[i], (*poly)->polyPoints[i].h, (*poly)->polyPoints[i].v);
    DrawShape(verb);
}

// Framed with the open verb: the outline is not closed by itself, so a polygon that should look
// closed must repeat its first point.
void FFramePoly(PolyHandle poly) { FDrawPoly(kFVerbFrame, poly); }
void FPaintPoly(PolyHandle poly) { FDrawPoly(kFVerbPaint, poly); }
void FErasePoly(PolyHandle poly) { FDrawPoly(kFVerbErase, poly); }
void FInvertPoly(PolyHandle poly) { FDrawPoly(kFVerbInvert, poly); }
void FFillPoly(PolyHandle poly, const Pattern *pat)
{
    if (!qd.thePort)
        return;
    qd.thePort->fillPat = *pat;
    FDrawPoly(kFVerbFill, poly);
}

// ---------------------------------------------------------------- regions

void FDrawRgn(int16_t verb, RgnHandle rgn)
{
    GrafPort *port = qd.thePort;
    if (!port || RecordingFloat(port))
        return; // float pictures do not hold regions
    // Regions have no path form here. The legacy flag is raised for the call, so a float port
    // draws them through the classic calls, in whole pixels and with its pattern.
    AsLegacy(port, [&] { kClassicRgn.Call(verb, rgn); });
}

void FFrameRgn(RgnHandle rgn) { FDrawRgn(kFVerbFrame, rgn); }
void FPaintRgn(RgnHandle rgn) { FDrawRgn(kFVerbPaint, rgn); }
void FEraseRgn(RgnHandle rgn) { FDrawRgn(kFVerbErase, rgn); }
void FInvertRgn(RgnHandle rgn) { FDrawRgn(kFVerbInvert, rgn); }
void FFillRgn(RgnHandle rgn, const Pattern *pat)
{
    if (!qd.thePort)
        return;
    qd.thePort->fillPat = *pat;
    FDrawRgn(kFVerbFill, rgn);
}

// ---------------------------------------------------------------- Bezier paths

void FDrawBezier(int16_t verb, const BzPoint *pts, int32_t count)
{
    // The width of zero stands for the port's pen; caps are square and joins round, as for the
    // shapes above.
    TeloDrawBezier(pts, count, verb, kBzCapSquare, kBzJoinRound, 0.0f, 1.0f);
}

void FFrameBezier(const BzPoint *pts, int32_t count) { FDrawBezier(kFVerbFrame, pts, count); }
void FPaintBezier(const BzPoint *pts, int32_t count) { FDrawBezier(kFVerbPaint, pts, count); }
void FEraseBezier(const BzPoint *pts, int32_t count) { FDrawBezier(kFVerbErase, pts, count); }
void FInvertBezier(const BzPoint *pts, int32_t count) { FDrawBezier(kFVerbInvert, pts, count); }
void FFillBezier(const BzPoint *pts, int32_t count, const Pattern *pat)
{
    if (!qd.thePort)
        return;
    qd.thePort->fillPat = *pat;
    FDrawBezier(kFVerbFill, pts, count);
}

// ---------------------------------------------------------------- one-colour frames

void TeloFrameFRectRGB(const FRect *r, float width, float red, float green, float blue)
{
    // Takes its colour and width from the arguments and goes straight to the platform call, past
    // TeloDrawBezier, so nothing is recorded by this code.
    QuartzFrameFRect(r, width, red, green, blue);
}

void TeloFrameFRectGrey(const FRect *r, float width, float grey)
{
    QuartzFrameFRect(r, width, grey, grey, grey);
}

void TeloFrameRectRGB(const Rect *r, float width, float red, float green, float blue)
{
    FRect f;
    RectToFRect(r, &f);
    QuartzFrameFRect(&f, width, red, green, blue);
}

void TeloFrameRectHTML(const Rect *r, uint32_t colour, float width)
{
    float red, green, blue;
    // Splits the packed colour into three float parts for the RGB form.
    TeloCvtColorHTMLtoColorFloat(colour, &red, &green, &blue);
    TeloFrameRectRGB(r, width, red, green, blue);
}

void TeloFrameRectGrey(const Rect *r, float width, float grey)
{
    TeloFrameRectRGB(r, width, grey, grey, grey);
}

// Tab stops of text runs: none until the styled-text engine sets them.
static const TeloTextTabStop *sTextTabStops = nullptr;
static uint16_t sTextTabStopCount = 0;
// Distance between tabs used once the table of stops is exhausted or when there is none.
static float sTextTabWidth = 16.0f;

// Returns the old width, so a caller can set its own for one run and put the old one back.
float FSetTextTabWidth(float width)
{
    float previous = sTextTabWidth;
    sTextTabWidth = width;
    return previous;
}

// Keeps the pointer and does not copy the table. The caller must leave it in place until other
// stops are set.
void FSetTextTabStops(int16_t count, const TeloTextTabStop *stops)
{
    // A negative count or a missing table would be read past its end.
    sTextTabStops = stops;
    sTextTabStopCount = stops && count > 0 ? (uint16_t)count : 0;
}

// The UTF-8 form of a run recorded into a float picture.
static char *TextForPicture(GrafPort *port, const void *text, int32_t first, int32_t count, bool utf16,
                            int32_t *length)
{
    if (utf16)
        return UnicodeTextToUTF((const UniChar *)text, first, count, length);
    // Fonts marked for transcoding hold text in the system's script encoding: Shift-JIS when the
    // language is Japanese, Mac Roman otherwise. The caller releases the result with
    // DisposeEncodedStr.
    if (TeloGetFontTranscoding(port->txFont))
        return TeloGetLangue() == kTeloLanguageJapanese ? ShiftJisTextToUTF((const char *)text, first, count, length)
                                                        : MacRomanTextToUTF((const char *)text, first, count, length);
    TeloFontRec *rec = TeloGetFontStructFromID(port->txFont);
    return GenericTextToUTF((const char *)text, first, count, length, rec && rec->musicCharset ? 0xF000 : 0);
}

static void RecordTextRuns(GrafPort *port, const char *utf8, int32_t length)
{
    // The text angle in radians, for moving the pen along a slanted baseline.
    double a = port->txAngle * M_PI / 180.0;
    int32_t start = 0;
    // Goes one step past the last byte, so the final run is written like one that ends at a
    // control character.
    for (int32_t i = 0; i <= length; i++) {
        // Control characters split the text and are not recorded: "ab", a tab and "cd" give two
        // runs. The cast to unsigned keeps the bytes of multi-byte UTF-8 characters, which are
        // 0x80 and above, from looking like control characters.
        if (i < length && (uint8_t)utf8[i] >= 0x20)
            continue;
        if (i > start) {
            char *run = (char *)NewPtrMem(i - start + 1, TELO_FOURCC('u', 't', 'f', '2'));
            if (run) {
                memcpy(run, utf8 + start, (size_t)(i - start));
                run[i - start] = 0;
                // Recording does not draw, so the pen has to be advanced here by the measured
                // width, or the next run would start on top of this one.
                float w = TeloUTFTextWidth(run, 0, i - start);
                FRecordCommand(kFloatTextCommand, (double)port->fPnLocH, (double)port->fPnLocV, run);
                DisposePtrMem(run);
                if (port->txAngle == 0)
                    port->fPnLocH += w;
                else {
                    // Positive angles turn the text upwards. At 90 degrees the pen goes up by w,
                    // which is a smaller v, as v grows downwards.
                    port->fPnLocH += (float)(w * cos(a));
                    port->fPnLocV -= (float)(w * sin(a));
                }
            }
        }
        start = i + 1;
    }
}

// Draws characters one at a time leftwards from the pen.
static void DrawRightToLeft(GrafPort *port, const void *text, int32_t first, int32_t count, bool utf16)
{
    for (int32_t i = 0; i < count; i++) {
        const void *c = utf16 ? (const void *)((const UniChar *)text + first + i)
                              : (const void *)((const char *)text + first + i);
        // The pen marks the right edge of the next character, so its width is taken off first:
        // from 100, characters 8 and 6 wide are drawn at 92 and 86.
        float x = port->fPnLocH - SystemDependantTextWidth(c, 1, utf16);
        FMoveTo(x, port->fPnLocV);
        SystemDependantDrawText(c, 1, utf16);
        // The drawing call may have moved the pen to the right. It is put back to the character's
        // left edge, where the next one has to end.
        FMoveTo(x, port->fPnLocV);
    }
}

void FDrawText(const void *text, int32_t first, int32_t count, bool utf16)
{
    GrafPort *port = qd.thePort;
    if (!port || !text || count <= 0)
        return;
    // In a float picture the text is recorded as UTF-8 and not drawn.
    if (port->picSave && !port->legacyQD) {
        int32_t length = 0;
        char *utf8 = TextForPicture(port, text, first, count, utf16, &length);
        if (utf8) {
            RecordTextRuns(port, utf8, length);
            DisposeEncodedStr(utf8);
        }
        return;
    }
    // The platform clip is set only when pixels are drawn: not while recording into a legacy
    // picture and not with a hidden pen.
    bool clip = !RecordingLegacy(port) && port->pnVis >= 0;
    void *converted = nullptr;
    if (clip) {
        TeloRecalculeRgnClip();
        // Saved here and restored at the end. Both halves depend on the same clip flag, so the
        // function must not return between them.
        SystemDependantPreserveClip(port);
        converted = SystemDependantConvertRgn(TeloRgnClip);
        SystemDependantSetRgnClip(port, converted);
    }
    // The direction is set from the text itself, for UTF-16 alone, and is reset after the drawing
    // so it does not carry over to the next text.
    if (utf16)
        TeloFixeRLSelonTexte((const UniChar *)text + first, count);
    if (TeloIsRL()) {
        DrawRightToLeft(port, text, first, count, utf16);
    } else {
        int32_t start = 0, tab = 0;
        // One step past the end, with unit 0 as a closing control character, so that the last run
        // is drawn by the same code.
        for (int32_t i = 0; i <= count; i++) {
            uint32_t unit = i == count ? 0 : utf16 ? ((const UniChar *)text)[first + i] : ((const uint8_t *)text)[first + i];
            if (i < count && unit >= 0x20)
                continue;
            int32_t n = i - start;
            const void *run = utf16 ? (const void *)((const UniChar *)text + first + start)
                                    : (const void *)((const char *)text + first + start);
            // A stop of kind -1 has the text in front of it set against it from the left: a run 30
            // wide before a stop at 100 starts at 68, with 2 kept as a gap. The last stop of the
            // table is not treated in this way.
            if (!utf16 && n > 0 && tab < sTextTabStopCount - 1 && sTextTabStops[tab].kind == -1) {
                float x = sTextTabStops[tab].position - TextWidth(run, 0, (int16_t)n) - 2.0f;
                // The pen is moved only forwards, so text that is too long for its column follows
                // on instead of covering what is already drawn.
                if (x > port->pnLoc.h)
                    FMoveTo(x, port->pnLoc.v);
            }
            if (n > 0)
                SystemDependantDrawText(run, n, utf16);
            if (!utf16 && i < count && unit == '\t') {
                // Within the table the stop's own position is used, past it a multiple of
                // sTextTabWidth. Both are port coordinates, not distances from where the text
                // began, and a position left of the pen is ignored.
                float x = tab < sTextTabStopCount ? sTextTabStops[tab].position : tab * sTextTabWidth;
                if (x > port->pnLoc.h)
                    FMoveTo(x, port->pnLoc.v);
                tab++;
            }
            start = i + 1;
        }
    }
    if (utf16)
        TeloFixeScriptRL(0);
    if (clip) {
        // Undoes the clip set above, then frees the converted region, which is no longer in use by
        // then.
        SystemDependantRestaureClip(port);
        SystemDependantFreeRgn(converted);
    }
}

} // extern "C"
