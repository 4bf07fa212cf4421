// Picture recording. OpenPicture hangs a growing handle on the port's
// picSave; RecordPictAction appends opcodes (big-endian, at even offsets)
// and operands (host order) to it, leaving out attribute settings that
// repeat what the picture already holds; ClosePicture ends the picture,
// cuts the handle to its length and stamps the version 0xCAFE. Once the
// handle cannot grow nothing more is recorded. Main thread only.
#include "Pictures.h"

#include "ColorManager.h"
#include "Diagnostics.h"
#include "DrawText.h"
#include "FontSettings.h"
#include "FPictRecord.h"
#include "Memory.h"
#include "Shapes.h"

#include <math.h>
#include <string.h>

namespace {

const OSType kTagLegacyPicture = TELO_FOURCC('A', 'p', 'c', '4');
const int32_t kGrowStep = 10000;
const uint16_t kHeaderOpcode = 0x0C00;
const uint16_t kHiliteOpcode = 0x001E;
const uint16_t kVersionOpcode = 0x0011;
const int32_t kOverflowCut = 40; // the header without its highlight opcode
const char kOverflowMessage[] = "Depassement de la taille maximale en pict";
const int16_t kDefaultTextSize = 12;

// Recording state in the port's 80 bytes: pen-moved and overflow bytes,
// then one flag per de-duplicated opcode (bit n for opcode n), telling that
// the picture already holds the port's value of that attribute.
const size_t kRecordedFlagsOffset = 4;

uint32_t RecordedFlags(const GrafPort *port)
{
    uint32_t f;
    memcpy(&f, port->picRecordState + kRecordedFlagsOffset, sizeof f);
    return f;
}

void SetRecordedFlags(GrafPort *port, uint32_t f)
{
    memcpy(port->picRecordState + kRecordedFlagsOffset, &f, sizeof f);
}

template <typename T> bool SameBytes(const void *data, int32_t length, const T &value)
{
    return length == (int32_t)sizeof value && memcmp(data, &value, sizeof value) == 0;
}

template <typename T> bool SameValue(const void *data, int32_t length, T value)
{
    T v;
    if (length != (int32_t)sizeof v)
        return false;
    memcpy(&v, data, sizeof v);
    return v == value;
}

// Whether an opcode is de-duplicated, and whether its operand repeats the
// port's current value of the attribute.
bool Deduplicated(uint16_t op)
{
    return (op >= kTeloPicBkPat && op <= kTeloPicPnPat) || op == kTeloPicTxSize || op == kTeloPicFgColor ||
           op == kTeloPicBkColor || op == kTeloPicTxAttrib;
}

bool RepeatsPort(const GrafPort *port, uint16_t op, const void *data, int32_t length)
{
    switch (op) {
    case kTeloPicBkPat:
        return SameBytes(data, length, port->bkPat);
    case kTeloPicTxFont:
        return SameValue<int16_t>(data, length, (int16_t)port->txFont);
    case kTeloPicTxFace:
        return SameValue<uint8_t>(data, length, port->txFace);
    case kTeloPicTxMode:
        return SameValue<int16_t>(data, length, (int16_t)port->txMode);
    case kTeloPicSpExtra:
        return SameValue<uint32_t>(data, length, port->spExtra);
    case kTeloPicPnSize:
        return SameBytes(data, length, port->pnSize);
    case kTeloPicPnMode:
        return SameValue<int16_t>(data, length, port->pnMode);
    case kTeloPicPnPat:
        return SameBytes(data, length, port->pnPat);
    case kTeloPicTxSize: {
        int16_t size;
        if (length != (int32_t)sizeof size)
            return false;
        memcpy(&size, data, sizeof size);
        return (float)size == port->txSize;
    }
    case kTeloPicFgColor:
        return SameValue<uint32_t>(data, length, port->fgColor);
    case kTeloPicBkColor:
        return SameValue<uint32_t>(data, length, port->bkColor);
    case kTeloPicTxAttrib:
        return SameValue<uint16_t>(data, length, port->txAttrib);
    default:
        return false;
    }
}

uint32_t PictureLength(Handle pic)
{
    uint32_t used;
    memcpy(&used, *pic + kTeloPicLengthOffset, sizeof used);
    return used;
}

// Appends one opcode (none for 0) and its operands; false when the
// picture could not grow.
bool Append(Handle pic, uint16_t op, const void *data, int32_t length)
{
    Size size = GetTailleHandle(pic);
    uint32_t used = PictureLength(pic);
    if (size < kTeloPicHeaderBytes - 2 || used > (uint32_t)size || length < 0)
        return false;
    uint32_t at = op ? used + (used & 1) : used;
    uint64_t end = (uint64_t)at + (op ? 2 : 0) + (uint32_t)length;
    if (end + kGrowStep > INT32_MAX)
        return false;
    memcpy(*pic + kTeloPicLengthOffset, &end, sizeof used);
    if ((Size)end > size) {
        TeloClearMemCodeErreur();
        RetailleHandle(pic, (Size)end + kGrowStep);
        if (MemError() != noErr || GetTailleHandle(pic) < (Size)end)
            return false;
    }
    uint8_t *p = (uint8_t *)*pic;
    if (at != used)
        p[used] = 0; // the pad byte before an opcode
    if (op) {
        p[at++] = (uint8_t)(op >> 8);
        p[at++] = (uint8_t)op;
    }
    if (length)
        memcpy(p + at, data, (size_t)length);
    return true;
}

void Write(GrafPort *port, int16_t opcode, const void *data, int32_t length)
{
    // A float picture in the port is the float recorder's alone.
    if (!port || !port->picSave || !*port->picSave || length < 0 || !TeloIsQDLegacyPicHandle(port->picSave))
        return;
    TeloClearMemCodeErreur();
    uint16_t op = (uint16_t)opcode;
    if (Deduplicated(op)) {
        uint32_t flags = RecordedFlags(port);
        if ((flags & (1u << op)) && RepeatsPort(port, op, data, length))
            return;
        SetRecordedFlags(port, flags | 1u << op);
    } else if (op == kTeloPicRGBFgCol || op == kTeloPicRGBBkCol) {
        // The classic constant no longer says what the colour is.
        uint16_t classic = op == kTeloPicRGBFgCol ? kTeloPicFgColor : kTeloPicBkColor;
        SetRecordedFlags(port, RecordedFlags(port) & ~(1u << classic));
    }
    if (op == kTeloPicPenMoved) {
        // Not an opcode: the next line carries its start.
        port->picRecordState[kTeloPicStatePenMoved] = 1;
        return;
    }
    bool ok;
    if ((op == kTeloPicLineFrom || op == kTeloPicShortLineFrom) && port->picRecordState[kTeloPicStatePenMoved]) {
        port->picRecordState[kTeloPicStatePenMoved] = 0;
        // A line from the pen location: the start, then the caller's operand.
        ok = Append(port->picSave, (uint16_t)(op - 1), &port->pnLoc, sizeof port->pnLoc) &&
             Append(port->picSave, 0, data, length);
    } else {
        ok = Append(port->picSave, op, data, length);
    }
    // What the picture holds stays valid; nothing later is recorded
    // without the actions it missed.
    if (!ok)
        port->picRecordState[kTeloPicStateOverflow] = 1;
}

bool Overflowed(const GrafPort *port)
{
    return port->picRecordState[kTeloPicStateOverflow] != 0;
}

bool RecordingLegacy(GrafPort *port)
{
    return port && port->picSave && port->legacyQD && TeloIsQDLegacyPicHandle(port->picSave);
}

} // namespace

