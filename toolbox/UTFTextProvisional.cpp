// Least forms of the services declared in UTFTextProvisional.h. The
// picture player reads the pictures this library records, draws their text
// through the port's text procedure and hands their comments to its
// comment procedure, and stops at the first action it cannot size; shapes,
// pictures of pixels and colours are not drawn. All weak: the modules that
// own these names replace them.
#include "UTFTextProvisional.h"

#include "DrawText.h"
#include "FontRegistry.h"
#include "FontSettings.h"
#include "Memory.h"
#include "PictureBits.h"
#include "Pictures.h"
#include "Shapes.h"
#include "WinterSysDefaults.h"

#include <string.h>

// DrawPicture walks a recorded picture action by action. FixedBytes or the action's own length
// field gives the operand size, which must fit in the bytes left before anything is read or
// played. Font, face, mode, size and spacing then go into the current port, where the text
// procedures find them, and the port's old values come back at the end. The other functions answer
// small questions about fonts, language and text direction; the Unicode pair shares gUnicodeMode.
#define PROVISIONAL __attribute__((weak))

namespace {

const OSType kTagPlayedComment = TELO_FOURCC('p', 'c', 'm', 't');
const uint16_t kHiliteOpcode = 0x001E;

uint8_t gUnicodeMode = 1;

// Operand bytes of an action of fixed size; -1 for the others.
int32_t FixedBytes(uint16_t op)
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
    case kTeloPicLineFrom - 1:
        return 8;
    default:
        break;
    }
    // The range tests rely on the opcodes of each shape family being numbered without gaps, from
    // the frame form up to the fill form.
    if (op >= kTeloPicFrameRect && op <= kTeloPicFrameOval + kTeloPicFill)
        return 8;
    if (op >= kTeloPicFrameArc && op <= kTeloPicFrameArc + kTeloPicFill)
        return 12;
    return -1;
}

uint16_t Word(const uint8_t *p)
{
    // Copied bytewise, so p needs no alignment; the value is taken in the machine's own byte
    // order, unlike the opcodes, which DrawPicture assembles high byte first.
    uint16_t v;
    memcpy(&v, p, 2);
    return v;
}

void PlayComment(CQDProcs *procs, int16_t kind, int16_t size, const uint8_t *data)
{
    // A port without its own comment procedure falls back to StdComment. The handle passed on
    // lives only for the call, so a procedure that wants the data later must copy it. When memory
    // runs out the comment is dropped and playing goes on.
    QDCommentProcPtr proc = procs && procs->commentProc ? procs->commentProc : StdComment;
    if (size <= 0) {
        proc(kind, 0, nullptr);
        return;
    }
    Handle h = NewHandleMem(size, kTagPlayedComment);
    if (!h)
        return;
    memcpy(*h, data, (size_t)size);
    proc(kind, size, h);
    DisposeHandleMem(h);
}

} // namespace

