// Float picture recording. The recording state sits in the port's picture
// state bytes after the legacy recorder's own eight, so a scratch legacy
// picture in the same port cannot overwrite it; every command first brings
// the recorded state in line with the port (FRecordSyncState). Main
// thread only.
#include "FPictRecord.h"

#include "Base64.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "Offscreen.h"
#include "PictureBits.h"
#include "OffscreenPixels.h"
#include "Pictures.h"
#include "Regions.h"
#include "Shapes.h"

#include <stdarg.h>
#include <string.h>

extern "C" Boolean TeloIsSVGData(const void *bytes, Size size);

namespace {

const OSType kTagFloatPicture = TELO_FOURCC('f', 'p', 'c', 't');
const OSType kTagSavedClip = TELO_FOURCC('f', 'c', 'l', 'p');
const OSType kTagPlanes = TELO_FOURCC('t', 'o', 'f', 'f');
const OSType kTagSavedPicture = TELO_FOURCC('p', 'c', 't', 'L');
const char kVersion[] = "1.0.0";
const char kLineEnd[] = "\r\n";
// Line breaks and blanks between values are layout; they are written with sizeof - 1 so the
// closing NUL stays out of the picture.
const char kClipIndent[] = "\r\n             ";   // 13 blanks
const char kValueIndent[] = "\r\n         ";      // 9 blanks
const char kImageIndent[] = "\r\n\t\t";
// The identification at the head of a picture file; readers skip the header.
const char kFileHeaderText[] = "Brevano toolbox picture file, v1.0.0";
static_assert(sizeof kFileHeaderText - 1 == 36, "the identification text is 36 bytes");
const int32_t kFileHeaderBytes = 512;
const size_t kStateOffset = 8; // after the legacy recorder's bytes

#pragma pack(push, 1)
// What the picture last recorded, to be compared with the port. It lives as raw bytes inside the
// port, so it is packed and moved with memcpy. savedClip is an owned copy of the clip region and
// must be disposed before it is replaced.
struct FloatRecordState {
    Handle savedClip;
    uint16_t penRGB[3];
    int16_t penAlpha;
    uint16_t backRGB[3];
    int16_t backAlpha;
    uint8_t penPat[8], backPat[8], fillPat[8];
    float penWidth, penHeight;
    int32_t lineCap;
    int16_t font;
    float textSize, textAngle;
    uint8_t textFace;
};
#pragma pack(pop)
static_assert(sizeof(FloatRecordState) <= sizeof(((GrafPort *)nullptr)->picRecordState) - kStateOffset,
              "the float recording state fits the port's picture state bytes");

// Returns a copy: changes are lost unless StoreState follows.
FloatRecordState LoadState(const GrafPort *port)
{
    FloatRecordState s;
    memcpy(&s, port->picRecordState + kStateOffset, sizeof s);
    return s;
}

void StoreState(GrafPort *port, const FloatRecordState &s)
{
    memcpy(port->picRecordState + kStateOffset, &s, sizeof s);
}

// The length test comes first and covers both the mark and the form byte, so a short block is not
// read past its end.
bool FloatTextPicture(Handle pic)
{
    return pic && *pic && GetTailleHandle(pic) > kFPictFormByte && memcmp(*pic, "FPCT", 4) == 0 &&
           (*pic)[kFPictFormByte] == 'A';
}

void EndLine(Handle h) { FPictWriteRaw(h, kLineEnd, 2); }

// Takes four int32_t values and a pattern pointer, in the order the player reads them. After this
// call the caller must not read ap again, as its place in the list is undefined.
void WriteBrush(Handle h, va_list ap)
{
    for (int i = 0; i < 4; i++)
        FPictWriteInt(h, va_arg(ap, int32_t));
    FPictWritePattern(h, va_arg(ap, const uint8_t *));
}

void WriteClip(Handle h, double angle, RgnHandle rgn)
{
    // A missing region gives no rectangles, and the command then holds just the angle with a count
    // of 1.
    Handle rects = rgn && *rgn ? FConvertRgnToRects(*rgn, nullptr, nullptr) : nullptr;
    int32_t n = rects ? (int32_t)(GetTailleHandle(rects) / (Size)sizeof(FRect)) : 0;
    // The angle plus four edges each: three rectangles give 4 x 3 + 1 = 13.
    FPictWriteCommandHead(h, kFPictClip, 4 * n + 1);
    FPictWriteFloat(h, (float)angle);
    for (int32_t i = 0; i < n; i++) {
        FRect r;
        memcpy(&r, *rects + i * sizeof r, sizeof r);
        FPictWriteFloat(h, r.left);
        FPictWriteFloat(h, r.top);
        FPictWriteFloat(h, r.right);
        FPictWriteFloat(h, r.bottom);
        // Between rectangles but not after the last, where EndLine closes the command.
        if (i + 1 < n)
            FPictWriteRaw(h, kClipIndent, sizeof kClipIndent - 1);
    }
    FDisposeRgnRects(rects);
}

void WriteShape(Handle h, const BzPoint *pts, int32_t count, int32_t verb, int32_t join, double width, double miter)
{
    // Without points the command is still written, with its four leading arguments.
    if (!pts || count < 0)
        count = 0;
    // Verb, width, join and miter limit, then six numbers a point: two points give 16. The
    // embedded comments are not counted.
    FPictWriteCommandHead(h, kFPictShape, 6 * count + 4);
    FPictWriteEnum(h, verb, kFPictVerbTable);
    FPictWriteFloat(h, (float)width);
    FPictWriteComment(h, "LineWidth");
    FPictWriteEnum(h, join, kFPictJoinTable);
    FPictWriteFloat(h, (float)miter);
    FPictWriteComment(h, "Mit Limit");
    for (int32_t i = 0; i < count; i++) {
        const BzPoint &p = pts[i];
        FPictWriteRaw(h, kValueIndent, sizeof kValueIndent - 1);
        FPictWriteFloat(h, p.inX);
        FPictWriteFloat(h, p.inY);
        FPictWriteRaw(h, "  ", 2);
        FPictWriteFloat(h, p.x);
        FPictWriteFloat(h, p.y);
        FPictWriteRaw(h, "  ", 2);
        FPictWriteFloat(h, p.outX);
        FPictWriteFloat(h, p.outY);
    }
}

// The image's red, green, blue and opacity planes, packed and encoded; an
// image without an opacity plane is opaque. Null when memory is short.
Handle EncodeImage(Offscreen *image, int32_t width, int32_t height)
{
    Rect bounds;
    uint8_t *pixels = nullptr, *opacity = nullptr;
    uint32_t rowBytes = 0, opacityRowBytes = 0;
    uint16_t step = 0, opacityStep = 0;
    Rect physical;
    // width and height are in bounds units, while the pixel block may be a whole multiple of them,
    // so both rectangles are needed.
    OffscreenGetInfo(image, &bounds, &pixels, &rowBytes, &step, &opacity, &opacityRowBytes, &opacityStep, &physical);
    int64_t area = (int64_t)width * height;
    // Four planes have to fit the int32_t size that the packer takes.
    if (!pixels || width <= 0 || height <= 0 || area * 4 > INT32_MAX)
        return nullptr;
    int32_t pw = physical.right - physical.left, ph = physical.bottom - physical.top;
    int32_t bw = bounds.right - bounds.left, bh = bounds.bottom - bounds.top;
    // Step from one sample to the next: bounds 100 wide over 200 physical pixels give 2, so every
    // second pixel is taken. Integer division can give 0 when the block is smaller, and the step
    // is then raised to 1.
    int32_t sx = bw > 0 ? pw / bw : 1, sy = bh > 0 ? ph / bh : 1;
    if (sx < 1)
        sx = 1;
    if (sy < 1)
        sy = 1;
    Ptr planes = NewPtrMemClear((Size)(area * 4), kTagPlanes);
    if (!planes)
        return nullptr;
    uint8_t *out = (uint8_t *)planes;
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++) {
            int64_t i = (int64_t)y * width + x;
            int32_t px = x * sx, py = y * sy;
            // The planes were cleared, so leaving the pixel out is enough.
            if (px >= pw || py >= ph)
                continue; // outside the image: transparent black
            const uint8_t *p = pixels + (size_t)py * rowBytes + (size_t)px * step;
            // Pixels hold blue first. The planes go out as red, green, blue, opacity, one area
            // apart, which is the layout DecodeImage expects.
            out[i] = p[2];
            out[area + i] = p[1];
            out[2 * area + i] = p[0];
            out[3 * area + i] =
                opacity ? opacity[(size_t)py * opacityRowBytes + (size_t)px * opacityStep] : (uint8_t)255;
        }
    Handle packed = TeloRLEPack(planes, (int32_t)(area * 4), false);
    // Each stage is freed as soon as the next one exists, so planes, packed bytes and text are not
    // all held at once.
    DisposePtrMem(planes);
    if (!packed)
        return nullptr;
    // The text handle passes to the caller, who disposes it.
    Handle text = TeloEncodePtrBase64(*packed, (int32_t)GetTailleHandle(packed));
    DisposeHandleMem(packed);
    return text;
}

