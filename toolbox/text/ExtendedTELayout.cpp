// Line breaking and measuring. A relayout builds the new line starts of the
// changed stretch in a scratch block and commits them only once the record
// (and the line metrics of a styled record) could take them, so a failure
// leaves the old table in place. Widths are measured per style run through
// the record's callbacks, in the record's port.
#include "ExtendedTELayout.h"

#include "ExtendedTEStyles.h"
#include "Memory.h"
#include "TextState.h"

#include <stddef.h>
#include <string.h>

namespace {

// Wraps a record's text into lines and answers questions about them. ExtendedTERecalText turns an
// edit into a range of old lines for Relayout, which asks BreakLine for one line end after another
// until a new end meets an old, shifted start; the tail from there is reused. The shared state is
// lineStarts, whose entry nLines holds the text length, and the parallel lineMetrics of a styled
// record. When a relayout begins, the text and length must already hold the edit while lineStarts
// still describes the old text. The height, justification and line queries read these tables as
// the last relayout left them.
const OSType kTagLine = TELO_FOURCC('l', 'i', 'g', 'n');
const OSType kTagScratch = TELO_FOURCC('x', 't', 'b', 'h');
const int32_t kNoLineSpacing = -999;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// One entry more than there are lines: the last one holds the text length, so lineStarts[line + 1]
// closes the last line as well.
Size RecordBytes(int32_t nLines) { return (Size)(offsetof(ExtendedTERec, lineStarts) + (size_t)(nLines + 1) * sizeof(int32_t)); }

const char *Text(ExtendedTEHandle te) { return (*te)->hText ? *(*te)->hText : ""; }

// The last line of the current table starting at or before an offset.
int32_t OldLineAt(ExtendedTEHandle te, int32_t offset)
{
    // Keeps lineStarts[low] at or before the offset and high past the answer. With no line or a
    // single one the loop never runs and the answer is 0, so a caller has to handle an empty table
    // itself.
    int32_t low = 0, high = (*te)->nLines;
    while (high > low + 1) {
        int32_t mid = (low + high) / 2;
        if ((*te)->lineStarts[mid] <= offset)
            low = mid;
        else
            high = mid;
    }
    return low;
}

// Entries the line-metric table holds.
int32_t MetricCount(ExtendedStylHandle sh)
{
    return (int32_t)(GetTailleHandle((*sh)->lineMetrics) / (Size)sizeof(ExtendedLineMetric));
}

bool IsUTF8(ExtendedTEHandle te) { return (*te)->mode == kExtendedTEModeUTF8; }

int32_t NextChar(ExtendedTEHandle te, int32_t offset)
{
    const char *text = Text(te);
    int32_t length = (*te)->length;
    // Steps over one byte at least, then over UTF-8 continuation bytes (10xxxxxx). For "é" stored
    // as C3 A9 at offset 0, offset 1 holds A9 and is skipped, which gives 2.
    offset++;
    if (IsUTF8(te))
        while (offset < length && ((uint8_t)text[offset] & 0xC0) == 0x80)
            offset++;
    return offset;
}

// Moves back to the start of the character holding an offset.
int32_t CharStart(ExtendedTEHandle te, int32_t offset, int32_t floor)
{
    if (!IsUTF8(te))
        return offset;
    const char *text = Text(te);
    // An offset equal to the length is returned as it is, because there is no byte there to test.
    while (offset > floor && offset < (*te)->length && ((uint8_t)text[offset] & 0xC0) == 0x80)
        offset--;
    return offset;
}

// A measured range clipped to the text; false when nothing is left.
bool ClipRange(ExtendedTEHandle te, int32_t *start, int32_t count, int32_t *end)
{
    // The null check here lets both measuring functions return 0 before they touch the record.
    if (!te)
        return false;
    if (*start < 0)
        *start = 0;
    *end = *start + count > (*te)->length ? (*te)->length : *start + count;
    return *end > *start;
}

// The port made current for measuring, with its text state saved.
struct MeasureScope {
    GrafPtr saved;
    ExtendedTextState state;
    ExtendedTEHandle te;
    bool saveState;
    MeasureScope(ExtendedTEHandle record, bool save) : saved(qd.thePort), state(), te(record), saveState(save)
    {
        // The port is switched before the text state is read, so the state saved is that of the
        // record's port. A record without a port is measured in the current one.
        if ((*te)->port && (*te)->port != saved)
            _SetPort((*te)->port);
        if (saveState)
            ExtendedGetTextState(&state);
    }
    ~MeasureScope()
    {
        // Undone in reverse order: the text state goes back while the record's port is still
        // current, then the caller's port returns. Swapped, the state would be written into the
        // wrong port.
        if (saveState)
            ExtendedSetTextState(&state, te);
        if (qd.thePort != saved)
            _SetPort(saved);
    }
};

float SizeOf(ExtendedStylHandle sh, float size)
{
    // A size of 0 stands for the default, and the zoom applies after that replacement: with a
    // default of 12 and a zoom of 2, size 0 gives 24.
    if (size == 0)
        size = (float)kTeloDefaultTextSize;
    return sh ? size * (*sh)->zoom : size;
}

// Metrics of one line of a styled record from the runs it overlaps.
void LineMetricFor(ExtendedTEHandle te, int32_t start, int32_t end, ExtendedLineMetric *m)
{
    ExtendedStylHandle sh = (*te)->hStyle;
    // The three maxima are taken independently, so the height may come from one run and the ascent
    // from another. The spacing starts far below zero so that a negative spacing can still win the
    // comparison.
    float height = 0, ascent = 0, spacing = kNoLineSpacing;
    const ExtendedSTElement *styles = ExtendedStyleEntries(sh);
    int32_t run = Extended_NumRun(start, sh);
    if (run < 0)
        run = (*sh)->nRuns - 1;
    for (; run >= 0 && run < (*sh)->nRuns && styles; run++) {
        const ExtendedStyleRun &r = (*sh)->runs[run];
        // The run holding the line's start counts even when it begins at or after the end, so an
        // empty line still takes its height from a style.
        if ((int32_t)r.start >= end && run != Extended_NumRun(start, sh))
            break;
        const ExtendedSTElement &e = styles[r.styleIndex];
        if (e.lineHeight > height)
            height = e.lineHeight;
        if (e.ascent > ascent)
            ascent = e.ascent;
        if (e.lineSpacing > spacing)
            spacing = e.lineSpacing;
    }
    // The extra leading goes into the height alone. The stored values are unzoomed;
    // ExtendedTELineHeight applies the zoom.
    m->height = (int16_t)(height + (*te)->extraLeading);
    m->ascent = (int16_t)ascent;
    m->lineSpacing = (int16_t)spacing;
}

// Refreshes the metrics of lines first to last - 1 from the line starts, so it may run only after
// Relayout has committed the new table and made room for nLines + 1 metrics.
void RecomputeMetrics(ExtendedTEHandle te, int32_t first, int32_t last)
{
    ExtendedStylHandle sh = (*te)->hStyle;
    for (int32_t line = first; line < last && line < (*te)->nLines; line++) {
        ExtendedLineMetric *m = ExtendedLineMetrics(sh);
        // A negative height marks a line whose height was set from outside; recomputing it would
        // lose that setting.
        if (m[line].height < 0)
            continue; // fixed by the owner
        ExtendedLineMetric fresh;
        LineMetricFor(te, (*te)->lineStarts[line], (*te)->lineStarts[line + 1], &fresh);
        ExtendedLineMetrics(sh)[line] = fresh;
    }
    int32_t n = (*te)->nLines;
    ExtendedLineMetric *m = ExtendedLineMetrics(sh);
    // The entry after the last line serves the empty line that follows a final line end, and takes
    // over the metrics of the line above it.
    if (n > 0)
        m[n] = m[n - 1];
}

// The end of the line that starts at `start`.
int32_t BreakLine(ExtendedTEHandle te, int32_t line, int32_t start)
{
    // Finds the hard end first, returns it if the whole stretch fits, and otherwise searches for
    // the longest fitting prefix and backs up to a break. With "hello wonderful" and 8 characters
    // fitting, the search back stops at the blank at 5 and returns 6, where the next line starts.
    const int32_t length = (*te)->length;
    int32_t hard = length;
    {
        const char *text = Text(te);
        for (int32_t i = start; i < length; i++)
            if (IsLineEnd(text[i])) {
                hard = i + 1;
                // Two different line-end characters in a row count as one ending, two equal ones
                // as two. In "ab\r\ncd" the line from 0 ends at 4; in "ab\r\rcd" it ends at 3 and
                // an empty line follows.
                if (hard < length && IsLineEnd(text[hard]) && text[hard] != text[i])
                    hard++;
                break;
            }
    }
    int32_t limit = (*te)->destRect.right - (*te)->destRect.left;
    if (limit > kExtendedTENoWidth)
        limit = kExtendedTENoWidth;
    if (limit < 0)
        limit = 0;
    const int32_t count = hard - start;
    // The rough estimate comes first, as it can settle short lines without measuring the text. The
    // comparison is strict, so a line exactly as wide as the limit is wrapped. The measuring calls
    // pass false because Relayout already holds the saved text state.
    if ((*te)->noWrap || ExtendedTailleMaxTexte(te, line, start, count, false) < limit ||
        ExtendedTailleTexte(te, line, start, count, false) < limit)
        return hard;
    // The callback can refuse to have this stretch broken; the line then runs on to its hard end,
    // however wide it is.
    if ((*te)->lineBreakProc && !(*te)->lineBreakProc(te, start, count))
        return hard;
    // The longest prefix that fits: widths grow with the prefix.
    int32_t fits = start, over = hard;
    // The prefix up to fits is within the limit (or empty) and the one up to over is taken as too
    // long. With 20 characters of width 6 and a limit of 50, mid goes 10, 5, 7, 8, 9 and leaves
    // fits at 8, since 48 is below 50 and 54 is not.
    while (over - fits > 1) {
        int32_t mid = CharStart(te, fits + (over - fits) / 2, fits + 1);
        if (mid <= fits)
            mid = NextChar(te, fits);
        if (mid >= over)
            break;
        if (ExtendedTailleTexte(te, line, start, mid - start, false) < limit)
            fits = mid;
        else
            over = mid;
    }
    // The last break opportunity the fitting prefix reaches: the blank or
    // hyphen there stays at the end of this line.
    for (int32_t k = fits; k >= start; k--)
        if (k < hard && !ExtendedIsWordChar(te, k) && CharStart(te, k, start) == k)
            return NextChar(te, k);
    // A word longer than the line.
    if ((*te)->noCharBreak || limit >= kExtendedTENoWidth) {
        // Where words may not be split, the line runs past the limit up to the next character that
        // is not part of a word, and that character opens the next line.
        for (int32_t k = NextChar(te, start); k < hard; k = NextChar(te, k))
            if (!ExtendedIsWordChar(te, k))
                return k;
        return hard;
    }
    // Takes one character even if none fits, so a very narrow destination still moves the layout
    // forward.
    return fits > start ? fits : NextChar(te, start);
}

void NotifyLineCount(ExtendedTEHandle te, int32_t line, int32_t count)
{
    if (!(*te)->lineCountProc || count == 0)
        return;
    if (count > 0)
        for (int32_t i = 0; i < count; i++)
            (*te)->lineCountProc(te, line + i, 1);
    else
        (*te)->lineCountProc(te, line, count);
}

// Records the memory error and returns the -1 that ExtendedTERecalText tests for before it
// computes a redraw range.
int32_t Failed()
{
    TeloSetMemCodeErreur(memFullErr);
    return -1;
}

// -1 when the tables could not grow (nothing changed), else whether the
// number of lines changed.
int32_t Relayout(ExtendedTEHandle te, int32_t first, int32_t last, int32_t delta, bool everything)
{
    const int32_t length = (*te)->length;
    // A full rebuild treats the old table as empty: no old start can be matched, and the lines of
    // the result all count as added.
    int32_t n = everything ? 0 : (*te)->nLines;
    const int32_t requested = first;
    // Goes back one line when a single line is given, because a shortened word at its start may
    // now fit on the line before.
    if (first == last && first != 0)
        first--;
    if (first > n - 1)
        first = n > 0 ? n - 1 : 0;
    if (first < 0)
        first = 0;
    if (last > n)
        last = n;
    if (last < first)
        last = first;
    // Old starts from `last` on, moved by the edit.
    auto moved = [&](int32_t j) { return j >= n ? length : (*te)->lineStarts[j] + delta; };
    // The start of the first rebuilt line lies at or before the edit, so it is used without the
    // delta.
    const int32_t startPos = n > 0 ? (*te)->lineStarts[first] : 0;
    int32_t pos = startPos;
    // No old boundary before this line may end the rebuild. Otherwise the loop could stop at a
    // match ahead of the changed text and keep lines that are out of date.
    int32_t resumeMin = last > requested + 1 ? last : requested + 1;
    if (resumeMin > n)
        resumeMin = n;
    int32_t cap = 64, count = 0;
    int32_t *ends = (int32_t *)NewPtrMem((Size)(cap * sizeof(int32_t)), kTagScratch);
    if (!ends)
        return Failed();
    int32_t j = resumeMin;
    bool matched = false;
    {
        // One saved text state covers the whole loop, which may measure many prefixes for each
        // line.
        MeasureScope scope(te, true);
        while (pos < length) {
            int32_t end = BreakLine(te, first + count, pos);
            // Forces progress by one byte, so the loop ends whatever line end comes back.
            if (end <= pos)
                end = pos + 1;
            if (count == cap) {
                // On failure the old block is still owned here and has to be released; ends is
                // replaced only after the error check.
                int32_t *grown = (int32_t *)ReallocPtrMem((Ptr)ends, (Size)(2 * cap * sizeof(int32_t)), kTagScratch);
                if (!grown || MemError() != noErr) {
                    DisposePtrMem((Ptr)ends);
                    return Failed();
                }
                ends = grown;
                cap *= 2;
            }
            ends[count++] = end;
            pos = end;
            while (j < n && moved(j) < pos)
                j++;
            if (j < n && moved(j) == pos) {
                matched = true;
                break;
            }
        }
    }
    // The rebuild reached the end of the text, so no old line is kept.
    if (!matched)
        j = n;
    // Lines before the rebuilt stretch, the rebuilt ones, and the kept tail.
    const int32_t total = first + count + (n - j);
    ExtendedStylHandle sh = (*te)->hStyle;
    // Make room before anything changes.
    if (sh && (*sh)->lineMetrics) {
        Handle metrics = (*sh)->lineMetrics;
        Size need = (Size)((size_t)(total + 1) * sizeof(ExtendedLineMetric));
        Size had = GetTailleHandle(metrics);
        // Only growth is done here. If the record itself then cannot grow, the metrics block stays
        // larger than needed, but its existing entries are unchanged.
        if (had < need) {
            RetailleHandle(metrics, need);
            if (MemError() != noErr || GetTailleHandle(metrics) < need) {
                DisposePtrMem((Ptr)ends);
                return Failed();
            }
            memset(*metrics + had, 0, (size_t)(need - had)); // new lines are not fixed ones
        }
    }
    if (GetTailleHandle((Handle)te) < RecordBytes(total)) {
        RetailleHandle((Handle)te, RecordBytes(total));
        if (MemError() != noErr || GetTailleHandle((Handle)te) < RecordBytes(total)) {
            DisposePtrMem((Ptr)ends);
            return Failed();
        }
    }
    // Fetched after the resizing above, which can move the block. For the same reason r must not
    // be used after the shrink further down.
    ExtendedTERec *r = *te;
    const int32_t oldTotal = everything ? 0 : n;
    // The unchanged tail, moved by the edit.
    int32_t tail = n - j;
    if (!everything) {
        // The extra element moves the closing entry along with the tail. The tail has to move
        // before the new ends are written, as they may land on top of its old place; memmove copes
        // with the overlap.
        memmove(&r->lineStarts[first + count], &r->lineStarts[j], (size_t)(tail + 1) * sizeof(int32_t));
        for (int32_t i = first + count; i <= total; i++)
            r->lineStarts[i] += delta;
        // The metrics travel with their lines, so a fixed height stays on its line when lines
        // above are added or removed. If the tail keeps its index there is nothing to move.
        if (sh && (*sh)->lineMetrics && first + count != j) {
            ExtendedLineMetric *m = ExtendedLineMetrics(sh);
            memmove(&m[first + count], &m[j], (size_t)(tail + 1) * sizeof *m);
        }
    }
    r->lineStarts[first] = startPos;
    for (int32_t i = 0; i < count; i++)
        r->lineStarts[first + 1 + i] = ends[i];
    DisposePtrMem((Ptr)ends);
    r->nLines = total;
    r->lineStarts[total] = length;
    if (GetTailleHandle((Handle)te) > RecordBytes(total)) {
        RetailleHandle((Handle)te, RecordBytes(total));
        TeloClearMemCodeErreur(); // a block that could not shrink is only larger
    }
    const int32_t added = total - oldTotal;
    // The added slots may still hold metrics of lines that have moved on. A negative height left
    // there would be taken for a fixed one and skipped by RecomputeMetrics.
    if (sh && (*sh)->lineMetrics && added > 0 && !everything)
        memset(&ExtendedLineMetrics(sh)[first + count - added], 0, (size_t)added * sizeof(ExtendedLineMetric));
    // The callback runs after the table is committed, so it can read the new line starts. Added
    // lines are reported as the last ones of the rebuilt stretch.
    if (added > 0)
        NotifyLineCount(te, first + count - added, added);
    else if (added < 0)
        NotifyLineCount(te, first + count, added);
    if (sh && (*sh)->lineMetrics) {
        MeasureScope scope(te, false);
        // With an unchanged line count only the rebuilt lines are refreshed; otherwise the refresh
        // runs to the end of the table.
        RecomputeMetrics(te, first, added != 0 || everything ? total : first + count);
    }
    return added != 0 ? 1 : 0;
}

// The text ends with a line end, so an empty line follows it.
bool EndsWithCR(ExtendedTEHandle te)
{
    int32_t length = (*te)->length;
    return length > 0 && IsLineEnd(Text(te)[length - 1]);
}

} // namespace

