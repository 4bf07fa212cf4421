// Style scraps. Engine scraps are 2 + 22 × count bytes of runs followed by
// one zeroed run's room, so nothing of the heap reaches the clipboard or a
// saved text object. Every reader bounds the count by the handle's size.
#include "ExtendedTEScrap.h"

#include "EncodedStrings.h"
#include "ExtendedTESelect.h"
#include "Memory.h"
#include "Scrap.h"

#include <math.h>
#include <stddef.h>
#include <string.h>

namespace {

// Turns the style runs of a text range into a flat handle and back, and converts such handles
// between byte orders and run layouts. A scrap is a 16-bit run count followed by packed runs whose
// starts are relative to the range; runs are copied in and out with memcpy instead of being used
// in place. Copying goes from the style table through RunOfStyle and AppendRun, pasting through
// FindOrAddStyle and Extended_NewRun. Nothing in a scrap tells its byte order or whether starts
// count bytes or characters, so the caller has to know which conversion is due.
const OSType kTagScrap = TELO_FOURCC('s', 't', 'y', 'l');
const ResType kFlavourText = TELO_FOURCC('T', 'E', 'X', 'T');
const ResType kFlavourUnicode = TELO_FOURCC('u', 't', 'x', 't');
const ResType kFlavourStyles = TELO_FOURCC('s', 't', 'y', 'l');
// The struct's size is the stride inside the scrap, so its layout is the data format and must not
// change.
const int32_t kRun = (int32_t)sizeof(ExtendedScrpStElement);
const float kSameSize = 0.0001f;

// Three runs of 22 bytes take 2 + 66 + 22 = 90 bytes, the last 22 being the zeroed room.
Size ScrapBytes(int32_t count) { return (Size)(kExtendedScrapHeader + kRun * count + kExtendedScrapSlack); }

uint16_t Swap16(uint16_t v) { return __builtin_bswap16(v); }
uint32_t Swap32(uint32_t v) { return __builtin_bswap32(v); }

// Swaps through an unsigned copy, so signed fields keep their bit pattern. The assertion stops a
// field of another width from being half swapped.
template <class T> void Swap(T &field)
{
    static_assert(sizeof(T) == 2 || sizeof(T) == 4, "16- or 32-bit field");
    if (sizeof(T) == 2) {
        uint16_t v;
        memcpy(&v, &field, 2);
        v = Swap16(v);
        memcpy(&field, &v, 2);
    } else {
        uint32_t v;
        memcpy(&v, &field, 4);
        v = Swap32(v);
        memcpy(&field, &v, 4);
    }
}

// Every integer of a run in either layout; the face and unused bytes stay.
template <class Run> void SwapRun(Run &r)
{
    Swap(r.start);
    Swap(r.height);
    Swap(r.ascent);
    Swap(r.font);
    Swap(r.size);
    Swap(r.lineSpacing);
    Swap(r.color.red);
    Swap(r.color.green);
    Swap(r.color.blue);
}

// Needs a handle of at least two bytes. The value is signed and unchecked, so data from outside
// goes through ExtendedScrapRunCount or gets its own bounds.
int16_t ReadCount(Handle scrap)
{
    int16_t count;
    memcpy(&count, *scrap, 2);
    return count;
}

// Swaps a scrap of 22-byte runs; the count is read in host order before or
// after its own swap as the input's order says.
template <class Run> void SwapScrap(Handle scrap, bool bigEndianInput)
{
    if (!scrap || !*scrap || GetTailleHandle(scrap) < kExtendedScrapHeader)
        return;
    uint16_t raw;
    memcpy(&raw, *scrap, 2);
    uint16_t swapped = Swap16(raw);
    memcpy(*scrap, &swapped, 2);
    // The count has to be read in whichever form suits the host. A big-endian 3 is read as 0x0300
    // on a little-endian host and is right only once swapped; for host-order input the raw value
    // is the right one.
    int32_t count = (int16_t)(bigEndianInput ? swapped : raw);
    int32_t room = (int32_t)((GetTailleHandle(scrap) - kExtendedScrapHeader) / (Size)sizeof(Run));
    // Keeps a count larger than the handle from running past its end. A negative count swaps no
    // runs.
    if (count > room)
        count = room;
    for (int32_t i = 0; i < count; i++) {
        Run r;
        memcpy(&r, *scrap + kExtendedScrapHeader + i * (int32_t)sizeof(Run), sizeof r);
        SwapRun(r);
        memcpy(*scrap + kExtendedScrapHeader + i * (int32_t)sizeof(Run), &r, sizeof r);
    }
}

// A classic big-endian scrap rewritten in place in a 22-byte host-order
// layout, `fill` copying one run's fields.
template <class Run, class Fill> void ConvertClassic(Handle scrap, Fill fill)
{
    if (!scrap || !*scrap || GetTailleHandle(scrap) < kExtendedScrapHeader)
        return;
    int32_t count = (int16_t)Swap16((uint16_t)ReadCount(scrap));
    int32_t room = (int32_t)((GetTailleHandle(scrap) - kExtendedScrapHeader) / kClassicScrapRun);
    if (count < 0)
        count = 0;
    if (count > room)
        count = room;
    const Size size = ScrapBytes(count);
    // The source runs are copied aside because the new ones have a different stride and would
    // overwrite classic runs not yet read. The extra byte keeps the request above zero for an
    // empty scrap.
    Ptr source = NewPtrMem((Size)(count * kClassicScrapRun + 1), kTagScrap);
    if (!source)
        return;
    memcpy(source, *scrap + kExtendedScrapHeader, (size_t)(count * kClassicScrapRun));
    RetailleHandle(scrap, size);
    // If the handle cannot take the new size, the data is not rewritten and stays in classic form.
    if (MemError() != noErr || GetTailleHandle(scrap) != size) {
        DisposePtrMem(source);
        return;
    }
    // Clears the whole handle first, so the trailing room is zero too.
    memset(*scrap, 0, (size_t)size);
    int16_t n = (int16_t)count;
    memcpy(*scrap, &n, 2);
    for (int32_t i = 0; i < count; i++) {
        ClassicScrpStElement c;
        memcpy(&c, source + i * kClassicScrapRun, sizeof c);
        Swap(c.start);
        Swap(c.height);
        Swap(c.ascent);
        Swap(c.font);
        Swap(c.size);
        Swap(c.color.red);
        Swap(c.color.green);
        Swap(c.color.blue);
        Run r = {};
        fill(c, r);
        r.lineSpacing = 0;
        // The stride is kRun whatever the template argument is, so both run types have to be of
        // that size.
        memcpy(*scrap + kExtendedScrapHeader + i * kRun, &r, sizeof r);
    }
    DisposePtrMem(source);
}

// Copies field by field by name, so one function serves both target layouts even where their
// fields sit at different offsets.
template <class Run> void CopyClassicFields(const ClassicScrpStElement &c, Run &r)
{
    r.start = c.start;
    r.height = c.height;
    r.ascent = c.ascent;
    r.font = c.font;
    r.face = c.face;
    r.unused = c.unused;
    r.size = c.size;
    r.color = c.color;
}

// Returns a copy, so the result stays valid if the handle moves. The index is not checked; callers
// stay below ExtendedScrapRunCount.
ExtendedScrpStElement RunAt(Handle scrap, int32_t i)
{
    ExtendedScrpStElement r;
    memcpy(&r, *scrap + kExtendedScrapHeader + i * kRun, sizeof r);
    return r;
}

void SetRunStart(Handle scrap, int32_t i, int32_t start)
{
    memcpy(*scrap + kExtendedScrapHeader + i * kRun + offsetof(ExtendedScrpStElement, start), &start, 4);
}

// Appends a run; false when the handle cannot grow (the scrap is unchanged).
bool AppendRun(Handle scrap, const ExtendedScrpStElement &run)
{
    int16_t count = ReadCount(scrap);
    // Resizes before writing, and raises the count last. The pointer below is taken after the
    // resize, which may move the block.
    Size size = ScrapBytes(count + 1);
    RetailleHandle(scrap, size);
    if (MemError() != noErr || GetTailleHandle(scrap) != size)
        return false;
    char *p = *scrap + kExtendedScrapHeader + count * kRun;
    // The new run covers the old trailing room, so the run and the fresh room behind it are both
    // cleared.
    memset(p, 0, (size_t)(kRun + kExtendedScrapSlack));
    memcpy(p, &run, sizeof run);
    count++;
    memcpy(*scrap, &count, 2);
    return true;
}

// Fractions are dropped on the way into 16-bit fields: a size of 12.5 is stored as 12.
ExtendedScrpStElement RunOfStyle(const ExtendedSTElement &e, int32_t start)
{
    ExtendedScrpStElement r = {};
    r.start = start;
    r.height = (int16_t)e.lineHeight;
    r.ascent = (int16_t)e.ascent;
    r.font = e.font;
    r.face = e.face;
    r.size = (int16_t)e.size;
    r.lineSpacing = (int16_t)e.lineSpacing;
    r.color = e.color;
    return r;
}

int16_t FindOrAddStyle(const ExtendedScrpStElement &run, ExtendedStylHandle sh, ExtendedTEHandle te)
{
    const ExtendedSTElement *tab = ExtendedStyleEntries(sh);
    for (int16_t i = 0; tab && i < (*sh)->nStyles; i++) {
        const ExtendedSTElement &e = tab[i];
        // Height and ascent are left out of the comparison, as they follow from the font and are
        // measured when a style is added. Reusing an equal style keeps repeated pastes from
        // growing the table.
        if (e.font == run.font && fabsf(e.size - (float)run.size) < kSameSize && e.face == run.face &&
            e.color.red == run.color.red && e.color.green == run.color.green && e.color.blue == run.color.blue &&
            (int16_t)e.lineSpacing == run.lineSpacing)
            return i;
    }
    ExtendedSTElement e = {};
    e.font = run.font;
    e.face = run.face;
    e.size = run.size;
    e.lineSpacing = run.lineSpacing;
    e.color = run.color;
    return ExtendedAddStyle(&e, sh, te); // measured afresh; the music font's metrics quartered there
}

} // namespace