void WriteOffscreen(Handle h, va_list ap)
{
    // Each declarator is evaluated in turn, so the values come off the list from left to right. As
    // arguments of one call their order would not be fixed.
    int32_t width = va_arg(ap, int32_t), height = va_arg(ap, int32_t), mode = va_arg(ap, int32_t);
    Offscreen *image = va_arg(ap, Offscreen *);
    double edges[4];
    for (double &e : edges)
        e = va_arg(ap, double);
    FPictWriteCommandHead(h, kFPictOffscreen, 8);
    FPictWriteInt(h, width);
    FPictWriteInt(h, height);
    // The edges are passed after the mode and the image but written before the mode; the player
    // depends on the written order.
    for (double e : edges)
        FPictWriteFloat(h, (float)e);
    FPictWriteInt(h, mode);
    FPictWriteRaw(h, kImageIndent, sizeof kImageIndent - 1);
    Handle text = image ? EncodeImage(image, width, height) : nullptr;
    // An image that cannot be encoded leaves an empty string, so the eight declared arguments are
    // still there.
    FPictWriteString(h, text ? *text : "");
    if (text)
        DisposeHandleMem(text);
}

// Compares the regions byte by byte. A missing side counts as different, which gets the first clip
// of a recording written.
bool SameClip(Handle saved, RgnHandle clip)
{
    if (!saved || !*saved || !clip || !*clip)
        return false;
    Size n = GetTailleHandle((Handle)clip);
    return GetTailleHandle(saved) == n && memcmp(*saved, *clip, (size_t)n) == 0;
}