extern "C" {

void RecordPictAction(int16_t opcode, const void *data, int32_t length)
{
    GrafPort *port = qd.thePort;
    if (port && !Overflowed(port))
        Write(port, opcode, data, length);
}

void RecordPictActionForced(int16_t opcode, const void *data, int32_t length)
{
    Write(qd.thePort, opcode, data, length);
}

uint8_t TeloSetQDLegacy(uint8_t on)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return 0;
    uint8_t was = port->legacyQD;
    port->legacyQD = on;
    return was;
}

Handle OpenPicture(const Rect *frame)
{
    GrafPort *port = qd.thePort;
    if (!port || !frame)
        return nullptr;
    if (!port->legacyQD) {
        FRect f = {(float)frame->left, (float)frame->top, (float)frame->right, (float)frame->bottom};
        return FOpenPicture(&f);
    }
    Handle pic = NewHandleMemClear(kTeloPicHeaderBytes, kTagLegacyPicture);
    if (!pic)
        return nullptr;
    // Hidden only once the picture exists, so a failed open leaves the pen as it was.
    HidePen();
    uint8_t *p = (uint8_t *)*pic;
    uint16_t size = kTeloPicHeaderBytes;
    uint32_t used = kTeloPicHeaderBytes;
    memcpy(p, &size, sizeof size);
    memcpy(p + 2, frame, sizeof *frame);
    memcpy(p + kTeloPicLengthOffset, &used, sizeof used);
    p[kTeloPicHeaderOpcodeOffset] = (uint8_t)(kHeaderOpcode >> 8);
    p[kTeloPicHeaderOpcodeOffset + 1] = (uint8_t)kHeaderOpcode;
    p[kTeloPicHiliteOffset] = (uint8_t)(kHiliteOpcode >> 8);
    p[kTeloPicHiliteOffset + 1] = (uint8_t)kHiliteOpcode;
    port->picSave = pic;
    memset(port->picRecordState, 0, sizeof port->picRecordState);
    // Every picture starts with its background colour and clip.
    RGBColor bk = port->rgbBkColor;
    RGBBackColor(&bk);
    SetClip(port->clipRgn);
    return pic;
}