extern "C" {

PROVISIONAL uint16_t lirendaPrint = 0;

PROVISIONAL void DrawPicture(Handle pic, const Rect *dst)
{
    GrafPort *port = qd.thePort;
    if (!port || !pic || !*pic || GetTailleHandle(pic) < kTeloPicHeaderBytes || !TeloIsQDLegacyPicHandle(pic))
        return;
    Size size = GetTailleHandle(pic);
    uint32_t end = (uint32_t)size;
    static const uint8_t kVersion[4] = {0x00, 0x11, (uint8_t)(kTeloPicVersionWord >> 8),
                                        (uint8_t)kTeloPicVersionWord};
    // The four bytes after the frame tell two states apart. If they hold the version opcode and
    // version word, the picture is finished and the handle's size is its end; otherwise they are a
    // length, capped at the handle's size so that the walk can't leave the data.
    if (memcmp(*pic + kTeloPicLengthOffset, kVersion, sizeof kVersion) != 0) {
        memcpy(&end, *pic + kTeloPicLengthOffset, 4); // still open: its running length
        if (end > (uint32_t)size)
            end = (uint32_t)size;
    }
    Rect frame;
    TeloGetPicFrame(pic, &frame);
    Rect to = dst ? *dst : frame;
    Point numer = {(int16_t)(to.bottom - to.top), (int16_t)(to.right - to.left)};
    Point denom = {(int16_t)(frame.bottom - frame.top), (int16_t)(frame.right - frame.left)};
    // Maps picture coordinates to the destination. With a frame 0 to 100 wide and a destination
    // from 50 to 250, h = 30 gives 50 + 30 * 200 / 100 = 110. A frame of zero width puts
    // everything at the left edge instead of dividing by zero.
    auto mapH = [&](int32_t h) { return (int16_t)(to.left + (denom.h ? (h - frame.left) * numer.h / denom.h : 0)); };
    auto mapV = [&](int32_t v) { return (int16_t)(to.top + (denom.v ? (v - frame.top) * numer.v / denom.v : 0)); };

    // Text state lives in the port while the picture plays.
    uint16_t font = port->txFont, mode = port->txMode;
    uint8_t face = port->txFace;
    float txSize = port->txSize;
    uint32_t extra = port->spExtra;
    Point pen = port->pnLoc;
    // p and d point into the block across calls to text and comment procedures, which may allocate
    // memory, so the handle must stay locked until the loop is over.
    HLock(pic);
    const uint8_t *p = (const uint8_t *)*pic;
    uint32_t pos = kTeloPicHeaderBytes;
    for (;;) {
        // Opcodes start at even offsets. A face action at 40 has its one operand byte at 42, which
        // leaves pos at 43, and the next opcode is read at 44.
        pos += pos & 1;
        if (pos + 2 > end)
            break;
        uint16_t op = (uint16_t)(p[pos] << 8 | p[pos + 1]);
        pos += 2;
        if (op == kTeloPicEndOfPicture)
            break;
        const uint8_t *d = p + pos;
        uint32_t left = end - pos;
        int32_t n = FixedBytes(op);
        // Actions of variable size carry their length. Long text has a 4-byte point and a count
        // byte before its characters, so three characters make 5 + 3 = 8 bytes. For clips,
        // polygons and regions the leading word already counts itself. A length field that is
        // itself cut off leaves n at -1.
        if (n < 0) {
            if (op == kTeloPicLongText)
                n = left >= 5 ? 5 + d[4] : -1;
            else if (op == kTeloPicDHText)
                n = left >= 2 ? 2 + d[1] : -1;
            else if (op == kTeloPicLongComment)
                n = left >= 4 ? 4 + (uint16_t)Word(d + 2) : -1;
            else if (op == kTeloPicFontName)
                n = left >= 2 ? 2 + Word(d) : -1;
            else if (op == kTeloPicClip || (op >= kTeloPicFramePoly && op <= kTeloPicFramePoly + kTeloPicFill) ||
                     (op >= kTeloPicInvertRgn - 3 && op <= kTeloPicInvertRgn + 1))
                n = left >= 2 ? Word(d) : -1;
        }
        if (n < 0 || (uint32_t)n > left)
            break;
        pos += (uint32_t)n;
        // Looked up again for every action, so procedures exchanged by a callback take effect from
        // the next action on.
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
    // The early returns above come before anything is changed, so this is the single place where
    // the port's text state and pen must be put back; a text field newly set in the switch needs
    // saving and restoring too.
    port->txFont = font;
    port->txMode = mode;
    port->txFace = face;
    port->txSize = txSize;
    port->spExtra = extra;
    _MoveTo(pen.h, pen.v);
}

PROVISIONAL OSErr GetThemeFont(uint16_t, int16_t, Str255 name, int16_t *size, uint8_t *style)
{
    // No theme is loaded: no theme font.
    if (name)
        name[0] = 0;
    if (size)
        *size = 0;
    if (style)
        *style = 0;
    return -1;
}

PROVISIONAL Boolean TeloIsCurrentLanguageJaponais(void) { return TeloGetLangue() == kTeloLanguageJapanese; }

PROVISIONAL uint8_t TeloSetUnicodeMode(uint8_t on)
{
    // Returns the previous mode so that a caller can switch for a while and then restore it.
    uint8_t was = gUnicodeMode;
    gUnicodeMode = on;
    return was;
}

PROVISIONAL Boolean TeloIsUnicodeEnabled(void) { return gUnicodeMode && SystemDependantIsSupportUnicode(); }

PROVISIONAL int16_t TeloMirrorTextJust(int16_t just)
{
    if (!TeloIsRL())
        return just;
    // Right-to-left swaps 0 and -1; other values, such as 1, are the same in both directions.
    return just == 0 ? -1 : just == -1 ? 0 : just;
}

PROVISIONAL Boolean CarboniseGetIDFontFromName(const char *name, int16_t *fontID)
{
    if (!name || !name[0])
        return false;
    // The name must survive a round trip: name to number, then number back to exactly the same
    // name, case included. Both lookups belong between the two strictness calls, and the
    // empty-name return stays before them so that strict searching is not left on. Number 0 counts
    // as not found, and fontID is written only on success.
    TeloSetFontSearchStrict(1);
    uint16_t id = TeloGetFontIDFromName(name);
    const char *back = id ? TeloGetFontNameFromID(id) : nullptr;
    TeloSetFontSearchStrict(0);
    if (!id || !back || strcmp(back, name) != 0)
        return false;
    if (fontID)
        *fontID = (int16_t)id;
    return true;
}

} // extern "C"