// The cast of the opacity must match the one in PenChanged, or the pen would seem changed at each
// command.
void RememberPen(FloatRecordState &s, const GrafPort *port)
{
    s.penRGB[0] = port->rgbFgColor.red;
    s.penRGB[1] = port->rgbFgColor.green;
    s.penRGB[2] = port->rgbFgColor.blue;
    s.penAlpha = (int16_t)port->fgOpacity;
    memcpy(s.penPat, &port->pnPat, 8);
}

bool PenChanged(const FloatRecordState &s, const GrafPort *port)
{
    return s.penAlpha != (int16_t)port->fgOpacity || s.penRGB[0] != port->rgbFgColor.red ||
           s.penRGB[1] != port->rgbFgColor.green || s.penRGB[2] != port->rgbFgColor.blue ||
           memcmp(s.penPat, &port->pnPat, 8) != 0;
}

bool BackChanged(const FloatRecordState &s, const GrafPort *port)
{
    return s.backAlpha != (int16_t)port->bkOpacity || s.backRGB[0] != port->rgbBkColor.red ||
           s.backRGB[1] != port->rgbBkColor.green || s.backRGB[2] != port->rgbBkColor.blue ||
           memcmp(s.backPat, &port->bkPat, 8) != 0;
}

bool WriteAll(FILE *file, const void *bytes, size_t n) { return n == 0 || fwrite(bytes, 1, n, file) == n; }

} // namespace

