// Segments of a laid-out line, and the conversions between offsets and
// points built on them. Right-to-left stretches are stored in visual order;
// tab widths come from the record's stops or its tab interval.
#include "ExtendedTESegments.h"

#include "EncodedStrings.h"
#include "ExtendedTELayout.h"
#include "ExtendedTEStyles.h"
#include "Memory.h"
#include "TextState.h"
#include "UTFText.h"
#include "UnicodeCase.h"

#include <string.h>

namespace {

const OSType kTagSegments = TELO_FOURCC('x', 't', 'b', 'h');
const int32_t kClassUnset = -1;
const int32_t kBulkLoadOffset = 5000;
const int32_t kFarRight = 32000;

ExtendedSegment *Segments(Handle h) { return (ExtendedSegment *)*h; }

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

int32_t NextOffset(const char *text, int32_t offset, int32_t end, bool utf8)
{
    offset++;
    if (utf8)
        while (offset < end && ((uint8_t)text[offset] & 0xC0) == 0x80)
            offset++;
    return offset;
}

// The direction class of the character at an offset, bit 7 marking weak ones.
int32_t ClassAt(const char *text, int32_t offset, int32_t end, bool utf8)
{
    uint8_t c = (uint8_t)text[offset];
    if (!utf8 || c < 0x80)
        return UniCharRLType(c);
    UniChar unit = 0;
    if (UTFCharToUnicode(text + offset, &unit, end - offset) <= 0)
        return kTeloRLNone;
    return UniCharRLType(unit);
}

bool Append(Handle h, int32_t *count, const ExtendedSegment &seg, int32_t insertAt)
{
    Size need = (Size)((size_t)(*count + 1) * sizeof(ExtendedSegment));
    if (GetTailleHandle(h) < need) {
        RetailleHandle(h, need + 8 * (Size)sizeof(ExtendedSegment));
        if (MemError() != noErr || GetTailleHandle(h) < need)
            return false;
    }
    ExtendedSegment *s = Segments(h);
    memmove(&s[insertAt + 1], &s[insertAt], (size_t)(*count - insertAt) * sizeof *s);
    s[insertAt] = seg;
    (*count)++;
    return true;
}

int16_t Clamp16(float v) { return v > 32767 ? 32767 : v < -32768 ? -32768 : (int16_t)v; }

// Widths of the tab segments and positions of all, in visual order.
void Position(const char *text, ExtendedTEHandle te, ExtendedStylHandle sh, ExtendedSegment *s, int32_t count)
{
    int32_t x = 0, tabs = 0, sincePreviousTab = 0;
    for (int32_t i = 0; i < count; i++) {
        ExtendedSegment &seg = s[i];
        seg.x = (int16_t)x;
        if (!seg.isTab) {
            seg.width = Clamp16(ExtendedRunWidth(text, te, sh, seg.runIndex, seg.start, seg.end - seg.start));
            x += seg.width;
            continue;
        }
        const int32_t k = seg.end - seg.start;
        tabs += k;
        int32_t width;
        if (te && (*te)->tabCount >= tabs) {
            const int32_t stop = (int32_t)(*te)->tabStops[tabs - 1].position;
            if (x <= stop) {
                width = stop - x;
            } else {
                // Text already past the stop gives way, the latest first.
                int32_t excess = x - stop;
                for (int32_t t = i - 1; t >= sincePreviousTab && excess > 0; t--) {
                    int32_t take = s[t].width < excess ? s[t].width : excess;
                    s[t].width = (int16_t)(s[t].width - take);
                    excess -= take;
                }
                int32_t nx = sincePreviousTab > 0 ? s[sincePreviousTab - 1].x + s[sincePreviousTab - 1].width : 0;
                for (int32_t t = sincePreviousTab; t < i; t++) {
                    s[t].x = (int16_t)nx;
                    nx += s[t].width;
                }
                // What the text could not give up is taken back by the tab,
                // so that the text after it still starts at the stop.
                x = nx;
                seg.x = (int16_t)x;
                width = -excess;
            }
        } else {
            float tw = te ? (*te)->tabWidth : (float)kExtendedTEDefaultTabWidth;
            if (tw < 0) {
                width = k * (int32_t)-tw;
            } else {
                int32_t step = (int32_t)tw;
                width = step > 0 ? (x + k * step + 1) / step * step - x : 0;
            }
        }
        seg.width = (int16_t)width;
        x += width;
        sincePreviousTab = i + 1;
    }
}

// Where a run boundary falls after `offset`, or `end`.
int32_t RunEnd(ExtendedStylHandle sh, int32_t run, int32_t end)
{
    if (!sh || run < 0 || run + 1 > (*sh)->nRuns)
        return end;
    int32_t next = (int32_t)(*sh)->runs[run + 1].start;
    return next < end ? next : end;
}

float Width(const char *text, ExtendedTEHandle te, ExtendedStylHandle sh, int32_t run, int32_t a, int32_t b)
{
    return b > a ? (float)(int32_t)ExtendedRunWidth(text, te, sh, run, a, b - a) : 0;
}

// The offset inside a segment nearest to a horizontal position measured
// from the segment's left edge.
int32_t HitInSegment(const char *text, ExtendedTEHandle te, ExtendedStylHandle sh, const ExtendedSegment &seg,
                     float h, bool utf8)
{
    if (seg.isTab) {
        int32_t k = seg.end - seg.start;
        if (k <= 1)
            return h * 2 <= seg.width ? seg.start : seg.end;
        return seg.start + (int32_t)(h * (float)k / (float)(seg.width > 0 ? seg.width : 1) + 0.5f);
    }
    // A right-to-left segment reads from its right edge: the offset's
    // distance from there is the width of the text before it.
    if (seg.rightToLeft)
        h = (float)seg.width - h;
    int32_t lo = seg.start, hi = seg.end; // width(lo) <= h < width(hi)
    auto prefix = [&](int32_t o) { return Width(text, te, sh, seg.runIndex, seg.start, o); };
    while (hi - lo > 1) {
        int32_t mid = (lo + hi) / 2;
        while (utf8 && mid > lo && ((uint8_t)text[mid] & 0xC0) == 0x80)
            mid--;
        if (mid <= lo) {
            mid = NextOffset(text, lo, hi, utf8);
            if (mid >= hi)
                break;
        }
        if (prefix(mid) <= h)
            lo = mid;
        else
            hi = mid;
    }
    float a = prefix(lo), b = prefix(hi);
    return h - a <= b - h ? lo : hi;
}

struct LineOf {
    int32_t line, start, end;
};

LineOf LineHolding(ExtendedTEHandle te, int32_t offset)
{
    const ExtendedTERec *r = *te;
    const int32_t n = r->nLines, length = r->length;
    const char *text = r->hText ? *r->hText : "";
    if (n == 0)
        return {0, 0, 0};
    int32_t line = ExtendedTEGetNumLigneFromPos(offset, te);
    if (offset <= r->lineStarts[1])
        line = 0;
    if (line + 1 <= n && offset == r->lineStarts[line + 1]) {
        bool next;
        if (!r->hStyle)
            next = offset > 0 && IsLineEnd(text[offset - 1]);
        else
            next = offset < length || (length > 0 && IsLineEnd(text[length - 1]));
        if (next)
            line++;
    }
    if (line >= n)
        return {n, length, length};
    return {line, r->lineStarts[line], r->lineStarts[line + 1]};
}

} // namespace