extern "C" {

int32_t ExtendedScrapRunCount(Handle scrap, int32_t runBytes)
{
    if (!scrap || !*scrap || runBytes <= 0 || GetTailleHandle(scrap) < kExtendedScrapHeader)
        return 0;
    int32_t count = ReadCount(scrap);
    // With 22-byte runs, a 90-byte handle that claims 10 runs is cut to 88 / 22 = 4. A negative
    // count gives 0.
    int32_t room = (int32_t)((GetTailleHandle(scrap) - kExtendedScrapHeader) / runBytes);
    return count < 0 ? 0 : count > room ? room : count;
}

Handle ExtendedGetStylScrapFromStyleHandle(const char *, ExtendedStylHandle sh, int32_t start, int32_t end, Boolean,
                                           const ExtendedTextStyle *style)
{
    Handle scrap = NewHandleMemClear(ScrapBytes(0), kTagScrap);
    if (!scrap)
        return nullptr;
    if (!sh)
        return scrap;
    int32_t first = Extended_NumRun(start, sh);
    // Where the style handle has no run at the start, the given style supplies one run at 0.
    if (style && first < 0) {
        ExtendedSTElement e = {};
        ExtendedTextStyleToTEStyle(style, &e);
        AppendRun(scrap, RunOfStyle(e, 0));
    }
    if (first < 0)
        return scrap;
    for (int32_t i = first; i < (*sh)->nRuns; i++) {
        const ExtendedStyleRun run = (*sh)->runs[i];
        // The first run is kept even for an empty range, so a caret position still yields its
        // style.
        if (i > first && (int32_t)run.start >= end)
            break;
        if (run.styleIndex < 0 || run.styleIndex >= (*sh)->nStyles)
            continue;
        // Starts become relative to the range, and a run that begins before it is moved up to 0.
        // For 10 to 30 with runs at 4, 18 and 30, the scrap gets 0 and 8; the run at 30 is
        // outside.
        int32_t at = (int32_t)run.start > start ? (int32_t)run.start : start;
        AppendRun(scrap, RunOfStyle(ExtendedStyleEntries(sh)[run.styleIndex], at - start));
    }
    return scrap;
}

Handle ExtendedGetStylScrap(ExtendedTEHandle te)
{
    if (!te || !(*te)->hStyle)
        return nullptr;
    // Comes before the selection is read, because it may change the bounds. The handle returned
    // belongs to the caller.
    ExtendedAdjustStartEnd(te);
    const ExtendedTERec *r = *te;
    return ExtendedGetStylScrapFromStyleHandle(*r->hText, r->hStyle, r->selStart, r->selEnd,
                                               r->mode == kExtendedTEModeUTF8, nullptr);
}

void ExtendedSetStylScrap(int32_t start, int32_t end, Handle scrap, Boolean, ExtendedTEHandle te)
{
    if (!te || !scrap || !*scrap || !(*te)->hStyle)
        return;
    ExtendedStylHandle sh = (*te)->hStyle;
    int32_t containing = Extended_NumRun(start, sh);
    int32_t firstTouched = containing < 0 ? (*sh)->nRuns - 1 : containing;
    if (containing >= 0) {
        const int32_t split = (*te)->selStart;
        // Starts a run with the old style at selStart, so text behind the pasted range keeps its
        // look. With text put in at 10 and selStart at 15, the surrounding style resumes at 15.
        // The split has to come before the pasted runs, while the run at start still has its old
        // style.
        if (split > start && Extended_NumRun(split, sh) >= 0)
            Extended_NewRun(split, (*sh)->runs[containing].styleIndex, sh);
    }
    const int32_t count = ExtendedScrapRunCount(scrap, kRun);
    for (int32_t i = 0; i < count && start <= end; i++) {
        const ExtendedScrpStElement run = RunAt(scrap, i);
        if (run.start < 0)
            continue;
        // Added in 64 bits, so a huge start from a foreign scrap cannot wrap round to a valid
        // position.
        const int64_t at = (int64_t)start + run.start;
        // A run at `end` would restyle the text after the insertion.
        if (at > end || (at == end && i > 0))
            break;
        int16_t index = FindOrAddStyle(run, sh, te);
        if (index >= 0)
            Extended_NewRun((int32_t)at, index, sh);
    }
    // Begins one run early so that the border with the untouched run before the paste is included.
    Extended_CleanRun(sh, firstTouched - 1, (*sh)->nRuns - 1);
}

// The swaps work in place and leave no mark, so each belongs on a scrap once; going back needs the
// opposite direction, because the count is read differently.
void ExtendedCvtStScrpHandle(Handle scrap) { SwapScrap<ExtendedScrpStElement>(scrap, true); }
void ExtendedCvtStScrpHandleMacToPc(Handle scrap) { SwapScrap<ExtendedScrpStElement>(scrap, true); }
void ExtendedCvtStScrpHandlePcToMac(Handle scrap) { SwapScrap<ExtendedScrpStElement>(scrap, false); }
void TeloCvtStScrpHandle(Handle scrap) { SwapScrap<TeloScrpStElement>(scrap, true); }
void TeloCvtScrpHandleMacToPC(Handle scrap) { SwapScrap<TeloScrpStElement>(scrap, true); }
void TeloCvtScrpHandlePCToMac(Handle scrap) { SwapScrap<TeloScrpStElement>(scrap, false); }

void ExtendedCvtClassicScrap(Handle scrap)
{
    ConvertClassic<ExtendedScrpStElement>(scrap, CopyClassicFields<ExtendedScrpStElement>);
}

void TeloCvtClassicScrap(Handle scrap)
{
    ConvertClassic<TeloScrpStElement>(scrap, CopyClassicFields<TeloScrpStElement>);
}

// Builds a new scrap that the caller owns and leaves the input alone. A null or too small input
// gives a scrap with no runs; null comes back only when memory fails.
Handle ExtendedCvtTeloScrap(Handle scrap)
{
    const int32_t count = ExtendedScrapRunCount(scrap, (int32_t)sizeof(TeloScrpStElement));
    Handle out = NewHandleMemClear(ScrapBytes(count), kTagScrap);
    if (!out || GetTailleHandle(out) != ScrapBytes(count)) {
        if (out)
            DisposeHandleMem(out);
        return nullptr;
    }
    int16_t n = (int16_t)count;
    memcpy(*out, &n, 2);
    for (int32_t i = 0; i < count; i++) {
        TeloScrpStElement t;
        memcpy(&t, *scrap + kExtendedScrapHeader + i * (int32_t)sizeof t, sizeof t);
        ExtendedScrpStElement r = {};
        r.start = t.start;
        r.height = t.height;
        r.ascent = t.ascent;
        r.font = t.font;
        r.face = t.face;
        r.unused = t.unused;
        r.size = t.size;
        r.lineSpacing = t.lineSpacing;
        r.color = t.color;
        memcpy(*out + kExtendedScrapHeader + i * kRun, &r, sizeof r);
    }
    return out;
}

void ExtendedPutSelectionOnScrap(ExtendedTEHandle te)
{
    if (!te)
        return;
    ZeroScrap();
    // Taken before selStart and selEnd are read below, since collecting the styles may adjust the
    // selection.
    Handle styles = ExtendedGetStylScrap(te);
    const int32_t start = (*te)->selStart, count = (*te)->selEnd - start;
    const bool utf8 = (*te)->mode == kExtendedTEModeUTF8;
    PutScrap(count, kFlavourText, *(*te)->hText + start);
    if (utf8) {
        int32_t units = 0;
        UniChar *unicode = UTFTextToUnicode(*(*te)->hText, start, count, &units);
        if (unicode) {
            // The size is in bytes, two for each 16-bit unit.
            PutScrap(2 * units, kFlavourUnicode, unicode);
            DisposeEncodedStr(unicode);
        }
    }
    if (!styles)
        return;
    const int32_t runs = ExtendedScrapRunCount(styles, kRun);
    if (utf8)
        for (int32_t i = 0; i < runs; i++) {
            int32_t at = RunAt(styles, i).start;
            if (at > count)
                at = count;
            // Starts leave here as Unicode positions, not bytes. In "é b" a run on the "b" starts
            // at byte 3 and is written as 2. The clamp above keeps the conversion inside the
            // selection.
            SetRunStart(styles, i, CvtPosUTFToPosUnicode(*(*te)->hText + start, at));
        }
    PutScrap((int32_t)GetTailleHandle(styles), kFlavourStyles, *styles);
    DisposeHandleMem(styles);
}

void ExtendedScrapStartsToBytes(Handle scrap, const char *text, int32_t length)
{
    const int32_t runs = ExtendedScrapRunCount(scrap, kRun);
    for (int32_t i = 0; i < runs; i++) {
        int32_t chars = RunAt(scrap, i).start;
        int32_t at = 0;
        // Walks the text from its beginning for each run, one character per step: position 2 in "é
        // b" goes 0, 2, 3 and becomes byte 3. A position past the text ends at its length, and a
        // negative one becomes 0.
        for (int32_t c = 0; c < chars && at < length; c++)
            at = UTFNextChar(text, at, length);
        SetRunStart(scrap, i, at > length ? length : at);
    }
}

} // extern "C"