extern "C" {

float TeloGetClipAngle(const GrafPort *port)
{
    // The angle is kept in the port as plain bytes, so it is copied instead of read through a
    // float pointer. A null port reads as 0.
    float a = 0;
    if (port)
        memcpy(&a, port->clipAngle, sizeof a);
    return a;
}

void TeloSetClipAngle(GrafPort *port, float angle)
{
    if (port)
        memcpy(port->clipAngle, &angle, sizeof angle);
}

Handle FOpenPicture(const FRect *frame)
{
    // Needs a current port, because the recording state and the open picture both hang on it.
    GrafPort *port = qd.thePort;
    if (!port || !frame)
        return nullptr;
    // The rest of the header bytes, if any, are zero.
    static const char kStart[kFPictHeaderBytes] = {'F', 'P', 'C', 'T', 'A', '\n'};
    Handle pic = NewHandleMem(sizeof kStart, kTagFloatPicture);
    if (!pic)
        return nullptr;
    memcpy(*pic, kStart, sizeof kStart);
    // Paired with ShowPen in FClosePicture, so each opened picture has to be closed.
    HidePen();
    FloatRecordState s = LoadState(port);
    // Frees the clip copy of a recording that was not closed. The state bytes must therefore be
    // zero or valid before the first picture is opened in a port.
    if (s.savedClip)
        DisposeHandleMem(s.savedClip);
    s.savedClip = nullptr;
    memset(s.penRGB, 0, sizeof s.penRGB);
    // No opacity from 0 to 255 equals -1, so the first command that syncs writes the pen. The pen
    // width of -1, the font of -1 and the text angle of -361 force their first record in the same
    // way.
    s.penAlpha = -1;
    memset(s.backRGB, 0, sizeof s.backRGB);
    s.backAlpha = 0;
    memcpy(s.penPat, &qd.black, 8);
    memcpy(s.backPat, &qd.white, 8);
    memcpy(s.fillPat, &qd.black, 8);
    s.penWidth = -1.0f;
    s.penHeight = 0.0f;
    // A line cap of 0 counts as known, so the cap is written when the port holds another one.
    s.lineCap = 0;
    s.font = -1;
    s.textAngle = -361.0f;
    StoreState(port, s);
    // Must come before the first command: FRecordCommand returns without writing while picSave is
    // null.
    port->picSave = pic;
    FRecordCommand(kFPictVers, kVersion);
    // The values are passed as double because the variadic reader fetches doubles.
    FRecordCommand(kFPictBBox, (double)frame->left, (double)frame->top, (double)frame->right, (double)frame->bottom);
    // The caller holds the same handle as the port. FClosePicture lets go of it without disposing
    // it.
    return pic;
}

void FClosePicture(void)
{
    GrafPort *port = qd.thePort;
    if (!port || !port->picSave)
        return;
    // Goes first, while the port still points to the picture.
    FRecordCommand(kFPictEnd);
    FloatRecordState s = LoadState(port);
    if (s.savedClip)
        DisposeHandleMem(s.savedClip);
    // Cleared and stored so that the next opening does not free the same handle again.
    s.savedClip = nullptr;
    StoreState(port, s);
    port->picSave = nullptr;
    ShowPen();
}

// Writes a command for each piece of port state that differs from what the picture last recorded.
// penState chooses between pen state for shapes and font state for text and images; clip and pen
// colour are checked for both. The calls back into FRecordCommand end there, since state commands
// do not sync again.
void FRecordSyncState(int16_t verb, bool penState)
{
    GrafPort *port = qd.thePort;
    if (!port || !port->picSave)
        return;
    FloatRecordState s = LoadState(port);
    if (port->clipRgn && *port->clipRgn && !SameClip(s.savedClip, port->clipRgn)) {
        if (s.savedClip)
            DisposeHandleMem(s.savedClip);
        // The copy is kept because the port's region can change in place later; keeping the handle
        // itself would compare it with itself.
        s.savedClip = HandToHandMem((Handle)port->clipRgn, kTagSavedClip);
        // The state is stored before the command is recorded, here and below, so it is already
        // current in the port if anything reads it during the call.
        StoreState(port, s);
        FRecordCommand(kFPictClip, (double)TeloGetClipAngle(port), port->clipRgn);
    }
    if (PenChanged(s, port)) {
        // Has to be worked out before RememberPen overwrites the old pattern.
        bool patternChanged = memcmp(s.penPat, &port->pnPat, 8) != 0;
        RememberPen(s, port);
        StoreState(port, s);
        // The casts give each argument the type that va_arg asks for, including the null pointer,
        // which marks a pattern that did not change.
        FRecordCommand(kFPictBrush, (int32_t)port->rgbFgColor.red, (int32_t)port->rgbFgColor.green,
                       (int32_t)port->rgbFgColor.blue, (int32_t)port->fgOpacity,
                       patternChanged ? (const uint8_t *)&port->pnPat : (const uint8_t *)nullptr);
    }
    if (penState) {
        // The background shows when erasing or through a pattern that is not solid black. For
        // other drawing a changed background stays unrecorded until it matters.
        if ((verb == kFVerbErase || memcmp(&port->pnPat, &qd.black, 8) != 0) && BackChanged(s, port)) {
            bool patternChanged = memcmp(s.backPat, &port->bkPat, 8) != 0;
            s.backRGB[0] = port->rgbBkColor.red;
            s.backRGB[1] = port->rgbBkColor.green;
            s.backRGB[2] = port->rgbBkColor.blue;
            s.backAlpha = (int16_t)port->bkOpacity;
            memcpy(s.backPat, &port->bkPat, 8);
            StoreState(port, s);
            FRecordCommand(kFPictBackBrush, (int32_t)port->rgbBkColor.red, (int32_t)port->rgbBkColor.green,
                           (int32_t)port->rgbBkColor.blue, (int32_t)port->bkOpacity,
                           patternChanged ? (const uint8_t *)&port->bkPat : (const uint8_t *)nullptr);
        }
        // Just a FILL uses this pattern, so other verbs leave it out.
        if (verb == kFVerbFill && memcmp(s.fillPat, &port->fillPat, 8) != 0) {
            memcpy(s.fillPat, &port->fillPat, 8);
            StoreState(port, s);
            FRecordCommand(kFPictFillPattern, (const uint8_t *)&port->fillPat);
        }
        // Width and height form one command, so a change in either records both.
        if (s.penWidth != port->fPnSizeH || s.penHeight != port->fPnSizeV) {
            s.penWidth = port->fPnSizeH;
            s.penHeight = port->fPnSizeV;
            StoreState(port, s);
            FRecordCommand(kFPictPnSize, (double)port->fPnSizeH, (double)port->fPnSizeV);
        }
        if (s.lineCap != (int32_t)port->lineCap) {
            s.lineCap = (int32_t)port->lineCap;
            StoreState(port, s);
            FRecordCommand(kFPictLineCap, (int32_t)port->lineCap);
        }
    } else if (s.textSize != port->txSize || s.font != (int16_t)port->txFont || s.textAngle != port->txAngle ||
               s.textFace != port->txFace) {
        s.textSize = port->txSize;
        s.font = (int16_t)port->txFont;
        s.textAngle = port->txAngle;
        s.textFace = port->txFace;
        StoreState(port, s);
        // Recorded by name, which the player turns back into a font number. An unknown font gives
        // an empty name.
        const char *name = TeloGetFontNameFromID(port->txFont);
        if (!name)
            name = "";
        // A leading tilde is not part of the recorded name.
        if (*name == '~')
            name++;
        FRecordCommand(kFPictTxFont, name, (int32_t)port->txFace, (double)port->txSize, (double)port->txAngle);
    }
}

int32_t FRecordCommand(int16_t opcode, ...)
{
    GrafPort *port = qd.thePort;
    // 0 means no picture is open. Once one is open the result is 1, even if it is not a float
    // picture and nothing is written.
    if (!port || !port->picSave)
        return 0;
    Handle h = port->picSave;
    if (!FloatTextPicture(h))
        return 1;
    // The command and the state changes it records first reach the
    // picture in one append.
    FPictBeginCommand(h);
    // These opcodes imply their verb, so the state can be synced before the arguments are read.
    // Rectangles and shapes carry the verb as an argument and sync in their own cases below. From
    // here on there must be no return before FPictEndCommand.
    switch (opcode) {
    case kFPictGradient:
        FRecordSyncState(kFVerbPaint, true);
        break;
    case kFPictLine:
        FRecordSyncState(kFVerbFrame, true);
        break;
    case kFPictText:
    case kFPictOffscreen:
        FRecordSyncState(kFVerbPaint, false);
        break;
    default:
        break;
    }
    va_list ap;
    va_start(ap, opcode);
    switch (opcode) {
    case kFPictEnd:
        FPictWriteCommandHead(h, kFPictEnd, 0);
        break;
    case kFPictVers:
        FPictWriteCommandHead(h, kFPictVers, 1);
        FPictWriteString(h, va_arg(ap, const char *));
        break;
    case kFPictBBox:
    // Both are four plain coordinates.
    case kFPictLine:
        FPictWriteCommandHead(h, opcode, 4);
        for (int i = 0; i < 4; i++)
            FPictWriteFloat(h, (float)va_arg(ap, double));
        break;
    case kFPictClip: {
        // Read in a statement of its own, so the angle comes off the list before the region.
        double angle = va_arg(ap, double);
        WriteClip(h, angle, va_arg(ap, RgnHandle));
        break;
    }
    case kFPictPnSize: {
        double w = va_arg(ap, double), hgt = va_arg(ap, double);
        FPictWriteCommandHead(h, kFPictPnSize, 2);
        FPictWriteFloat(h, (float)w);
        FPictWriteFloat(h, (float)hgt);
        break;
    }
    case kFPictBrush:
    case kFPictBackBrush:
        FPictWriteCommandHead(h, opcode, 5);
        WriteBrush(h, ap);
        break;
    case kFPictGradient:
        // Direction, stop count and four stops of four values.
        FPictWriteCommandHead(h, kFPictGradient, 18);
        for (int i = 0; i < 18; i++) {
            FPictWriteInt(h, va_arg(ap, int32_t));
            // Breaks the line after the first two values and after each stop but the last, which
            // ends the command.
            if (i == 1 || i == 5 || i == 9 || i == 13)
                FPictWriteRaw(h, kValueIndent, sizeof kValueIndent - 1);
        }
        break;
    case kFPictFillPattern:
        FPictWriteCommandHead(h, kFPictFillPattern, 1);
        FPictWritePattern(h, va_arg(ap, const uint8_t *));
        break;
    case kFPictLineCap:
        FPictWriteCommandHead(h, kFPictLineCap, 1);
        FPictWriteEnum(h, va_arg(ap, int32_t), kFPictCapTable);
        break;
    case kFPictRect: {
        // The arguments are fetched first because the sync needs the verb. The sync has to finish
        // before the head is written, or a state command would land among the rectangle's own
        // values.
        int32_t verb = va_arg(ap, int32_t);
        double e[4];
        for (double &v : e)
            v = va_arg(ap, double);
        FRecordSyncState((int16_t)verb, true);
        FPictWriteCommandHead(h, kFPictRect, 5);
        FPictWriteEnum(h, verb, kFPictVerbTable);
        for (double v : e)
            FPictWriteFloat(h, (float)v);
        break;
    }
    case kFPictShape: {
        const BzPoint *pts = va_arg(ap, const BzPoint *);
        int32_t count = va_arg(ap, int32_t), verb = va_arg(ap, int32_t), join = va_arg(ap, int32_t);
        double width = va_arg(ap, double), miter = va_arg(ap, double);
        // Same order as for a rectangle: sync, then the head and the values.
        FRecordSyncState((int16_t)verb, true);
        WriteShape(h, pts, count, verb, join, width, miter);
        break;
    }
    case kFPictTxFont: {
        // Passed as name, style, size, angle but written with the size before the style, as the
        // player reads them.
        const char *name = va_arg(ap, const char *);
        int32_t style = va_arg(ap, int32_t);
        double size = va_arg(ap, double), angle = va_arg(ap, double);
        FPictWriteCommandHead(h, kFPictTxFont, 4);
        FPictWriteString(h, name);
        FPictWriteFloat(h, (float)size);
        FPictWriteEnum(h, style, kFPictStyleTable);
        FPictWriteFloat(h, (float)angle);
        break;
    }
    case kFPictText: {
        double x = va_arg(ap, double), y = va_arg(ap, double);
        const char *text = va_arg(ap, const char *);
        // Origin, string and a flag that is written as false; the player hands that flag to its
        // text callback.
        FPictWriteCommandHead(h, kFPictText, 4);
        FPictWriteFloat(h, (float)x);
        FPictWriteFloat(h, (float)y);
        FPictWriteString(h, text);
        FPictWriteEnum(h, 0, kFPictBoolTable);
        break;
    }
    case kFPictOffscreen:
        WriteOffscreen(h, ap);
        break;
    // The command declares one argument, its own number.
    default:
        FPictWriteCommandHead(h, opcode, 1);
        FPictWriteInt(h, opcode);
        FPictWriteComment(h, "Unknown Opcode");
        break;
    }
    va_end(ap);
    EndLine(h);
    FPictEndCommand();
    return 1;
}

// stops must hold 16 values, four stops of red, green, blue and alpha, whatever stopCount says,
// since all of them are read and written.
int32_t FRecordGradient(uint8_t direction, uint16_t stopCount, const uint16_t *stops)
{
    int32_t v[16];
    // Every fourth value, at 3, 7, 11 and 15, is an alpha and is taken as signed: 65535 becomes
    // -1, while a colour keeps 65535.
    for (int i = 0; i < 16; i++)
        v[i] = i % 4 == 3 ? (int16_t)stops[i] : stops[i];
    return FRecordCommand(kFPictGradient, (int32_t)direction, (int32_t)stopCount, v[0], v[1], v[2], v[3], v[4], v[5],
                          v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14], v[15]);
}