extern "C" {

// A yes from either callback is enough. With neither installed no character belongs to a word, so
// BreakLine may break after whichever character it reaches.
Boolean ExtendedIsWordChar(ExtendedTEHandle te, int32_t offset)
{
    const ExtendedTERec *r = *te;
    if (r->wordBreakProc && r->wordBreakProc(te, offset))
        return true;
    return r->inEscapeProc && r->inEscapeProc(te, offset);
}

void ExtendedApplyRunStyle(ExtendedTEHandle te, ExtendedStylHandle sh, int32_t runIndex)
{
    const ExtendedSTElement *e = nullptr;
    // An index outside the run table, or a run whose style index is outside the style table,
    // leaves e null and so selects the default style.
    if (sh && runIndex >= 0 && runIndex < (*sh)->nRuns) {
        int16_t index = (*sh)->runs[runIndex].styleIndex;
        if (index >= 0 && index < (*sh)->nStyles)
            e = ExtendedStyleEntries(sh) + index;
    }
    int16_t font;
    uint8_t face;
    float size;
    if (e) {
        font = e->font;
        face = e->face;
        size = SizeOf(sh, e->size);
    } else {
        const ExtendedTextStyle &d = (*te)->defaultStyle;
        font = d.font;
        face = d.face;
        size = SizeOf(sh, d.size);
    }
    if (te) {
        const ExtendedTERec *r = *te;
        // Changes the text state of the current port and does not restore it; the measuring code
        // here calls it inside a MeasureScope.
        r->textFontProc(font);
        r->textFaceProc(face);
        r->textSizeProc(size);
    } else {
        TextFont(font);
        TextFace(face);
        TextSize(size);
    }
}

int32_t ExtendedTailleTexte(ExtendedTEHandle te, int32_t line, int32_t start, int32_t count, Boolean saveState)
{
    int32_t end;
    if (!ClipRange(te, &start, count, &end))
        return 0;
    MeasureScope scope(te, saveState);
    // The callback's offset is part of the width, so indented or shifted lines reach the limit
    // sooner.
    int32_t width = (*te)->widthOffsetProc ? (*te)->widthOffsetProc(te, line, start) : 0;
    ExtendedStylHandle sh = (*te)->hStyle;
    int32_t run = sh ? Extended_NumRun(start, sh) : -1;
    for (int32_t a = start; a < end;) {
        int32_t b = end;
        // Cuts the range where the next run begins, so that a piece has one style. A range of 0 to
        // 12 with runs at 0 and 8 is measured as 0 to 8 and 8 to 12. Without a run the range is
        // one piece in the default style.
        if (run >= 0 && run + 1 < (*sh)->nRuns && (int32_t)(*sh)->runs[run + 1].start < end)
            b = (int32_t)(*sh)->runs[run + 1].start;
        const char *text = Text(te);
        int32_t pieceEnd = b;
        // Line ends at the end of a piece add no width, and a piece made only of them is not
        // measured.
        while (pieceEnd > a && IsLineEnd(text[pieceEnd - 1]))
            pieceEnd--;
        if (pieceEnd > a) {
            ExtendedApplyRunStyle(te, sh, run);
            width += (int32_t)(*te)->textWidthProc(te, line, Text(te), a, pieceEnd - a);
        }
        a = b;
        if (run >= 0)
            run++;
    }
    return width;
}

// Estimates a width from byte counts without measuring the text: the widest character per byte for
// a plain record, the zoomed font size per byte for a styled one. Ten bytes at size 12 and zoom 1
// give 120.
float ExtendedTailleMaxTexte(ExtendedTEHandle te, int32_t line, int32_t start, int32_t count, Boolean saveState)
{
    int32_t end;
    if (!ClipRange(te, &start, count, &end))
        return 0;
    MeasureScope scope(te, saveState);
    float width = (*te)->widthOffsetProc ? (float)(*te)->widthOffsetProc(te, line, start) : 0;
    ExtendedStylHandle sh = (*te)->hStyle;
    if (!sh) {
        ExtendedApplyRunStyle(te, nullptr, -1);
        TeloFontInfo info = {};
        (*te)->fontInfoProc(&info);
        return width + (float)(end - start) * info.widMax;
    }
    const ExtendedSTElement *styles = ExtendedStyleEntries(sh);
    // A style table memory could not hold: no style sizes to read.
    if (!styles)
        return width;
    for (int32_t run = Extended_NumRun(start, sh); run >= 0 && run < (*sh)->nRuns; run++) {
        // Reads one run past the current one, so the run table must hold a closing entry after its
        // last run.
        int32_t a = (int32_t)(*sh)->runs[run].start, b = (int32_t)(*sh)->runs[run + 1].start;
        if (a < start)
            a = start;
        if (b > end)
            b = end;
        if (a >= end)
            break;
        width += (float)(b - a) * SizeOf(sh, styles[(*sh)->runs[run].styleIndex].size);
    }
    return width;
}

// True only if the number of lines changed. A failed relayout also gives false, so the memory
// error has to be checked separately. The delta is the shift of the text behind the edit, in
// bytes.
Boolean ExtendedTEReformate(int32_t firstLine, int32_t lastLine, int32_t delta, ExtendedTEHandle te)
{
    if (!te)
        return false;
    return Relayout(te, firstLine, lastLine, delta, false) > 0;
}

void ExtendedTECalText(ExtendedTEHandle te)
{
    int32_t from, to;
    // A negative start asks for a full rebuild; the redraw range is not wanted here.
    ExtendedTERecalText(-1, -1, -1, te, &from, &to);
}

void ExtendedTERecalText(int32_t changeStart, int32_t changeEnd, int32_t delta, ExtendedTEHandle te,
                         int32_t *redrawFrom, int32_t *redrawTo)
{
    int32_t from = 0, to = 0;
    if (redrawFrom)
        *redrawFrom = 0;
    if (redrawTo)
        *redrawTo = 0;
    if (!te)
        return;
    const int32_t length = (*te)->length;
    // Empty text has no lines, only the closing entry 0, and the redraw range stays 0 to 0.
    if (!(*te)->hText || length <= 0) {
        (*te)->nLines = 0;
        (*te)->lineStarts[0] = 0;
        if (GetTailleHandle((Handle)te) > RecordBytes(0)) {
            RetailleHandle((Handle)te, RecordBytes(0));
            TeloClearMemCodeErreur();
        }
    } else if (changeStart < 0) {
        if (Relayout(te, 0, 0, length, true) < 0)
            return;
        from = 0;
        to = length - 1;
    } else {
        const char *text = Text(te);
        if (changeStart > length)
            changeStart = length;
        // The old table can be searched with the new offset because text before the change has not
        // moved.
        const int32_t lineA = OldLineAt(te, changeStart);
        int32_t first = lineA;
        while (first > 0 && !IsLineEnd(text[(*te)->lineStarts[first] - 1]))
            first--;
        // The end of the paragraph, or of the one holding changeEnd when a
        // restyle reaches further.
        int32_t end = delta > 0 ? changeStart + delta : changeStart;
        // A pure restyle has a delta of 0, so only changeEnd tells how far it reaches.
        if (end < changeEnd)
            end = changeEnd > length ? length : changeEnd;
        while (end < length && !IsLineEnd(text[end]))
            end++;
        if (end < length) {
            end++;
            if (end < length && text[end] == '\n' && text[end - 1] == '\r')
                end++;
        }
        if (end < changeEnd)
            end = changeEnd;
        // Subtracting the delta turns a new offset into an old one. With length 50 and delta 5,
        // the old length is 45 and a paragraph end at 30 is looked up as 25.
        const int32_t oldLength = length - delta;
        const int32_t oldLines = (*te)->nLines;
        int32_t last = end - delta >= oldLength ? oldLines : OldLineAt(te, end - delta);
        if (last < 0)
            last = oldLines;
        // Taken before Relayout overwrites the table; the start is compared with the new one
        // afterwards to see whether the line moved.
        const int32_t oldStartA = lineA < oldLines ? (*te)->lineStarts[lineA] : oldLength;
        const int32_t oldEndA = lineA < oldLines ? (*te)->lineStarts[lineA + 1] : oldLength;
        if (Relayout(te, first, last, delta, false) < 0)
            return; // the old lines stay; the caller sees MemError
        // A changed line count moves what lies below, so the redraw runs to the end of the text.
        // With the same count it stops at the end of the paragraph, or, when the length is
        // unchanged too, at the old end of the changed line.
        if ((*te)->nLines != oldLines)
            to = length - 1;
        else if (delta != 0)
            to = end - 1;
        else
            to = oldEndA - 1;
        const int32_t newStartA = lineA < (*te)->nLines ? (*te)->lineStarts[lineA] : length;
        const int32_t firstStart = first < (*te)->nLines ? (*te)->lineStarts[first] : length;
        // If the changed line starts elsewhere, text has moved between lines and the redraw begins
        // at the paragraph. Justified lines shift as a whole and need their full width; only a
        // left-aligned first line can begin at the change itself.
        if (newStartA != oldStartA)
            from = firstStart;
        else if ((*te)->just != teJustLeft)
            from = newStartA;
        else if (lineA == first)
            from = changeStart;
        else
            from = firstStart;
        // Deleting the last character of "abcdef" gives from 5 and to 4; the swap returns 4 to 5.
        if (from > to) {
            int32_t t = from;
            from = to;
            to = t;
        }
        if (from < 0)
            from = 0;
        (*te)->lineStarts[(*te)->nLines] = length;
    }
    if (redrawFrom)
        *redrawFrom = from;
    if (redrawTo)
        *redrawTo = to;
}

float ExtendedTELineHeight(ExtendedTEHandle te, int32_t line)
{
    ExtendedStylHandle sh = (*te)->hStyle;
    if (!sh)
        return (float)(*te)->lineHeight;
    const ExtendedLineMetric *m = ExtendedLineMetrics(sh);
    // The index nLines is allowed, because the table keeps an entry for the empty line after the
    // text.
    if (!m || line < 0 || line > (*te)->nLines || line >= MetricCount(sh))
        return 0;
    float h = m[line].height < 0 ? (float)-m[line].height : (float)m[line].height;
    // The spacing is a percentage of the height: 20 with a spacing of 50 at zoom 1 gives 30.
    return h * (*sh)->zoom + h * (float)m[line].lineSpacing * 0.01f;
}

float ExtendedTEGetHeight(int32_t lineA, int32_t lineB, ExtendedTEHandle te)
{
    if (!te)
        return 0;
    int32_t n = (*te)->nLines;
    int32_t a = lineA < lineB ? lineA : lineB, b = lineA < lineB ? lineB : lineA;
    a = a < 0 ? 0 : a > n ? n : a;
    b = b < 0 ? 0 : b > n ? n : b;
    ExtendedStylHandle sh = (*te)->hStyle;
    if (!sh) {
        int32_t last = b;
        // In a plain record the line after the last one counts only if the text ends with a line
        // end. Three lines of 12, asked for 0 to 3, give 36, or 48 with a final line end.
        if (last == n && !EndsWithCR(te))
            last--;
        return last < a ? 0 : (float)(last - a + 1) * (float)(*te)->lineHeight;
    }
    if (n == 0) {
        const ExtendedSTElement *e = ExtendedStyleEntries(sh);
        return e && (*sh)->nStyles ? e[0].lineHeight : 0;
    }
    float height = 0;
    for (int32_t line = a; line <= b; line++)
        height += ExtendedTELineHeight(te, line);
    return height;
}

float ExtendedTEGetExactHeight(int32_t lineA, int32_t lineB, ExtendedTEHandle te)
{
    float height = ExtendedTEGetHeight(lineA, lineB, te);
    if (te && (*te)->hStyle && ExtendedLineMetrics((*te)->hStyle)) {
        int32_t later = lineA > lineB ? lineA : lineB;
        int32_t n = (*te)->nLines;
        // Clamped like the range above, so the line looked up is one that the total includes.
        later = later < 0 ? 0 : later > n ? n : later;
        if (later < MetricCount((*te)->hStyle))
            height += ExtendedLineMetrics((*te)->hStyle)[later].height;
    }
    return height;
}

int32_t ExtendedTEJustOffset(ExtendedTEHandle te, int32_t line)
{
    const int16_t just = (*te)->just;
    if (just == teJustLeft || just == teForceLeft || line < 0 || line >= (*te)->nLines)
        return 0;
    const int32_t dw = (*te)->destRect.right - (*te)->destRect.left;
    int32_t start = (*te)->lineStarts[line], end = (*te)->lineStarts[line + 1];
    // A plain record is measured in one go in its default style; a styled one is measured run by
    // run below.
    if (!(*te)->hStyle) {
        int32_t length, offset;
        Extended_calc_param_ligne(te, line, &length, &offset);
        return offset;
    }
    const char *text = Text(te);
    while (end > start && IsLineEnd(text[end - 1]))
        end--;
    int32_t w = ExtendedTailleTexte(te, line, start, end - start, true);
    // A line wider than the destination starts at its left edge instead of getting a negative
    // offset.
    if (w > dw)
        return 0;
    if (just == teJustRight)
        return dw - w;
    return (dw - w) / 2; // w <= dw: rounds down
}

// Gives a line's length in bytes, line end included, and its offset measured in the default style.
// An invalid line gives 0 for both, and either result pointer may be null.
void Extended_calc_param_ligne(ExtendedTEHandle te, int32_t line, int32_t *length, int32_t *justOffset)
{
    int32_t len = 0, offset = 0;
    if (te && line >= 0 && line < (*te)->nLines) {
        int32_t start = (*te)->lineStarts[line];
        len = (*te)->lineStarts[line + 1] - start;
        const int16_t just = (*te)->just;
        if (just != teJustLeft && just != teForceLeft) {
            MeasureScope scope(te, true);
            ExtendedApplyRunStyle(te, nullptr, -1);
            int32_t w = (int32_t)(*te)->textWidthProc(te, line, Text(te), start, len);
            int32_t dw = (*te)->destRect.right - (*te)->destRect.left;
            offset = just == teJustRight ? dw - w : (dw - w) / 2;
        }
    }
    if (length)
        *length = len;
    if (justOffset)
        *justOffset = offset;
}

int32_t ExtendedNumLigne(int32_t offset, ExtendedTEHandle te)
{
    if (!te || (*te)->length == 0 || (*te)->nLines == 0)
        return 0;
    const int32_t n = (*te)->nLines;
    // After a final line end the caret is on the empty line n, which has no start of its own.
    // "ab\r" has one line, and offset 3 gives 1; in "ab" offset 2 gives 0.
    if (offset >= (*te)->length)
        return EndsWithCR(te) ? n : n - 1;
    return ExtendedGetNumLigneTexte(te, offset);
}

// An offset on a boundary belongs to the line that starts there, and the result stays a real line:
// past the end it is n - 1, even after a final line end.
int32_t ExtendedGetNumLigneTexte(ExtendedTEHandle te, int32_t offset)
{
    if (!te)
        return 0;
    const int32_t n = (*te)->nLines;
    if (n == 0)
        return 0;
    if (offset >= (*te)->length)
        return n - 1;
    int32_t low = 0, high = n;
    while (high > low + 1) {
        int32_t mid = (low + high) / 2;
        if ((*te)->lineStarts[mid] <= offset)
            low = mid;
        else
            high = mid;
    }
    return low;
}

// An offset on a boundary belongs to the line that ends there. With starts 0, 10, 20 and a length
// of 30, offset 10 gives 0 here, but 1 in ExtendedGetNumLigneTexte.
int32_t ExtendedTEGetNumLigneFromPos(int32_t offset, ExtendedTEHandle te)
{
    if (!te)
        return 0;
    const int32_t n = (*te)->nLines;
    int32_t length = (*te)->length;
    offset = offset < 0 ? 0 : offset > length ? length : offset;
    if (n < 2 || offset <= (*te)->lineStarts[1])
        return 0;
    int32_t low = 1, high = n - 1; // the first line i with offset <= lineStarts[i + 1]
    while (low < high) {
        int32_t mid = (low + high) / 2;
        if (offset <= (*te)->lineStarts[mid + 1])
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

// An invalid line gives 0, the same as the first line; ExtendedTEGetPosLigne tells the two apart
// with -1.
int32_t ExtendedGetPosDebutLigne(ExtendedTEHandle te, int32_t line)
{
    if (!te || line < 0 || line >= (*te)->nLines)
        return 0;
    return (*te)->lineStarts[line];
}

int32_t ExtendedTEGetPosLigne(int32_t line, ExtendedTEHandle te)
{
    if (!te || line < 0 || line >= (*te)->nLines)
        return -1;
    return (*te)->lineStarts[line];
}

Ptr ExtendedTEGetLigneData(int32_t line, ExtendedTEHandle te)
{
    if (!te || line < 0 || line >= (*te)->nLines)
        return nullptr;
    int32_t start = (*te)->lineStarts[line], length = (*te)->lineStarts[line + 1] - start;
    // The extra cleared byte ends the copy with a zero. The caller owns the block, which includes
    // the line's own line end.
    Ptr data = NewPtrMemClear(length + 1, kTagLine);
    if (!data)
        return nullptr;
    // The text pointer is read after the allocation, which may move the text block.
    memcpy(data, Text(te) + start, (size_t)length);
    return data;
}

} // extern "C"