void ClosePicture(void)
{
    GrafPort *port = qd.thePort;
    if (!port || !port->picSave)
        return;
    if (!TeloIsQDLegacyPicHandle(port->picSave)) {
        FClosePicture();
        return;
    }
    Handle pic = port->picSave;
    if (Overflowed(port)) {
        // Keep the header alone: a picture that lost actions must not draw
        // only some of them.
        uint32_t cut = kOverflowCut;
        memcpy(*pic + kTeloPicLengthOffset, &cut, sizeof cut);
        RetailleHandle(pic, kTeloPicHeaderBytes); // never larger than at OpenPicture
        port->picSave = nullptr;
        TeloErreur("%s", kOverflowMessage);
        port->picSave = pic;
    }
    ShowPen();
    RecordPictActionForced(kTeloPicEndOfPicture, nullptr, 0);
    uint32_t used = PictureLength(pic);
    uint16_t size = (uint16_t)used;
    memcpy(*pic, &size, sizeof size);
    RetailleHandle(pic, (Size)used);
    static const uint8_t kVersion[4] = {(uint8_t)(kVersionOpcode >> 8), (uint8_t)kVersionOpcode,
                                        (uint8_t)(kTeloPicVersionWord >> 8), (uint8_t)kTeloPicVersionWord};
    memcpy(*pic + kTeloPicLengthOffset, kVersion, sizeof kVersion);
    port->picSave = nullptr;
    port->picRecordState[kTeloPicStateOverflow] = 0;
}

void KillPicture(Handle pic)
{
    DisposeHandleMem(pic);
}

void StdComment(int16_t kind, int16_t dataSize, Handle data)
{
    GrafPort *port = qd.thePort;
    if (!RecordingLegacy(port) || Overflowed(port))
        return;
    if (dataSize <= 0) {
        RecordPictAction(kTeloPicShortComment, &kind, sizeof kind);
        return;
    }
    // A comment cannot carry more than its handle holds.
    if (!data || !*data || GetTailleHandle(data) < dataSize)
        return;
    RecordPictAction(kTeloPicLongComment, &kind, sizeof kind);
    if (!Overflowed(port))
        RecordPictAction(0, &dataSize, sizeof dataSize);
    if (!Overflowed(port))
        RecordPictAction(0, *data, dataSize);
}

void PicComment(int16_t kind, int16_t dataSize, Handle data)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    CQDProcs *procs = (CQDProcs *)port->commentProc;
    if (procs && procs->commentProc) {
        procs->commentProc(kind, dataSize, data);
        return;
    }
    StdComment(kind, dataSize, data);
}

void StdText(int16_t count, const void *text, Point numer, Point denom)
{
    GrafPort *port = qd.thePort;
    if (!port || !text || count < 1)
        return;
    float saved = port->txSize;
    float base = saved != 0.0f ? saved : (float)kDefaultTextSize;
    float size = denom.v ? floorf((float)numer.v * base / (float)denom.v) : base;
    port->txSize = size > 0.0f ? size : 1.0f;
    // The horizontal stretch of the scaling joins the ratio in force; a
    // damaged scaling with a zero factor leaves the ratio as it is.
    float ratio = TeloGetCurrentFontRatio();
    float savedRatio = ratio;
    int64_t num = (int64_t)numer.h * denom.v, den = (int64_t)denom.h * numer.v;
    if (num != 0 && den != 0)
        TeloSetCurrentFontRatio((float)num * ratio / (float)den);
    _DrawText(text, 0, count);
    TeloSetCurrentFontRatio(savedRatio == 1.0f ? 0.0f : savedRatio);
    port->txSize = saved;
}

void StdLine(Point newPt)
{
    _LineTo(newPt.h, newPt.v);
}

void SetStdCProcs(CQDProcs *procs)
{
    if (!procs)
        return;
    procs->textProc = StdText;
    procs->lineProc = StdLine;
    procs->commentProc = StdComment;
}

void SetPortGrafProcs(GrafPtr port, CQDProcs *procs)
{
    if (port)
        port->commentProc = procs;
}

CQDProcs *GetPortGrafProcs(GrafPtr port)
{
    return port ? (CQDProcs *)port->commentProc : nullptr;
}

void TeloCollectUnicodeAlternateText(const uint16_t *text, uint16_t count, int16_t value)
{
    GrafPort *port = qd.thePort;
    if (!RecordingLegacy(port) || Overflowed(port) || (count && !text))
        return;
    int32_t bytes = (int32_t)count * 2;
    if (bytes + 2 > INT16_MAX)
        return; // the comment's size is 16 bits
    int16_t head[3] = {(int16_t)kTeloCommentUnicodeText, (int16_t)(bytes + 2), value};
    RecordPictAction(kTeloPicLongComment, head, sizeof head);
    if (!Overflowed(port) && bytes)
        RecordPictAction(0, text, bytes);
}

} // extern "C"