Boolean IsQDLegacyPicData(const void *bytes, Size size)
{
    // Missing data counts as legacy, and so does whatever carries neither the float mark nor SVG.
    if (!bytes)
        return true;
    // The mark alone is not enough: at least one byte has to follow it.
    if (size > 4 && memcmp(bytes, "FPCT", 4) == 0)
        return false;
    return !TeloIsSVGData(bytes, size);
}

Boolean TeloIsQDLegacyPicHandle(Handle pic)
{
    if (!pic)
        return true;
    // Tested apart from the handle itself, so an emptied handle is not asked for its size.
    if (!*pic)
        return true;
    return IsQDLegacyPicData(*pic, GetTailleHandle(pic));
}

// Takes one of three ways: legacy data gets the file header and is converted, a float picture can
// be replayed into a legacy one and saved as such, and the rest is written byte for byte without a
// header.
Boolean TeloSavePict(FILE *file, Handle pic, Boolean convertFloat)
{
    if (!file || !pic || !*pic)
        return false;
    Size size = GetTailleHandle(pic);
    if (TeloIsQDLegacyPicHandle(pic)) {
        if (size <= 0)
            return false;
        // The conversion works in place, so it is done on a copy and the caller's picture stays as
        // it was.
        Handle copy = HandToHandMem(pic, kTagSavedPicture);
        if (!copy)
            return false;
        CvtPict2MacPict(copy, 1);
        uint8_t header[kFileHeaderBytes];
        // The 36 bytes of text are followed by 476 zeros.
        memset(header, 0, sizeof header);
        memcpy(header, kFileHeaderText, sizeof kFileHeaderText - 1);
        // The size is asked again, as the conversion may have changed it. If the header fails, the
        // picture is not written.
        bool ok = WriteAll(file, header, sizeof header) && WriteAll(file, *copy, (size_t)GetTailleHandle(copy));
        DisposeHandleMem(copy);
        return ok;
    }
    if (convertFloat && FloatTextPicture(pic)) {
        Rect frame;
        TeloGetPicFrame(pic, &frame);
        GrafPort *saved = qd.thePort;
        GrafPort *off = TeloCreatePortOffscreen(1, 1, 32);
        // The port has not been switched yet, so there is nothing to put back.
        if (!off)
            return false;
        _SetPort(off);
        // Set before OpenPicture, so that the new picture is recorded in the legacy form.
        TeloSetQDLegacy(1);
        Handle legacy = OpenPicture(&frame);
        bool ok = false;
        if (legacy) {
            // Drawing the float picture at its own frame while the other is open records it again
            // at the same size.
            DrawPicture(pic, &frame);
            ClosePicture();
            // Now a legacy handle, so this call takes the first way; passing false rules out a
            // second conversion.
            ok = TeloSavePict(file, legacy, false);
            KillPicture(legacy);
        }
        // The caller's port is current again before the offscreen one is closed.
        _SetPort(saved);
        TeloClosePortOffscreen(off);
        return ok;
    }
    return WriteAll(file, *pic, (size_t)size);
}

} // extern "C"