extern "C" {

int32_t ExtendedSegmentCount(Handle segments)
{
    return segments ? (int32_t)(GetTailleHandle(segments) / (Size)sizeof(ExtendedSegment)) : 0;
}

float ExtendedRunWidth(const char *text, ExtendedTEHandle te, ExtendedStylHandle sh, int32_t runIndex, int32_t offset,
                       int32_t length)
{
    if (length <= 0 || !text)
        return 0;
    if (!te) {
        const ExtendedSTElement *e = nullptr;
        if (sh && runIndex >= 0 && runIndex < (*sh)->nRuns)
            e = ExtendedStyleEntries(sh) + (*sh)->runs[runIndex].styleIndex;
        if (e) {
            TextFont(e->font);
            TextFace(e->face);
            TextSize((e->size ? e->size : (float)kTeloDefaultTextSize) * (*sh)->zoom);
        }
        return UTFTextWidth(qd.thePort, text, offset, length);
    }
    GrafPtr saved = qd.thePort;
    if ((*te)->port && (*te)->port != saved)
        _SetPort((*te)->port);
    ExtendedApplyRunStyle(te, sh, runIndex);
    float width = (*te)->textWidthProc(te, -1, text, offset, length);
    if (qd.thePort != saved)
        _SetPort(saved);
    return width;
}

Handle DecomposeLigne(const char *text, ExtendedTEHandle te, Boolean isUTF8, ExtendedStylHandle sh, int32_t runIndex,
                      int32_t start, int32_t end, Boolean computePositions, Boolean splitTabs)
{
    Handle h = NewHandleMem(0, kTagSegments);
    if (!h)
        return nullptr;
    int32_t count = 0;
    int32_t stretchStart = -1; // first segment of the right-to-left stretch in progress
    ExtendedSegment seg = {start, start, runIndex, 0, 0, 0, -1};
    int32_t segClass = kClassUnset;
    int32_t run = runIndex;
    int32_t runEnd = RunEnd(sh, run, end);
    bool ok = true;
    auto close = [&](int32_t at) {
        if (at <= seg.start)
            return;
        seg.end = at;
        seg.rightToLeft = !seg.isTab && segClass != kClassUnset && segClass != kTeloRLNone;
        int32_t where = count;
        if (seg.rightToLeft) {
            if (stretchStart < 0)
                stretchStart = count;
            where = stretchStart;
        } else {
            stretchStart = -1;
        }
        if (!Append(h, &count, seg, where))
            ok = false;
        seg = {at, at, run, 0, 0, 0, -1};
        segClass = kClassUnset;
    };
    for (int32_t i = start; i < end && ok;) {
        if (sh && run >= 0 && i >= runEnd) {
            close(i);
            run++;
            runEnd = RunEnd(sh, run, end);
            seg.runIndex = run;
        }
        const bool tab = text[i] == '\t';
        if (tab) {
            if (!seg.isTab || splitTabs)
                close(i);
            seg.isTab = 1;
        } else {
            if (seg.isTab)
                close(i);
            int32_t cls = ClassAt(text, i, end, isUTF8);
            int32_t base = cls & 0x7F;
            if (base != 3) { // neutral characters never cut a segment
                if (segClass == kClassUnset) {
                    segClass = base;
                } else if (base != segClass) {
                    close(i);
                    segClass = base;
                }
            }
        }
        i = NextOffset(text, i, end, isUTF8);
    }
    if (ok)
        close(end);
    if (!ok) {
        DisposeHandleMem(h);
        return nullptr;
    }
    RetailleHandle(h, (Size)((size_t)count * sizeof(ExtendedSegment)));
    if (computePositions)
        Position(text, te, sh, Segments(h), count);
    return h;
}

float ExtendedSegmentPosition(const char *text, int32_t offset, ExtendedTEHandle te, Boolean isUTF8,
                              ExtendedStylHandle sh, int32_t runIndex, int32_t start, int32_t end)
{
    Handle h = DecomposeLigne(text, te, isUTF8, sh, runIndex, start, end, true, true);
    if (!h)
        return 0;
    const int32_t count = ExtendedSegmentCount(h);
    float x = 0;
    for (int32_t i = 0; i < count; i++) {
        const ExtendedSegment seg = Segments(h)[i];
        if (offset < seg.start || offset > seg.end || (offset == seg.end && seg.end != end))
            continue;
        if (seg.isTab)
            x = (float)seg.x + (offset > seg.start ? seg.width : 0);
        else if (seg.rightToLeft)
            x = (float)seg.x + Width(text, te, sh, seg.runIndex, offset, seg.end);
        else
            x = (float)seg.x + Width(text, te, sh, seg.runIndex, seg.start, offset);
        break;
    }
    DisposeHandleMem(h);
    return x;
}

int32_t ExtendedMirrorH(int32_t h, ExtendedTEHandle te)
{
    if (!te || !(*te)->rightToLeft)
        return h;
    return (*te)->destRect.left + (*te)->destRect.right - h;
}

void ExtendedTEGetPoint(int32_t offset, ExtendedTEHandle te, LongPoint *point)
{
    if (!te || !point)
        return;
    const ExtendedTERec *r = *te;
    if (r->nLines == 0 && offset > kBulkLoadOffset) {
        const ExtendedSTElement *e = ExtendedStyleEntries(r->hStyle);
        point->h = kFarRight;
        point->v = r->hStyle ? (e && (*r->hStyle)->nStyles ? (int32_t)e[0].lineHeight : 0) : r->lineHeight;
        return;
    }
    int32_t length = r->length;
    offset = offset < 0 ? 0 : offset > length ? length : offset;
    LineOf l = LineHolding(te, offset);
    point->v = (*te)->destRect.top + (int32_t)ExtendedTEGetHeight(0, l.line, te);
    int32_t x = 0;
    if (l.end > l.start) {
        ExtendedStylHandle sh = (*te)->hStyle;
        int32_t run = sh ? Extended_NumRun(l.start, sh) : -1;
        x = (int32_t)ExtendedSegmentPosition(*(*te)->hText, offset, te, (*te)->mode == kExtendedTEModeUTF8, sh, run,
                                             l.start, l.end);
    }
    x += ExtendedTEJustOffset(te, l.line);
    int32_t width = (*te)->destRect.right - (*te)->destRect.left;
    if (x > width)
        x = width;
    point->h = ExtendedMirrorH((*te)->destRect.left + x, te);
}

int32_t ExtendedTEGetOffset(LongPoint point, ExtendedTEHandle te)
{
    if (!te || (*te)->length == 0 || (*te)->nLines == 0 || point.v < (*te)->destRect.top)
        return 0;
    const int32_t n = (*te)->nLines;
    float bottom = (float)(*te)->destRect.top;
    int32_t line = 0;
    for (; line < n; line++) {
        bottom += ExtendedTELineHeight(te, line);
        if (bottom >= (float)point.v)
            break;
    }
    if (line >= n)
        return (*te)->length;
    const int32_t start = (*te)->lineStarts[line], end = (*te)->lineStarts[line + 1];
    const char *text = *(*te)->hText;
    const bool utf8 = (*te)->mode == kExtendedTEModeUTF8;
    ExtendedStylHandle sh = (*te)->hStyle;
    int32_t run = sh ? Extended_NumRun(start, sh) : -1;
    Handle h = DecomposeLigne(text, te, utf8, sh, run, start, end, true, true);
    if (!h)
        return start;
    const int32_t count = ExtendedSegmentCount(h);
    const float x = (float)(ExtendedMirrorH(point.h, te) - (*te)->destRect.left - ExtendedTEJustOffset(te, line));
    int32_t result;
    if (count == 0) {
        result = start;
    } else if (x < 1) {
        const ExtendedSegment &first = Segments(h)[0];
        result = first.rightToLeft ? first.end : first.start;
    } else {
        int32_t i = 0;
        while (i < count && Segments(h)[i].x + Segments(h)[i].width < x)
            i++;
        if (i < count) {
            const ExtendedSegment seg = Segments(h)[i];
            result = HitInSegment(text, te, sh, seg, x - (float)seg.x, utf8);
        } else {
            const ExtendedSegment &last = Segments(h)[count - 1];
            result = last.rightToLeft ? last.start : last.end;
        }
        // Never past the line's own end of line.
        if (result == end && end > start && (uint8_t)text[end - 1] < 32)
            result = end - 1;
    }
    DisposeHandleMem(h);
    return result;
}

} // extern "C"
