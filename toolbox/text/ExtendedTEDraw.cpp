// Drawing of a styled-text record. The port's colours and text state are
// saved around every redraw and given back, so that drawing a field leaves
// the caller's port as it was; only lines that meet the drawing area are
// measured and drawn.
#include "ExtendedTEDraw.h"

#include "ColorManager.h"
#include "ExtendedTEDrawPrivate.h"
#include "ExtendedTELayout.h"
#include "ExtendedTE.h"
#include "CompatAccessors.h"
#include "ExtendedTESegments.h"
#include "ExtendedTESelect.h"
#include "ExtendedTEStyles.h"
#include "Memory.h"
#include "QuickDrawRecords.h"
#include "TeloAntiAlaisDraw.h"
#include "TextState.h"
#include "UTFText.h"

#include <string.h>

using namespace extendedte;

namespace {

const int32_t kTextBoxMaxBytes = 32767; // a text box's length is a 16-bit value
const uint8_t kFaceMask = 0x7F;         // bit 7 of a run's face is not a face

// Saturates rather than wraps, because Rect holds 16-bit coordinates while line positions are
// 32-bit: 40000 becomes 32767, where a bare cast would give -25536.
int16_t Clamp16(int64_t v) { return (int16_t)(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

// A band wholly past the 16-bit range collapses to nothing: top 40000 and bottom 40016 both become
// 32767, so its height is zero.
Rect Band(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Rect r;
    r.left = Clamp16(left);
    r.top = Clamp16(top);
    r.right = Clamp16(right);
    r.bottom = Clamp16(bottom);
    return r;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// What a redraw changes in the port and gives back.
struct PortState {
    RGBColor fore, back;
    uint16_t font, mode;
    uint8_t face;
    float size;
    uint32_t spExtra;
    // Holds what FSetTextTabWidth returned when the record's width was set; the destructor hands
    // it back.
    float tabWidth;
    // Reads qd.thePort without a test, so a port must be current before one of these is built.
    explicit PortState(ExtendedTEHandle te)
    {
        GrafPort *p = qd.thePort;
        GetForeColor(&fore);
        GetBackColor(&back);
        font = p->txFont;
        mode = p->txMode;
        face = p->txFace;
        size = p->txSize;
        spExtra = p->spExtra;
        // Tabs inside drawn strings follow the record.
        tabWidth = FSetTextTabWidth((*te)->tabWidth);
        TeloTextTabStop stops[kExtendedTEMaxTabs];
        // The count is held to 0..63, the size of both the record's array and the local one, so
        // neither is overrun.
        int16_t n = (*te)->tabCount < 0 ? 0 : (*te)->tabCount > (int16_t)kExtendedTEMaxTabs ? (int16_t)kExtendedTEMaxTabs : (*te)->tabCount;
        for (int16_t i = 0; i < n; i++) {
            stops[i].kind = (*te)->tabStops[i].kind;
            stops[i].position = (*te)->tabStops[i].position;
        }
        FSetTextTabStops(n, stops);
    }
    // Text attributes are set again just where they differ from the saved ones; tab settings and
    // colours are set unconditionally.
    ~PortState()
    {
        GrafPort *p = qd.thePort;
        if (p->txFont != font)
            TextFont((int16_t)font);
        if (p->txSize != size)
            TextSize(size);
        if (p->txFace != face)
            TextFace(face);
        if (p->txMode != mode)
            TextMode((int16_t)mode);
        if (p->spExtra != spExtra)
            SpaceExtra((int32_t)spExtra);
        FSetTextTabWidth(tabWidth);
        // Tab stops are cleared rather than saved, so the port has none after a redraw.
        FSetTextTabStops(0, nullptr);
        RGBForeColor(&fore);
        RGBBackColor(&back);
    }
    // A copy would run the destructor a second time and restore the port twice.
    PortState(const PortState &) = delete;
    PortState &operator=(const PortState &) = delete;
};

// The area drawing may touch: the view (unless the record draws outside
// it) within the port's clip.
bool DrawingArea(ExtendedTEHandle te, bool clipToView, Rect *area)
{
    // Stands in for the clip when no region can be allocated.
    Rect clip = qd.thePort->portRect;
    RgnHandle rgn = NewRgn();
    if (rgn) {
        GetClip(rgn);
        // The bounding box is enough to pick lines, but with an irregular clip it can include
        // places where nothing shows.
        clip = (*rgn)->rgnBBox;
        // Emptiness is read before the region is disposed, since the handle is dead afterwards.
        bool empty = EmptyRgn(rgn);
        DisposeRgn(rgn);
        if (empty)
            return false;
    }
    if (!clipToView) {
        *area = clip;
        return true;
    }
    const Rect view = ViewRect(te);
    // False when the view and the clip do not meet, which makes the caller skip the drawing.
    return SectRect(&view, &clip, area);
}

void EraseBand(ExtendedTEHandle te, const Rect &band, const RGBColor &colour, bool rotated)
{
    (*te)->alphaProc((*te)->backAlpha);
    if (rotated) {
        // The region is owned here. Without one nothing is erased, but the alpha still goes back
        // to 1 below, so the text that follows is drawn opaque.
        RgnHandle rgn = ExtendedRotateGetRgnFromRect(te, &band);
        if (rgn) {
            (*te)->eraseRgnProc((*te)->eraseContext, rgn, &(*te)->backColor);
            DisposeRgn(rgn);
        }
    } else {
        (*te)->eraseRectProc((*te)->eraseContext, &band, &colour);
    }
    (*te)->alphaProc(1.0f);
}

// The end of a line without its CR and LF.
int32_t VisibleEnd(ExtendedTEHandle te, int32_t start, int32_t end)
{
    const char *text = TextOf(te);
    // Strips every trailing CR and LF. For a line "abc" CR LF at 10..15 the result is 13; a line
    // holding nothing else gives end == start, which callers take as no text to draw. Testing
    // start first keeps the read inside the line.
    while (end > start && IsLineEnd(text[end - 1]))
        end--;
    return end;
}

// Erases below the text: down to the view's bottom, and the band an edit
// that shortened the text left behind.
void EraseBelow(ExtendedTEHandle te, const Rect &area, float oldHeight, float newHeight)
{
    if (!(*te)->eraseBackground)
        return;
    const Rect view = ViewRect(te);
    const int32_t top = (*te)->destRect.top;
    const int32_t textBottom = top + (int32_t)ExtendedTEGetHeight(0, (*te)->nLines, te);
    // When the text ends above the area, erasing starts at the area's top; when it ends below the
    // area, the test that follows skips the band.
    const int32_t from = textBottom > area.top ? textBottom : area.top;
    if (from < area.bottom)
        EraseBand(te, Band(view.left, from, view.right, area.bottom), (*te)->backColor, false);
    // Runs when the text got shorter. With top 10, heights 100 then 60 and a view of 0..90, a is
    // 70 and b is 110 cut to 90, so 70..90 is erased. Equal heights skip it.
    if (newHeight < oldHeight) {
        int32_t a = top + (int32_t)newHeight, b = top + (int32_t)oldHeight;
        a = a > view.top ? a : view.top;
        b = b < view.bottom ? b : view.bottom;
        if (a < b)
            EraseBand(te, Band(view.left, a, view.right, b), (*te)->backColor, false);
    }
}

// Splits the line into segments, then places and draws them one by one. start and end are byte
// offsets into the whole text, and the segments' own offsets count from the same origin. In a
// styled record the port's font, size, face and colour change from segment to segment; otherwise
// the caller has already set them.
void DrawSegments(ExtendedTEHandle te, int32_t line, int32_t start, int32_t end, int32_t baseline, bool styled)
{
    ExtendedStylHandle sh = (*te)->hStyle;
    const int32_t run = sh ? Extended_NumRun(start, sh) : -1;
    // The handle belongs to this function and is disposed at the end; null leaves the line
    // undrawn.
    Handle segments = DecomposeLigne(TextOf(te), te, IsUTF8(te), sh, run, start, end, true, true);
    if (!segments)
        return;
    const int32_t count = ExtendedSegmentCount(segments);
    int32_t just = ExtendedTEJustOffset(te, line);
    if (styled && (*te)->widthOffsetProc)
        just += (*te)->widthOffsetProc(te, line, start);
    int32_t lineWidth = 0;
    if (count > 0) {
        const ExtendedSegment last = ((ExtendedSegment *)*segments)[count - 1];
        // Segment x values count from the line's start, so the last one gives the full width: x
        // 120 plus width 30 makes 150.
        lineWidth = last.x + last.width;
    }
    const bool flushRight = styled && (*te)->rightToLeft;
    for (int32_t i = 0; i < count; i++) {
        // Copied by value, because the callbacks below may move the block the handle points to.
        const ExtendedSegment seg = ((ExtendedSegment *)*segments)[i];
        if (seg.isTab || seg.end <= seg.start)
            continue; // tabs only advance
        if (styled) {
            const ExtendedSTElement *e = nullptr;
            // Both indices are checked before use; if either is out of range, the segment is drawn
            // with the attributes already in the port.
            if (seg.runIndex >= 0 && seg.runIndex < (*sh)->nRuns) {
                int16_t index = (*sh)->runs[seg.runIndex].styleIndex;
                if (index >= 0 && index < (*sh)->nStyles)
                    e = ExtendedStyleEntries(sh) + index;
            }
            if (e) {
                const ExtendedTERec *r = *te;
                // Size 0 stands for the default size. It is replaced before the zoom applies, so a
                // size of 12 at zoom 1.5 gives 18.
                const float size = (float)(e->size == 0 ? kTeloDefaultTextSize : (int32_t)e->size) * (*sh)->zoom;
                r->textFontProc(e->font);
                r->textSizeProc(size);
                r->textFaceProc((uint8_t)(e->face & kFaceMask));
                r->foreColorProc(&e->color);
            }
        }
        // Right-to-left lines are placed back from the right edge: right 300, no offset, line
        // width 150 and x 120 give 270, so a segment 30 wide ends at 300.
        int32_t x = flushRight ? (*te)->destRect.right - just - lineWidth + seg.x
                               : (*te)->destRect.left + just + seg.x;
        int32_t y = baseline;
        if (styled && (*te)->rotation) {
            // Point lists v before h, so y comes first.
            Point p = {Clamp16(y), Clamp16(x)}, q;
            ExtendedRotateTransformPoint(te, p, &q);
            x = q.h;
            y = q.v;
        }
        (*te)->moveToProc((float)x, (float)y);
        // The text pointer is taken afresh: a callback may move memory.
        (*te)->drawTextProc(te, line, TextOf(te) + seg.start, seg.end - seg.start);
    }
    DisposeHandleMem(segments);
}

// All lines share one height here, so the lines to draw come from a division instead of a walk.
// first and last are text offsets, turned into line numbers below.
void DrawSingleStyle(ExtendedTEHandle te, int32_t first, int32_t last, const Rect &area, float oldHeight,
                     float newHeight)
{
    const ExtendedTERec *r = *te;
    r->textFontProc(r->defaultStyle.font);
    r->textFaceProc(r->defaultStyle.face);
    r->textModeProc(r->txMode);
    r->textSizeProc((float)r->defaultStyle.size);
    r->foreColorProc(&r->defaultStyle.color);
    // Keeps the divisions below from dividing by zero or by the -1 that marks a styled record.
    const int32_t lineHeight = (*te)->lineHeight > 0 ? (*te)->lineHeight : 1;
    const int32_t ascent = (int32_t)(*te)->fontAscent, top = (*te)->destRect.top;
    const int32_t n = (*te)->nLines;
    const int32_t lastAsked = ExtendedGetNumLigneTexte(te, last);
    // First line that meets the area: area top 50, text top 10 and height 16 give 40 / 16 = 2.
    const int32_t topLine = area.top > top ? (area.top - top) / lineHeight : 0;
    if (area.bottom <= top)
        return;
    const int32_t bottomLine = (area.bottom - 1 - top) / lineHeight;
    int32_t from = ExtendedGetNumLigneTexte(te, first);
    from = from > topLine ? from : topLine;
    const int32_t to = lastAsked < bottomLine ? lastAsked : bottomLine;
    // The current line holds the whole selection, or the caret.
    const int32_t selLine = ExtendedNumLigne((*te)->selStart, te);
    // -1 matches no line, so a selection spanning several lines gets no current-line colour.
    const int32_t current = selLine == ExtendedNumLigne((*te)->selEnd, te) ? selLine : -1;
    const Rect view = ViewRect(te);
    // line < n also keeps the read of lineStarts[line + 1] within the table's nLines + 1 entries.
    for (int32_t line = from < 0 ? 0 : from; line <= to && line < n; line++) {
        const int32_t bandTop = top + line * lineHeight;
        if ((*te)->eraseBackground) {
            const RGBColor colour = (*te)->lineColorOn && line == current ? (*te)->lineColor : (*te)->backColor;
            EraseBand(te, Band(view.left, bandTop, view.right, bandTop + lineHeight), colour, false);
        }
        const int32_t start = (*te)->lineStarts[line];
        const int32_t end = VisibleEnd(te, start, (*te)->lineStarts[line + 1]);
        if (end > start)
            DrawSegments(te, line, start, end, bandTop + ascent, false);
    }
    // Tests the line asked for, not the one the area allowed. A redraw that stops before the last
    // line leaves the space below the text alone.
    if (lastAsked >= n - 1)
        EraseBelow(te, area, oldHeight, newHeight);
}

void DrawStyled(ExtendedTEHandle te, int32_t first, int32_t last, const Rect &area, float oldHeight,
                float newHeight)
{
    ExtendedStylHandle sh = (*te)->hStyle;
    const int32_t n = (*te)->nLines, top = (*te)->destRect.top;
    const int32_t from = ExtendedGetNumLigneTexte(te, first), to = ExtendedGetNumLigneTexte(te, last);
    // Here the current line exists just for a caret; with a selection it is -1 and no line takes
    // lineColor.
    const int32_t current = (*te)->selStart == (*te)->selEnd ? ExtendedNumLigne((*te)->selStart, te) : -1;
    const Rect view = ViewRect(te);
    const bool rotated = (*te)->rotation != 0;
    // The sum stays fractional and is truncated at each edge, so one line's bottom is the next
    // one's top and errors do not pile up: two lines of 14.5 have edges at 0, 14 and 29.
    float sum = 0;
    // Stays true when the loop runs out of lines, including a record with none, so the space below
    // still gets erased.
    bool reachedEnd = true;
    for (int32_t line = 0; line < n; line++) {
        const int32_t lineTop = top + (int32_t)sum;
        sum += ExtendedTELineHeight(te, line);
        const int32_t lineBottom = top + (int32_t)sum;
        if (line < from || lineBottom <= area.top)
            continue;
        if (line > to || lineTop >= area.bottom) {
            reachedEnd = false;
            break;
        }
        if ((*te)->eraseBackground) {
            const RGBColor colour = (*te)->lineColorOn && line == current ? (*te)->lineColor : (*te)->backColor;
            EraseBand(te, Band(view.left, lineTop, view.right, lineBottom + 1), colour, rotated);
        }
        // Fetched again for each line, after the erase callbacks, which may have moved memory.
        // Without metrics the baseline falls on the line's top.
        const ExtendedLineMetric *m = ExtendedLineMetrics(sh);
        const float ascent = m ? (float)m[line].ascent : 0;
        const int32_t start = (*te)->lineStarts[line];
        const int32_t end = VisibleEnd(te, start, (*te)->lineStarts[line + 1]);
        if (end > start)
            DrawSegments(te, line, start, end, lineTop + (int32_t)(ascent * (*sh)->zoom), true);
    }
    if (reachedEnd)
        EraseBelow(te, area, oldHeight, newHeight);
}

// A text box through a temporary record.
void DrawTextBox(const void *text, int32_t length, const Rect *eraseRect, const Rect *rect, bool reformat,
                 bool centre, int16_t just, int32_t mode)
{
    if (!rect || !qd.thePort)
        return;
    ExtendedTEHandle te = ExtendedTENew(rect, rect);
    if (!te)
        return;
    (*te)->mode = mode;
    // Without an erase rectangle the text goes over what is already there, so the record must not
    // erase its own lines either.
    if (!eraseRect || EmptyRect(eraseRect))
        (*te)->eraseBackground = 0;
    else
        CarboniseEraseRect(eraseRect);
    (*te)->just = just;
    // Negative lengths count as 0, longer text is cut at the limit, and a null text is set as
    // empty.
    length = length < 0 ? 0 : length > kTextBoxMaxBytes ? kTextBoxMaxBytes : length;
    ExtendedTESetText(text, text ? length : 0, te);
    (*te)->active = 0;
    if (reformat)
        ExtendedTEReformate(0, (*te)->nLines, 0, te);
    if (centre) {
        TeloFontInfo info = {};
        GetFontInfo(&info);
        // Needs nLines, so this has to come after the text is set and any reformatting. The
        // metrics are those of the port's font at this moment, without leading.
        const int32_t height = (int32_t)(info.ascent + info.descent) * (*te)->nLines;
        const int32_t room = rect->bottom - rect->top;
        if (height < room) {
            // A box 100 high with 3 lines of 16 leaves 52, so view and text both move in by 26.
            // Text as tall as the box or taller keeps its top position.
            const int16_t inset = (int16_t)((room - height) / 2);
            InsetRect(&(*te)->viewRect, 0, inset);
            (*te)->destRect.top += inset;
            (*te)->destRect.bottom -= inset;
        }
    }
    Rect view;
    SectRect(&(*te)->viewRect, rect, &view); // empty when they do not meet: nothing is drawn
    (*te)->viewRect = view;
    // The same value serves as old and new height, so no band is erased for shortened text.
    const float height = ExtendedTEGetHeight(0, (*te)->nLines, te);
    ExtendedTEDrawLines(te, 0, (*te)->length, height, height);
    Extended_affiche_select(te);
    ExtendedTEDispose(te);
}

} // namespace

extern "C" {

// first and last are text offsets in either order. The two heights are those before and after an
// edit; pass the same value twice when the text did not change.
void ExtendedTEDrawLines(ExtendedTEHandle te, int32_t first, int32_t last, float oldHeight, float newHeight)
{
    if (!te || !(*te)->port)
        return;
    PortScope port(te);
    if (!qd.thePort)
        return;
    {
        // Declared in an inner block so that it is destroyed, and the port's state given back,
        // before the port scope ends.
        PortState state(te);
        const bool styled = (*te)->hStyle != nullptr;
        Rect area;
        if (DrawingArea(te, !(styled && (*te)->noClipToView), &area)) {
            // Lives just as long as the drawing; it is gone by the time afterDrawProc runs.
            ClipScope clip(area);
            TeloSetPortRL((*te)->rightToLeft);
            if (first > last) {
                int32_t t = first;
                first = last;
                last = t;
            }
            if (styled)
                DrawStyled(te, first, last, area, oldHeight, newHeight);
            else
                DrawSingleStyle(te, first, last, area, oldHeight, newHeight);
            TeloSetPortRL(0);
        }
        // Called even when there was no area to draw in, and while the saved state is still held,
        // so text attributes and colours it changes in the port are put back too.
        if ((*te)->afterDrawProc)
            (*te)->afterDrawProc(te, first, last, oldHeight, newHeight);
    }
}

void ExtendedTEDoText(ExtendedTEHandle te, int32_t first, int32_t last, float oldHeight)
{
    if (!te || (*te)->drawSuspended)
        return;
    const bool wasActive = (*te)->active != 0;
    // The highlight or caret is dealt with before the text under it is redrawn, with active
    // already cleared; ExtendedTEActivate at the end makes the record active again.
    if (wasActive) {
        (*te)->active = 0;
        if ((*te)->selStart != (*te)->selEnd)
            ExtendedRetraceAireSelectTexte(te);
        else
            ExtendedAfficheCurseur(te, false);
    }
    const int32_t length = (*te)->length;
    if (length > 0) {
        // Keeps the offsets on real characters: with length 10, an offset of 10 becomes 9. Empty
        // text has no last character, so its offsets pass unchanged.
        first = first < 0 ? 0 : first > length - 1 ? length - 1 : first;
        last = last < 0 ? 0 : last > length - 1 ? length - 1 : last;
    }
    // The caller supplies the height from before the edit and the new one is measured here; the
    // difference tells EraseBelow what to clear.
    ExtendedTEDrawLines(te, first, last, oldHeight, ExtendedTEGetHeight(0, (*te)->nLines, te));
    if (wasActive)
        ExtendedTEActivate(te);
}

void ExtendedTEUpdate(const Rect *updateRect, ExtendedTEHandle te)
{
    if (!te || !updateRect)
        return;
    // Kept by value, since the record's view is narrowed to the update rectangle while drawing and
    // put back on both paths.
    const Rect saved = (*te)->viewRect;
    Rect view;
    if (SectRect(&saved, updateRect, &view)) {
        (*te)->viewRect = view;
        const float height = ExtendedTEGetHeight(0, (*te)->nLines, te);
        ExtendedTEDrawLines(te, 0, (*te)->length, height, height);
        Extended_affiche_select(te);
    }
    (*te)->viewRect = saved;
}

// Multiplies the stored sizes themselves, so factors build up: 2 and then 0.5 returns to the
// start. A single-style record is left as it is.
void ExtendedZoomText(ExtendedTEHandle te, float factor)
{
    if (!te || !(*te)->hStyle)
        return;
    ExtendedStylHandle sh = (*te)->hStyle;
    PortScope port(te);
    if (qd.thePort) {
        ExtendedTextState state;
        // Measuring sets font, face and size in the port, so its text state is saved around the
        // loop.
        ExtendedGetTextState(&state);
        for (int16_t i = 0; i < (*sh)->nStyles; i++) {
            // Worked on as a copy and written back through a freshly fetched pointer, because the
            // font callbacks may move the table.
            ExtendedSTElement e = ExtendedStyleEntries(sh)[i];
            e.size *= factor;
            const ExtendedTERec *r = *te;
            r->textFontProc(e.font);
            r->textFaceProc(e.face);
            r->textSizeProc(e.size);
            TeloFontInfo info = {};
            r->fontInfoProc(&info);
            // Rounds to a whole height: 11.2 + 3.1 + 0.5 is 14.8, and adding 0.5 before truncating
            // gives 15.
            e.lineHeight = (float)(int32_t)(info.ascent + info.descent + info.leading + 0.5f);
            e.ascent = info.ascent;
            ExtendedStyleEntries(sh)[i] = e;
        }
        ExtendedSetTextState(&state, te);
    }
    // Comes after the loop so that it finds the new metrics of all styles; it also runs when no
    // port was current and the sizes stayed as they were.
    ExtendedTECalText(te);
}

void TextBox(const void *text, int32_t length, const Rect *rect, int16_t just)
{
    // The text rectangle is also the erase rectangle, so the box is cleared first unless it is
    // empty.
    DrawTextBox(text, length, rect, rect, false, false, just, kExtendedTEModeRoman);
}

void TextBoxUTF(const void *text, int32_t length, const Rect *rect, int16_t just)
{
    DrawTextBox(text, length, rect, rect, false, false, just, kExtendedTEModeUTF8);
}

void TextBoxReformate(const void *text, int32_t length, const Rect *rect, int16_t just)
{
    DrawTextBox(text, length, rect, rect, true, false, just, kExtendedTEModeRoman);
}

void TeloTextBoxEx(const void *text, int32_t length, const Rect *eraseRect, const Rect *rect, Boolean reformat,
                   Boolean centreVertically, int16_t just, int32_t mode)
{
    // Takes a separate erase rectangle: null or empty draws over the existing background, and a
    // larger one clears a margin around the text.
    DrawTextBox(text, length, eraseRect, rect, reformat, centreVertically, just, mode);
}

} // extern "C"