// ---------------------------------------------------------------- playing

namespace {

// Reads the actions of a recorded picture, never past its recorded length.
struct PictReader {
    const uint8_t *p;
    uint32_t pos, end;

    bool Has(uint32_t n) const { return pos <= end && n <= end - pos; }
    uint16_t Word(uint32_t at) const
    {
        uint16_t v;
        memcpy(&v, p + at, 2);
        return v;
    }
};

// Maps picture coordinates onto the destination rectangle.
// Bytes that follow an action whose size does not depend on its data.
int32_t FixedOperandBytes(uint16_t op)
{
    switch (op) {
    case kHiliteOpcode:
        return 0;
    case kTeloPicTxFace:
        return 1;
    case kTeloPicTxFont:
    case kTeloPicTxMode:
    case kTeloPicTxSize:
    case kTeloPicTxAttrib:
    case kTeloPicShortComment:
    case kTeloPicPnMode:
        return 2;
    case kTeloPicSpExtra:
    case kTeloPicPnSize:
    case kTeloPicOvSize:
    case kTeloPicOrigin:
    case kTeloPicFgColor:
    case kTeloPicBkColor:
    case kTeloPicLineFrom:
        return 4;
    case kTeloPicRGBFgCol:
    case kTeloPicRGBBkCol:
        return 6;
    case kTeloPicTxRatio:
    case kTeloPicBkPat:
    case kTeloPicPnPat:
    case kTeloPicFillPat:
    case kTeloPicLineFrom - 1: // line: start and end
        return 8;
    default:
        break;
    }
    if (op >= kTeloPicFrameRect && op <= kTeloPicFrameOval + kTeloPicFill)
        return 8;
    if (op >= kTeloPicFrameArc && op <= kTeloPicFrameArc + kTeloPicFill)
        return 12;
    return -1;
}

} // namespace

extern "C" {

Boolean TeloOpenLegacyPictWalk(Handle pic, TeloLegacyPictWalk *walk)
{
    if (!walk || !pic || !*pic)
        return false;
    Size size = GetTailleHandle(pic);
    if (size < kTeloPicHeaderBytes)
        return false;
    // A finished picture ends with its handle; an open one at its running length.
    static const uint8_t kVersion[4] = {0x00, 0x11, (uint8_t)(kTeloPicVersionWord >> 8),
                                        (uint8_t)kTeloPicVersionWord};
    walk->p = (const uint8_t *)*pic;
    walk->pos = kTeloPicHeaderBytes;
    walk->end = (uint32_t)size;
    if (memcmp(*pic + kTeloPicLengthOffset, kVersion, sizeof kVersion) != 0) {
        memcpy(&walk->end, *pic + kTeloPicLengthOffset, 4);
        if (walk->end > (uint32_t)size)
            walk->end = (uint32_t)size;
    }
    return true;
}

Boolean TeloNextLegacyPictAction(TeloLegacyPictWalk *walk, uint16_t *op, const uint8_t **data, int32_t *size)
{
    PictReader in = {walk->p, walk->pos, walk->end};
    in.pos += in.pos & 1; // actions sit at even offsets
    if (!in.Has(2))
        return false;
    *op = (uint16_t)(in.p[in.pos] << 8 | in.p[in.pos + 1]);
    in.pos += 2;
    if (*op == kTeloPicEndOfPicture)
        return false;
    *data = in.p + in.pos;
    int32_t n = FixedOperandBytes(*op);
    if (n < 0) {
        // Actions sized by their own data.
        const uint16_t o = *op;
        const uint8_t *d = *data;
        if (o == kTeloPicClip || (o >= kTeloPicInvertRgn - 3 && o <= kTeloPicInvertRgn + 1) ||
            (o >= kTeloPicFramePoly && o <= kTeloPicFramePoly + kTeloPicFill)) {
            n = in.Has(2) ? in.Word(in.pos) : -1;
        } else if (o == kTeloPicLongText) {
            n = in.Has(5) ? 5 + d[4] : -1;
        } else if (o == kTeloPicDHText) {
            n = in.Has(2) ? 2 + d[1] : -1;
        } else if (o == kTeloPicLongComment) {
            n = in.Has(4) ? 4 + in.Word(in.pos + 2) : -1;
        } else if (o == kTeloPicFontName) {
            n = in.Has(2) ? 2 + in.Word(in.pos) : -1;
        }
        if (n < 0)
            return false; // an action this reader cannot size ends the walk
    }
    if (!in.Has((uint32_t)n))
        return false;
    walk->pos = in.pos + (uint32_t)n;
    *size = n;
    return true;
}

} // extern "C"
