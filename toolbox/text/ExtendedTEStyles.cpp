// Style runs and the style table of a multi-style record. Run lookups are
// binary searches over the run starts. The run handle and the style table
// keep the room they once had, so that a change that has reserved its room
// first cannot fail half-way; only their counts say what is in use.
#include "ExtendedTEStyles.h"

#include "Diagnostics.h"
#include "ExtendedTELayout.h"
#include "ExtendedTEDraw.h"
#include "ExtendedTE.h"
#include "CompatAccessors.h"
#include "ExtendedTESelect.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "TextState.h"
#include "UTFText.h"
#include "Utilities.h"

#include <math.h>
#include <stddef.h>
#include <string.h>

namespace {

const OSType kTagStyle = TELO_FOURCC('a', 'a', 'a', '1');
const OSType kTagCopy = TELO_FOURCC('n', 'o', 'n', 'e');
// Sizes are floats, so the table lookup accepts a difference below this instead of asking for
// exact equality: 12.0 and 12.00005 share one entry.
const float kSameSize = 0.0001f;
const float kMusicFontMetricScale = 0.25f;
// Handed out by ExtendedGetStyleNull when no null style has been stored: font 1, plain face, size
// 0, black, no line spacing.
const ExtendedTextStyle kNullDefaults = {1, 0, 0, {0, 0, 0}, 0};

// One entry more than nRuns is counted because the run array ends in a sentinel. RunBytes(0)
// therefore still has room for one entry.
Size RunBytes(int32_t nRuns) { return (Size)(offsetof(ExtendedStylRec, runs) + (size_t)(nRuns + 1) * sizeof(ExtendedStyleRun)); }

// Resizing can move the block, so any pointer taken from the handle before this call must be
// fetched again afterwards. Success needs both a clean MemError and the exact size asked for.
bool Resize(Handle h, Size size)
{
    RetailleHandle(h, size);
    return MemError() == noErr && GetTailleHandle(h) == size;
}

// Room for nRuns runs and the sentinel.
bool ReserveRuns(ExtendedStylHandle sh, int32_t nRuns)
{
    // A block that is already larger is accepted as it is, so this grows the handle but does not
    // shrink it.
    if (GetTailleHandle((Handle)sh) >= RunBytes(nRuns))
        return true;
    return Resize((Handle)sh, RunBytes(nRuns));
}

// Makes sure the table can hold nStyles entries, creating it on first use. It leaves the record's
// nStyles alone; ExtendedAddStyle raises that count when it fills an entry.
bool ReserveStyles(ExtendedStylHandle sh, int32_t nStyles)
{
    Handle tab = (*sh)->styleTab;
    Size need = (Size)((size_t)nStyles * sizeof(ExtendedSTElement));
    if (!tab) {
        tab = NewHandleMem(need, kTagStyle);
        if (!tab)
            return false;
        (*sh)->styleTab = tab;
        return GetTailleHandle(tab) >= need;
    }
    return GetTailleHandle(tab) >= need || Resize(tab, need);
}

bool SameColor(const RGBColor &a, const RGBColor &b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// Compares only what a caller can set. The use count and the measured ascent and line height are
// left out, since a style being looked up has usually not been measured yet.
bool SameStyle(const ExtendedSTElement &a, const ExtendedSTElement &b)
{
    return a.font == b.font && fabsf(a.size - b.size) < kSameSize && a.face == b.face && SameColor(a.color, b.color) &&
           a.lineSpacing == b.lineSpacing;
}

// The change rule shared by every style setter; tells whether anything changed.
bool ChangeStyle(ExtendedSTElement *e, int16_t mode, const ExtendedTextStyle *s)
{
    bool changed = false;
    if ((mode & doFont) && e->font != s->font) {
        e->font = s->font;
        changed = true;
    }
    // Toggling takes precedence over doFace. The given bits are flipped by exclusive or, so face 3
    // toggled with 1 becomes 2, and a zero face changes nothing and reports no change.
    if (mode & doToggle) {
        if (s->face) {
            e->face ^= s->face;
            changed = true;
        }
    } else if ((mode & doFace) && e->face != s->face) {
        e->face = s->face;
        changed = true;
    }
    if ((mode & doColor) && !SameColor(e->color, s->color)) {
        e->color = s->color;
        changed = true;
    }
    // Here the size is a difference, not a value: 12 with -2 gives 10. It takes precedence over
    // doSize.
    if (mode & addSize) {
        if (s->size) {
            e->size += s->size;
            changed = true;
        }
    } else if ((mode & doSize) && e->size != s->size) {
        e->size = s->size;
        changed = true;
    }
    if ((mode & doLineSpacing) && e->lineSpacing != s->lineSpacing) {
        e->lineSpacing = s->lineSpacing;
        changed = true;
    }
    return changed;
}

// Removes an unused style and renumbers the runs after it. The table keeps
// its room.
void RemoveStyle(ExtendedStylHandle sh, int16_t index)
{
    ExtendedStylRec *s = *sh;
    ExtendedSTElement *tab = ExtendedStyleEntries(sh);
    // With four styles and index 1, entries 2 and 3 slide down to 1 and 2, and the loop below
    // lowers the runs that named them. Style indexes and entry pointers held by a caller are stale
    // after this.
    memmove(tab + index, tab + index + 1, (size_t)(s->nStyles - index - 1) * sizeof *tab);
    s->nStyles--;
    for (int32_t i = 0; i < s->nRuns; i++) {
        if (s->runs[i].styleIndex > index)
            s->runs[i].styleIndex--;
        else if (s->runs[i].styleIndex == index)
            TeloErreur("Extended_DelStyle : count illegal ");
    }
}

// Gives back one use of a style and drops the entry once nobody uses it. Callers must first take
// the style out of the run, because RemoveStyle renumbers what the runs hold.
void ReleaseStyle(ExtendedStylHandle sh, int16_t index)
{
    // Also lets the sentinel's index of -1 pass without effect.
    if (index < 0 || index >= (*sh)->nStyles)
        return;
    ExtendedSTElement *e = ExtendedStyleEntries(sh) + index;
    if (e->useCount > 0)
        e->useCount--;
    if (e->useCount == 0)
        RemoveStyle(sh, index);
}

// The scrap belongs to the null style. Clearing the field after disposal lets this run again on
// the same record without freeing the scrap twice.
void FreeNullScrap(Handle nullStyle)
{
    if (nullStyle && *nullStyle) {
        Handle scrap = ((ExtendedNullStRec *)*nullStyle)->nullScrap;
        if (scrap)
            DisposeHandleMem(scrap);
        ((ExtendedNullStRec *)*nullStyle)->nullScrap = nullptr;
    }
}

void FreeTables(ExtendedStylRec *s)
{
    if (s->styleTab)
        DisposeHandleMem(s->styleTab);
    if (s->lineMetrics)
        DisposeHandleMem(s->lineMetrics);
    // The scrap has to go before the null style, whose block holds the only reference to it.
    FreeNullScrap(s->nullStyle);
    if (s->nullStyle)
        DisposeHandleMem(s->nullStyle);
    // Cleared so that the record can be filled again, as ExtendedInitStylHandle does, or freed
    // again without touching dead handles.
    s->styleTab = s->lineMetrics = s->nullStyle = nullptr;
}

// Null comes back both for a null input and for a failed copy, so the caller must check the input
// to tell the two apart.
Handle CopyHandle(Handle h)
{
    return h ? HandToHandMem(h, kTagCopy) : nullptr;
}

void StoreNullStyle(ExtendedStylHandle sh, const ExtendedSTElement &e)
{
    if (!(*sh)->nullStyle) {
        Handle ns = NewHandleMemClear((Size)sizeof(ExtendedNullStRec), kTagStyle);
        if (!ns)
            return;
        (*sh)->nullStyle = ns;
    }
    // The new scrap is completely filled in before the old one is freed, so a failed allocation
    // loses nothing.
    Handle scrap = NewHandleMemClear((Size)sizeof(ExtendedStScrpRec), kTagStyle);
    if (!scrap || MemError() != noErr) {
        if (scrap)
            DisposeHandleMem(scrap);
        return; // the null style stays as it was
    }
    ExtendedStScrpRec *sc = (ExtendedStScrpRec *)*scrap;
    sc->scrpNStyles = 1;
    ExtendedScrpStElement &el = sc->scrpStyleTab[0];
    el.start = 0;
    // The scrap holds whole numbers, so fractions are cut off: a line height of 14.6 is kept as
    // 14, and a size of 10.5 as 10.
    el.height = (int16_t)e.lineHeight;
    el.ascent = (int16_t)e.ascent;
    el.font = e.font;
    el.face = e.face;
    el.size = (int16_t)e.size;
    el.lineSpacing = (int16_t)e.lineSpacing;
    el.color = e.color;
    FreeNullScrap((*sh)->nullStyle);
    ((ExtendedNullStRec *)*(*sh)->nullStyle)->nullScrap = scrap;
}

// Fills in ascent and line height by setting the style in a port and asking for its font info.
// Port and text state are put back afterwards, so measuring leaves no trace in the drawing state.
void Measure(ExtendedSTElement *e, ExtendedTEHandle te)
{
    GrafPtr saved = qd.thePort;
    // The port is switched before the text state is read, so that the state saved is that of the
    // port about to be changed. For the same reason the state is restored before the port.
    if (te && (*te)->port)
        _SetPort((*te)->port);
    ExtendedTextState state;
    ExtendedGetTextState(&state);
    TeloFontInfo info = {};
    // A record measures through its own procs, so the metrics agree with the way it sets its text.
    // Without a record the QuickDraw calls are used directly.
    if (te) {
        const ExtendedTERec *r = *te;
        r->textFontProc(e->font);
        r->textFaceProc(e->face);
        r->textSizeProc(e->size);
        r->textAttribProc((int16_t)e->lineSpacing);
        r->fontInfoProc(&info);
    } else {
        TextFont(e->font);
        TextFace(e->face);
        TextSize(e->size);
        TextAttrib((uint16_t)(int16_t)e->lineSpacing);
        GetFontInfo(&info);
    }
    ExtendedSetTextState(&state, te);
    _SetPort(saved);
    // A lirendaPrint of zero means there is no such font, and the scale stays 1. For that font,
    // ascent 40 with descent 8 and no leading gives an ascent of 10 and a line height of 12.
    float scale = lirendaPrint && (uint16_t)e->font == lirendaPrint ? kMusicFontMetricScale : 1.0f;
    e->ascent = info.ascent * scale;
    e->lineHeight = (info.ascent + info.descent + info.leading) * scale;
}

} // namespace

extern "C" {

// The pointer goes into the handle's block: it is good only until a style is added or removed. The
// result is null while no table exists.
ExtendedSTElement *ExtendedStyleEntries(ExtendedStylHandle sh)
{
    return sh && (*sh)->styleTab ? (ExtendedSTElement *)*(*sh)->styleTab : nullptr;
}

ExtendedLineMetric *ExtendedLineMetrics(ExtendedStylHandle sh)
{
    return sh && (*sh)->lineMetrics ? (ExtendedLineMetric *)*(*sh)->lineMetrics : nullptr;
}

// The new record has no runs and no style table, and its zeroed sentinel starts at 0, so
// Extended_NumRun answers -1 for every offset until ExtendedInitStylHandle is called.
ExtendedStylHandle ExtendedNewStylHandle(void)
{
    ExtendedStylHandle sh = (ExtendedStylHandle)NewHandleMemClear(RunBytes(0), kTagStyle);
    if (!sh)
        return nullptr;
    Handle metrics = NewHandleMemClear((Size)sizeof(ExtendedLineMetric), kTagStyle);
    Handle ns = NewHandleMemClear((Size)sizeof(ExtendedNullStRec), kTagStyle);
    // All or nothing: if either part is missing, whatever was allocated is released and the caller
    // gets null.
    if (!metrics || !ns) {
        if (metrics)
            DisposeHandleMem(metrics);
        if (ns)
            DisposeHandleMem(ns);
        DisposeHandleMem((Handle)sh);
        return nullptr;
    }
    (*sh)->lineMetrics = metrics;
    (*sh)->nullStyle = ns;
    (*sh)->zoom = 1.0f;
    return sh;
}

// Resets a record to one run over the whole text in the given style. The old tables are freed
// first; te serves only for measuring and may be null.
void ExtendedInitStylHandle(ExtendedStylHandle sh, const ExtendedTextStyle *style, int32_t textLength,
                            ExtendedTEHandle te)
{
    if (!sh)
        return;
    FreeTables(*sh);
    if (!ReserveRuns(sh, 1))
        return;
    // Taken after ReserveRuns, which may have moved the block.
    ExtendedStylRec *s = *sh;
    s->nRuns = 1;
    s->nStyles = 0;
    s->refCon = 0;
    s->zoom = 1.0f;
    s->runs[0] = {0, 0};
    // The sentinel starts one past the text length, so the caret position at the end still belongs
    // to a run. With 5 bytes of text it starts at 6: offset 5 is found, offset 6 is not.
    s->runs[1] = {(uint32_t)textLength + 1, -1};
    (*sh)->lineMetrics = NewHandleMemClear((Size)sizeof(ExtendedLineMetric), kTagStyle);
    (*sh)->nullStyle = NewHandleMemClear((Size)sizeof(ExtendedNullStRec), kTagStyle);
    ExtendedSTElement e = {};
    ExtendedTextStyleToTEStyle(style, &e);
    int16_t index = ExtendedAddStyle(&e, sh, te);
    // ExtendedAddStyle returns a new entry with a use count of 0. Run 0 was written directly and
    // not through Extended_NewRun, so its use is counted here.
    if (index >= 0)
        ExtendedStyleEntries(sh)[index].useCount = 1;
}

void ExtendedDisposeStylHandle(ExtendedStylHandle sh)
{
    if (!sh)
        return;
    FreeTables(*sh);
    DisposeHandleMem((Handle)sh);
}

ExtendedStylHandle ExtendedGetStylHandle(ExtendedTEHandle te) { return te ? (*te)->hStyle : nullptr; }

void ExtendedSetStylHandle(ExtendedStylHandle sh, ExtendedTEHandle te)
{
    if (!te)
        return;
    // The record owns its style handle, so the previous one is disposed of. Setting the handle it
    // already holds must not free it.
    if ((*te)->hStyle && (*te)->hStyle != sh)
        ExtendedDisposeStylHandle((*te)->hStyle);
    (*te)->hStyle = sh;
}

// Makes a deep copy: the style table, line metrics, null style and its scrap are all duplicated,
// and the two records can be disposed of independently. Any failure releases the partial copy and
// returns null.
ExtendedStylHandle ExtendedDupStyleHandle(ExtendedStylHandle sh)
{
    if (!sh)
        return nullptr;
    // Sized by the runs in use, so spare room in the source's run block is not carried over.
    Size size = RunBytes((*sh)->nRuns);
    ExtendedStylHandle copy = (ExtendedStylHandle)NewHandleMem(size, kTagCopy);
    if (!copy || GetTailleHandle((Handle)copy) != size) {
        if (copy)
            DisposeHandleMem((Handle)copy);
        return nullptr;
    }
    memcpy(*copy, *sh, (size_t)size);
    ExtendedStylRec *c = *copy;
    // The memcpy brought over the source's own handles. They are cleared at once so that disposing
    // of a failed copy cannot free the source's tables.
    c->styleTab = c->lineMetrics = c->nullStyle = nullptr;
    bool ok = true;
    Handle parts[3] = {(*sh)->styleTab, (*sh)->lineMetrics, (*sh)->nullStyle};
    Handle copies[3] = {};
    for (int i = 0; i < 3; i++)
        if (parts[i] && !(copies[i] = CopyHandle(parts[i])))
            ok = false;
    // The copied null style still names the source's scrap. It is overwritten with the duplicate,
    // or with null if there is none, because two owners would free the same handle.
    Handle scrap = parts[2] ? ((ExtendedNullStRec *)*parts[2])->nullScrap : nullptr;
    Handle scrapCopy = scrap ? CopyHandle(scrap) : nullptr;
    if (scrap && !scrapCopy)
        ok = false;
    if (copies[2])
        ((ExtendedNullStRec *)*copies[2])->nullScrap = scrapCopy;
    else if (scrapCopy)
        DisposeHandleMem(scrapCopy);
    (*copy)->styleTab = copies[0];
    (*copy)->lineMetrics = copies[1];
    (*copy)->nullStyle = copies[2];
    if (!ok) {
        ExtendedDisposeStylHandle(copy);
        return nullptr;
    }
    return copy;
}

void ExtendedCopyTEHandle(ExtendedTEHandle source, ExtendedTEHandle dest)
{
    if (!source || !dest || !(*source)->hStyle)
        return;
    // Both copies are made before dest is touched, so a failure leaves dest as it was. It also
    // allows source and dest to be the same record.
    Handle text = HandToHandMem((*source)->hText, kTagStyle);
    ExtendedStylHandle styles = ExtendedDupStyleHandle((*source)->hStyle);
    if (!text || !styles) {
        if (text)
            DisposeHandleMem(text);
        ExtendedDisposeStylHandle(styles);
        return;
    }
    if ((*dest)->hText)
        DisposeHandleMem((*dest)->hText);
    (*dest)->hText = text;
    (*dest)->length = (*source)->length;
    ExtendedSetStylHandle(styles, dest);
    (*dest)->defaultStyle = (*source)->defaultStyle;
}

void Extended_InitStyle(ExtendedTEHandle te)
{
    if (!te || !(*te)->hStyle)
        return;
    ExtendedTextStyle style = {};
    GrafPtr port = (*te)->port;
    // Without a port the style stays all zero.
    if (port) {
        style.font = (int16_t)port->txFont;
        style.face = port->txFace;
        style.size = (int16_t)port->txSize;
    }
    ExtendedStylHandle sh = (*te)->hStyle;
    ExtendedInitStylHandle(sh, &style, (*te)->length, te);
    ExtendedLineMetric *m = ExtendedLineMetrics(sh);
    const ExtendedSTElement *e = ExtendedStyleEntries(sh);
    // The first line metric is brought in line with the freshly measured style, including the
    // record's extra leading. A negative height is left alone.
    if (m && e && (*sh)->nStyles > 0 && m[0].height >= 0) {
        m[0].height = (int16_t)(e[0].lineHeight + (*te)->extraLeading);
        m[0].ascent = (int16_t)e[0].ascent;
        m[0].lineSpacing = (int16_t)e[0].lineSpacing;
    }
    ExtendedTESetStyle(doAll, &style, false, te);
}

// Finds the run holding an offset, or -1 if the offset is negative or at the sentinel or beyond.
// Runs must be sorted by start, with run 0 starting at 0.
int32_t Extended_NumRun(int32_t offset, ExtendedStylHandle sh)
{
    if (!sh || offset < 0)
        return -1;
    const ExtendedStylRec *s = *sh;
    if ((uint32_t)offset >= s->runs[s->nRuns].start)
        return -1;
    int32_t low = 0, high = s->nRuns;
    // Run low starts at or before the offset and run high starts after it. With starts 0, 5, 9 and
    // the sentinel at 13, offset 7 first tries run 1 and raises low, then tries run 2 and lowers
    // high, giving run 1.
    while (high > low + 1) {
        int32_t mid = (low + high) / 2;
        if ((uint32_t)offset >= s->runs[mid].start)
            low = mid;
        else
            high = mid;
    }
    return low;
}

ExtendedSTElement *ExtendedLocStyle(int32_t offset, ExtendedStylHandle sh)
{
    int32_t run = Extended_NumRun(offset, sh);
    if (run < 0)
        return nullptr;
    int16_t index = (*sh)->runs[run].styleIndex;
    if (index < 0 || index >= (*sh)->nStyles)
        return nullptr;
    return ExtendedStyleEntries(sh) + index;
}

// Gives the run starting at offset a new style, or splits the run that contains it. The result is
// the index of the run now starting there, or -1 on failure. This is where uses of styles are
// counted up.
int32_t Extended_NewRun(int32_t offset, int16_t styleIndex, ExtendedStylHandle sh)
{
    int32_t run = Extended_NumRun(offset, sh);
    if (run < 0 || styleIndex < 0 || styleIndex >= (*sh)->nStyles)
        return -1;
    if ((*sh)->runs[run].start == (uint32_t)offset) {
        int16_t old = (*sh)->runs[run].styleIndex;
        if (old == styleIndex)
            return run;
        (*sh)->runs[run].styleIndex = styleIndex;
        // The new style is counted and already in the run before the old one is released. If that
        // release removes an entry, the run's index is renumbered with the others: changing the
        // sole user of style 0 to style 1 leaves it with index 0. The styleIndex argument may then
        // be out of date.
        ExtendedStyleEntries(sh)[styleIndex].useCount++;
        ReleaseStyle(sh, old);
        return run;
    }
    if (!ReserveRuns(sh, (*sh)->nRuns + 1))
        return -1;
    ExtendedStylRec *s = *sh;
    // The sentinel moves too: with 3 runs and a split in run 1, entries 2 and 3 are shifted, which
    // is nRuns - run.
    memmove(&s->runs[run + 2], &s->runs[run + 1], (size_t)(s->nRuns - run) * sizeof(ExtendedStyleRun));
    s->runs[run + 1] = {(uint32_t)offset, styleIndex};
    s->nRuns++;
    ExtendedStyleEntries(sh)[styleIndex].useCount++;
    return run + 1;
}

// Removes a run, and its style as well if no other run uses it. The text it covered falls to the
// run before it, since a run ends where the next one starts.
void Extended_DelStyle(int32_t runIndex, ExtendedStylHandle sh)
{
    if (!sh || runIndex < 0 || runIndex >= (*sh)->nRuns)
        return;
    ExtendedStylRec *s = *sh;
    int16_t style = s->runs[runIndex].styleIndex;
    memmove(&s->runs[runIndex], &s->runs[runIndex + 1], (size_t)(s->nRuns - runIndex) * sizeof(ExtendedStyleRun));
    s->nRuns--;
    ReleaseStyle(sh, style);
}

// Merges neighbours with equal styles and drops empty runs between first and last. Both limits are
// clamped, so callers may pass one run too many on either side.
void Extended_CleanRun(ExtendedStylHandle sh, int32_t first, int32_t last)
{
    if (!sh)
        return;
    if (first < 0)
        first = 0;
    if (last > (*sh)->nRuns - 1)
        last = (*sh)->nRuns - 1;
    // Going backwards keeps the lower indexes still to be visited valid when a run is deleted.
    for (int32_t i = last; i >= first && i >= 1; i--) {
        if (i >= (*sh)->nRuns)
            continue;
        ExtendedStyleRun *runs = (*sh)->runs;
        // The earlier of the two runs is deleted and the later one takes over its start. For an
        // empty run this means the later style wins: of two runs starting at 5, the second
        // remains.
        if (runs[i].styleIndex == runs[i - 1].styleIndex || runs[i].start == runs[i - 1].start) {
            uint32_t start = runs[i - 1].start;
            Extended_DelStyle(i - 1, sh);
            (*sh)->runs[i - 1].start = start;
        }
    }
    const ExtendedStylRec *s = *sh;
    // A last run that covers only the end position holds no text: with length 10 the sentinel is
    // at 11 and a run at 10 is dropped. A sole run is kept, so an empty text still has a style.
    if (s->nRuns >= 2 && s->runs[s->nRuns - 1].start + 1 == s->runs[s->nRuns].start)
        Extended_DelStyle(s->nRuns - 1, sh);
}

// Follows an insertion or deletion of delta bytes at offset. The run containing offset keeps its
// start, so bytes inserted exactly where a run starts join that run.
void ExtendedRunAdjust(int32_t offset, int32_t delta, ExtendedStylHandle sh)
{
    if (!sh)
        return;
    int32_t run = Extended_NumRun(offset, sh);
    // Past the end, only the sentinel is shifted.
    if (run < 0)
        run = (*sh)->nRuns - 1;
    ExtendedStylRec *s = *sh;
    for (int32_t i = run + 1; i <= s->nRuns; i++) {
        // Computed in 64 bits because the start is unsigned and delta may be negative. Starts that
        // fall inside deleted text are held at offset: with starts 0, 5, 9 and 13, deleting 4 at 3
        // gives 0, 3, 5 and 9. Runs that end up empty are merged by Extended_CleanRun below.
        int64_t start = (int64_t)s->runs[i].start + delta;
        s->runs[i].start = start < offset ? (uint32_t)offset : (uint32_t)start;
    }
    Extended_CleanRun(sh, run - 1, (*sh)->nRuns - 1);
}

// Plain shift without clamping or merging. Unlike ExtendedRunAdjust it also moves a run starting
// exactly at offset, and the sentinel with it. A negative delta works through unsigned wraparound.
void ExtendedRunOffset(int32_t offset, int32_t delta, ExtendedStylHandle sh)
{
    if (!sh)
        return;
    ExtendedStylRec *s = *sh;
    for (int32_t i = 0; i <= s->nRuns; i++)
        if (s->runs[i].start >= (uint32_t)offset)
            s->runs[i].start += (uint32_t)delta;
}

// Returns the index of an equal style, or appends and measures a new one. A new entry has no use
// yet, so the caller must attach it to a run, normally through Extended_NewRun.
int16_t ExtendedAddStyle(const ExtendedSTElement *style, ExtendedStylHandle sh, ExtendedTEHandle te)
{
    if (!style || !sh)
        return -1;
    const ExtendedSTElement *tab = ExtendedStyleEntries(sh);
    for (int16_t i = 0; tab && i < (*sh)->nStyles; i++)
        if (SameStyle(tab[i], *style))
            return i;
    // Worked on as a copy, since the style passed in may lie in the very table that ReserveStyles
    // can move.
    ExtendedSTElement e = *style;
    e.useCount = 0;
    Measure(&e, te);
    if (!ReserveStyles(sh, (*sh)->nStyles + 1))
        return -1;
    int16_t index = (*sh)->nStyles++;
    ExtendedStyleEntries(sh)[index] = e;
    return index;
}

void ExtendedTEGetStyle(int32_t offset, ExtendedTextStyle *style, int16_t *lineHeight, int16_t *ascent,
                        ExtendedTEHandle te)
{
    if (!te)
        return;
    const ExtendedSTElement *e = (*te)->hStyle ? ExtendedLocStyle(offset, (*te)->hStyle) : nullptr;
    // An offset without a run, or a record without styles, falls through to the record's default
    // style and metrics. Each output pointer may be null.
    if (e && offset <= (*te)->length) {
        if (style)
            ExtendedTEStyleToTextStyle(e, style);
        if (lineHeight)
            *lineHeight = (int16_t)e->lineHeight;
        if (ascent)
            *ascent = (int16_t)e->ascent;
        return;
    }
    if (style)
        *style = (*te)->defaultStyle;
    if (lineHeight)
        *lineHeight = (int16_t)(*te)->lineHeight;
    if (ascent)
        *ascent = (int16_t)(*te)->fontAscent;
}

void ExtendedTEGetStyleFromStyleHandle(int32_t offset, ExtendedTextStyle *style, int16_t *lineHeight,
                                       int16_t *ascent, ExtendedStylHandle sh)
{
    const ExtendedSTElement *e = ExtendedLocStyle(offset, sh);
    // There is no record to take defaults from, so the outputs keep what the caller put in them.
    if (!e)
        return;
    if (style)
        ExtendedTEStyleToTextStyle(e, style);
    if (lineHeight)
        *lineHeight = (int16_t)e->lineHeight;
    if (ascent)
        *ascent = (int16_t)e->ascent;
}

// Returns 1 with the stored null style, or 0 with the built-in defaults. Either way the entry is
// completely overwritten, and its use count is zero.
int32_t ExtendedGetStyleNull(ExtendedStylHandle sh, ExtendedSTElement *entry)
{
    if (!entry)
        return 0;
    Handle ns = sh ? (*sh)->nullStyle : nullptr;
    Handle scrap = ns ? ((ExtendedNullStRec *)*ns)->nullScrap : nullptr;
    if (scrap && ((ExtendedStScrpRec *)*scrap)->scrpNStyles == 1) {
        const ExtendedScrpStElement &el = ((ExtendedStScrpRec *)*scrap)->scrpStyleTab[0];
        *entry = {};
        entry->lineHeight = el.height;
        entry->ascent = el.ascent;
        entry->font = el.font;
        entry->face = el.face;
        entry->size = el.size;
        entry->lineSpacing = el.lineSpacing;
        entry->color = el.color;
        return 1;
    }
    *entry = {};
    ExtendedTextStyleToTEStyle(&kNullDefaults, entry);
    return 0;
}

Boolean ExtendedTESetStyleRange(int16_t mode, const ExtendedTextStyle *style, int32_t start, int32_t end,
                                ExtendedStylHandle sh, ExtendedTEHandle te, int32_t)
{
    if (!sh || !style || !te)
        return false;
    if (start > end) {
        int32_t t = start;
        start = end;
        end = t;
    }
    int32_t length = (*te)->length;
    if (start < 0)
        start = 0;
    if (end > length)
        end = length;
    // An empty range changes the null style and no run, so the result is false and
    // ExtendedTESetStyle does no layout. Only an empty text, with one run and the sentinel at 1,
    // goes on to restyle its run as well.
    if (start == end) {
        ExtendedSTElement null;
        ExtendedGetStyleNull(sh, &null);
        ChangeStyle(&null, mode, style);
        StoreNullStyle(sh, null);
        if (!((*sh)->nRuns == 1 && (*sh)->runs[1].start == 1))
            return false;
        start = 0;
    }
    // Room first: up to two split runs and one new style per run touched.
    int32_t firstRun = Extended_NumRun(start, sh);
    // The end is exclusive, so the last run touched is the one holding the byte before it.
    int32_t lastRun = end > start ? Extended_NumRun(end - 1, sh) : firstRun;
    if (firstRun < 0 || lastRun < 0)
        return false;
    if (!ReserveRuns(sh, (*sh)->nRuns + 2) || !ReserveStyles(sh, (*sh)->nStyles + (lastRun - firstRun + 1)))
        return false;
    // Splitting with the same style changes nothing visible, but it puts a run border at the
    // start, so the loop can restyle whole runs. The same is done at the end, unless the range
    // reaches the end of the text.
    if ((*sh)->runs[firstRun].start != (uint32_t)start)
        firstRun = Extended_NewRun(start, (*sh)->runs[firstRun].styleIndex, sh);
    if (end < length) {
        int32_t r = Extended_NumRun(end, sh);
        if ((*sh)->runs[r].start != (uint32_t)end)
            Extended_NewRun(end, (*sh)->runs[r].styleIndex, sh);
    }
    int32_t i = firstRun;
    // The second condition lets the loop run once for an empty text, where no start lies below
    // end.
    for (; i < (*sh)->nRuns && ((*sh)->runs[i].start < (uint32_t)end || i == firstRun); i++) {
        // Changed on a copy because other runs outside the range may share this entry.
        ExtendedSTElement e = ExtendedStyleEntries(sh)[(*sh)->runs[i].styleIndex];
        if (!ChangeStyle(&e, mode, style))
            continue;
        int16_t index = ExtendedAddStyle(&e, sh, te);
        // The offset is the run's own start, so Extended_NewRun replaces the style and inserts
        // nothing.
        if (index >= 0)
            Extended_NewRun((int32_t)(*sh)->runs[i].start, index, sh);
    }
    Extended_CleanRun(sh, firstRun - 1, i + 1);
    return true;
}

void ExtendedTESetStyle(int16_t mode, const ExtendedTextStyle *style, Boolean redraw, ExtendedTEHandle te)
{
    if (!te || !style)
        return;
    ExtendedStylHandle sh = (*te)->hStyle;
    // A record without a style handle has one style for all its text: the change goes to
    // defaultStyle and is left set in the port, and the record's metrics are taken from it. The
    // line height is rounded, so a sum of 12.7 becomes 13.
    if (!sh) {
        ExtendedSTElement e = {};
        ExtendedTextStyleToTEStyle(&(*te)->defaultStyle, &e);
        ChangeStyle(&e, mode, style);
        ExtendedTextStyle changed;
        ExtendedTEStyleToTextStyle(&e, &changed);
        changed.size = (int16_t)e.size;
        (*te)->defaultStyle = changed;
        GrafPtr saved = qd.thePort;
        if ((*te)->port)
            _SetPort((*te)->port);
        const ExtendedTERec *r = *te;
        r->textFontProc(changed.font);
        r->textFaceProc(changed.face);
        r->textSizeProc(changed.size);
        r->foreColorProc(&changed.color);
        TeloFontInfo info = {};
        r->fontInfoProc(&info);
        _SetPort(saved);
        (*te)->fontAscent = info.ascent;
        (*te)->lineHeight = (int32_t)(int16_t)(info.ascent + info.descent + info.leading + 0.5f);
        return;
    }
    // Must be read before the change, since restyling alters the line heights and the redraw needs
    // the former height.
    float oldHeight = ExtendedTEGetHeight(0, (*te)->nLines, te);
    if (!ExtendedTESetStyleRange(mode, style, (*te)->selStart, (*te)->selEnd, sh, te, 0))
        return;
    int32_t from, to;
    ExtendedTERecalText((*te)->selStart, (*te)->selEnd, 0, te, &from, &to);
    // Drawn to the end of the text, because a changed line height shifts the lines below. Without
    // redraw the layout is still recalculated.
    if (redraw)
        ExtendedTEDoText(te, from, (*te)->length, oldHeight);
}

void ExtendedFixeStyleNull(ExtendedTEHandle te)
{
    if (!te || !(*te)->hStyle || (*te)->selStart != (*te)->selEnd)
        return;
    // The caret takes the style of the byte before it, so at the border between two runs the
    // earlier one counts. At the start of the text the first run is used.
    int32_t offset = (*te)->selStart > 0 ? (*te)->selStart - 1 : 0;
    const ExtendedSTElement *e = ExtendedLocStyle(offset, (*te)->hStyle);
    ExtendedTextStyle style = (*te)->defaultStyle;
    if (e)
        ExtendedTEStyleToTextStyle(e, &style);
    ExtendedTESetStyle(doAll, &style, false, te);
}

// On input, mode names the attributes asked about; on return, those that vary within the selection
// are cleared. The result is true if none was cleared, and style holds the values of the first
// run.
Boolean ExtendedTEContinuousStyle(int16_t *mode, ExtendedTextStyle *style, ExtendedTEHandle te)
{
    if (!te || !mode || !style)
        return false;
    ExtendedStylHandle sh = (*te)->hStyle;
    if (!sh) {
        *style = (*te)->defaultStyle;
        return true;
    }
    int16_t asked = *mode;
    int32_t a = (*te)->selStart, b = (*te)->selEnd;
    if (a == b) {
        ExtendedSTElement null;
        ExtendedGetStyleNull(sh, &null);
        ExtendedTEStyleToTextStyle(&null, style);
        return *mode == asked;
    }
    const ExtendedSTElement *first = ExtendedLocStyle(a, sh);
    if (!first)
        return false;
    ExtendedTEStyleToTextStyle(first, style);
    for (int32_t r = Extended_NumRun(a, sh); r >= 0 && r < (*sh)->nRuns && (*sh)->runs[r].start < (uint32_t)b; r++) {
        const ExtendedSTElement &e = ExtendedStyleEntries(sh)[(*sh)->runs[r].styleIndex];
        if (e.font != first->font)
            *mode &= ~doFont;
        if (e.size != first->size)
            *mode &= ~doSize;
        // The top bit of the face is ignored: 0x81 and 0x01 count as equal.
        if ((e.face & 0x7F) != (first->face & 0x7F))
            *mode &= ~doFace;
        if (!SameColor(e.color, first->color))
            *mode &= ~doColor;
    }
    return *mode == asked;
}

Boolean ExtendedTEGlobalStyle(Str255 fontName, uint8_t face, ExtendedTEHandle te, float size)
{
    if (!te || !fontName)
        return false;
    FMFontFamily family = FMGetFontFamilyFromName(fontName);
    if (!family)
        return false;
    // The name is both input and output: the caller's buffer receives the name under which the
    // family is known.
    GetFontName((int16_t)family, fontName);
    ExtendedTextStyle style = {(int16_t)family, face, (int16_t)size, {0, 0, 0}, 0};
    // doAll applies to the current selection and also sets the colour to black and the line
    // spacing to 0.
    ExtendedTESetStyle(doAll, &style, false, te);
    return true;
}

void ExtendedTEReplaceStyle(void) {}

void ExtendedTEStyleToTextStyle(const ExtendedSTElement *entry, ExtendedTextStyle *style)
{
    style->font = entry->font;
    style->face = entry->face;
    // The fraction is lost, so a size of 10.5 becomes 10 and does not survive a round trip through
    // a text style.
    style->size = (int16_t)entry->size;
    style->color = entry->color;
    style->lineSpacing = (int16_t)entry->lineSpacing;
}

// Leaves the use count and metrics untouched, so callers clear the entry first and
// ExtendedAddStyle measures it.
void ExtendedTextStyleToTEStyle(const ExtendedTextStyle *style, ExtendedSTElement *entry)
{
    entry->font = style->font;
    entry->face = style->face;
    entry->size = style->size;
    entry->color = style->color;
    entry->lineSpacing = style->lineSpacing;
}

} // extern "C"
