// The selection, the highlight and the caret. Every drawing happens in the
// record's port clipped to its view; the caret and the inverted highlight
// are drawn by exclusive-or, so each is drawn exactly once per show and
// once per hide, and a redraw of the text under them clears both.
#include "ExtendedTESelect.h"

#include "Accessors.h"
#include "ColorManager.h"
#include "EncodedStrings.h"
#include "ExtendedTEDraw.h"
#include "ExtendedTEDrawPrivate.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTELayout.h"
#include "ExtendedTESegments.h"
#include "ExtendedTEStyles.h"
#include "EventWait.h"
#include "Shapes.h"
#include "TextState.h"
#include "TimeManager.h"
#include "UTFText.h"
#include "Windows.h"
#include "WinterSysEvents.h"

#include <string.h>

using namespace extendedte;

namespace {

const int32_t kBulkLoadOffset = 5000;
const int32_t kFarRight = 32000;
const int32_t kVerticalLimit = 30000;
const int16_t kOverwriteCaretAtEnd = 8;
const int16_t kPenXor = 10;
const int16_t kPenCopy = 0;
const int16_t kPenBlend = 32;
const int16_t kPenPatCopy = 8;
const RGBColor kInactiveGrey = {40000, 40000, 40000};
const RGBColor kBlack = {0, 0, 0};
const RGBColor kCompositionYellow = {0xFFFF, 0xFFFF, 0};
const uint8_t kHiliteBit = 0x80;
const int32_t kUTFStepLimit = 4;

int32_t ClampV(int32_t v) { return v < -kVerticalLimit ? -kVerticalLimit : v > kVerticalLimit ? kVerticalLimit : v; }

int16_t Clamp16(int32_t v) { return (int16_t)(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

Rect MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Rect r;
    r.left = Clamp16(left);
    r.top = Clamp16(top);
    r.right = Clamp16(right);
    r.bottom = Clamp16(bottom);
    return r;
}

void AddRect(RgnHandle rgn, const Rect &r)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    RgnHandle piece = NewRgn();
    if (!piece)
        return;
    RectRgn(piece, &r);
    _UnionRgn(rgn, piece, rgn);
    DisposeRgn(piece);
}

void Order(ExtendedTEHandle te, int32_t a, int32_t b, int32_t *start, int32_t *end)
{
    const int32_t length = (*te)->length;
    a = a < 0 ? 0 : a > length ? length : a;
    b = b < 0 ? 0 : b > length ? length : b;
    *start = a < b ? a : b;
    *end = a < b ? b : a;
}

// The line the caret's offset belongs to, for the current-line colour.
int32_t CaretLine(ExtendedTEHandle te) { return ExtendedNumLigne((*te)->selStart, te); }

bool IsWindowPortOf(ExtendedTEHandle te) { return (*te)->port && GetWindowFromPort((*te)->port); }

void InvalidateView(ExtendedTEHandle te)
{
    PortScope port(te);
    Rect view = ViewRect(te);
    InvalRect(&view);
}

} // namespace

extern "C" {

int32_t CvtPosUnicodeToPosUTF(const char *text, int32_t count)
{
    if (!text || count <= 0)
        return 0;
    int32_t at = 0;
    for (int32_t i = 0; i < count; i++) {
        const int32_t from = at;
        at++;
        while (at - from < kUTFStepLimit && ((uint8_t)text[at] & 0xC0) == 0x80)
            at++;
    }
    return at;
}

int32_t CvtPosUTFToPosUnicode(const char *text, int32_t bytes)
{
    if (!text || bytes <= 0)
        return 0;
    int32_t count = 0;
    for (int32_t i = 0; i < bytes; i++)
        if (((uint8_t)text[i] & 0xC0) != 0x80)
            count++;
    return count;
}

void ExtendedTESetStartEnd(ExtendedTEHandle te, int32_t start, int32_t end)
{
    if (!te || !*te)
        return;
    int32_t a, b;
    Order(te, start, end, &a, &b);
    ExtendedTERec *r = *te;
    r->selStart = r->selAnchor = a;
    r->selEnd = r->selActive = b;
}

void ExtendedAdjustStartEnd(ExtendedTEHandle te)
{
    if (!te)
        return;
    const int32_t length = (*te)->length;
    ExtendedTERec *r = *te;
    r->selAnchor = r->selAnchor < 0 ? 0 : r->selAnchor > length ? length : r->selAnchor;
    r->selActive = r->selActive < 0 ? 0 : r->selActive > length ? length : r->selActive;
    r->selStart = r->selAnchor < r->selActive ? r->selAnchor : r->selActive;
    r->selEnd = r->selAnchor < r->selActive ? r->selActive : r->selAnchor;
}

int32_t ExtendedLineHeightAt(ExtendedTEHandle te, int32_t v)
{
    const int32_t top = (*te)->destRect.top, n = (*te)->nLines;
    float sum = 0;
    for (int32_t line = 0; line <= n; line++) {
        float h = ExtendedTELineHeight(te, line);
        sum += h;
        if (top + (int32_t)sum >= v || line == n)
            return (int32_t)h;
    }
    return (int32_t)ExtendedTELineHeight(te, 0);
}

void ExtendedTESetCaretPoint(ExtendedTEHandle te)
{
    if (!te)
        return;
    LongPoint p = {0, 0};
    ExtendedTEGetPoint((*te)->selStart, te, &p);
    (*te)->caretPoint = p;
}

RgnHandle ExtendedComputeSelectRgn(int32_t start, int32_t end, ExtendedTEHandle te)
{
    RgnHandle rgn = NewRgn();
    if (!rgn || !te)
        return rgn;
    if (start > end) {
        int32_t t = start;
        start = end;
        end = t;
    }
    LongPoint p1, p2;
    ExtendedTEGetPoint(start, te, &p1);
    ExtendedTEGetPoint(end, te, &p2);
    if ((*te)->rightToLeft) {
        LongPoint t = p1;
        p1 = p2;
        p2 = t;
    }
    const int32_t h1 = ExtendedLineHeightAt(te, p1.v), h2 = ExtendedLineHeightAt(te, p2.v);
    p1.v = ClampV(p1.v);
    p2.v = ClampV(p2.v);
    const Rect view = ViewRect(te);
    if (p1.v == p2.v) {
        AddRect(rgn, MakeRect(p1.h < p2.h ? p1.h : p2.h, p1.v - h1, p1.h < p2.h ? p2.h : p1.h, p1.v));
        return rgn;
    }
    AddRect(rgn, MakeRect(p1.h, p1.v - h1, view.right, p1.v));
    AddRect(rgn, MakeRect(view.left, p1.v, view.right, p2.v - h2));
    AddRect(rgn, MakeRect(view.left, p2.v - h2, p2.h, p2.v));
    return rgn;
}

void ExtendedComputeSelectRect(int32_t start, int32_t end, Rect *out, ExtendedTEHandle te)
{
    if (!out)
        return;
    *out = {0, 0, 0, 0};
    RgnHandle rgn = ExtendedComputeSelectRgn(start, end, te);
    if (!rgn)
        return;
    if (!EmptyRgn(rgn))
        *out = (*rgn)->rgnBBox;
    DisposeRgn(rgn);
}

void ExtendedExtraitAireSelectTexte(ExtendedTEHandle te, Rect *out)
{
    if (te)
        ExtendedComputeSelectRect((*te)->selStart, (*te)->selEnd, out, te);
}

void ExtendedInvertSelectRgn(RgnHandle rgn, Boolean inactive, ExtendedTEHandle te)
{
    if (!rgn || !te || !qd.thePort)
        return;
    if ((*te)->blendSelection) {
        const RGBColor colour = inactive ? kInactiveGrey : (*te)->blendColor;
        const RGBColor complement = {(uint16_t)~colour.red, (uint16_t)~colour.green, (uint16_t)~colour.blue};
        OpColor(&complement);
        PenNormal(); // the black pattern
        RGBForeColor(&colour);
        PenMode(kPenBlend);
        _PaintRgn(rgn);
        RGBForeColor(&kBlack);
        PenMode(kPenPatCopy);
        return;
    }
    if (inactive) {
        PenMode(kPenXor);
        _FrameRgn(rgn);
        PenMode(kPenCopy);
        return;
    }
    (*te)->alphaProc((*te)->backAlpha);
    RGBColor back;
    GetBackColor(&back);
    RGBBackColor(&(*te)->backColor);
    const uint8_t saved = HiliteMode;
    HiliteMode &= (uint8_t)~kHiliteBit;
    _InvertRgn(rgn);
    HiliteMode = saved;
    RGBBackColor(&back);
    (*te)->alphaProc(1.0f);
}

void ExtendedInvertSelectRect(const Rect *rect, Boolean, ExtendedTEHandle te)
{
    if (!rect || !te)
        return;
    RgnHandle rgn = NewRgn();
    if (!rgn)
        return;
    RectRgn(rgn, rect);
    const uint8_t blend = (*te)->blendSelection;
    (*te)->blendSelection = 1;
    ExtendedInvertSelectRgn(rgn, false, te);
    (*te)->blendSelection = blend;
    DisposeRgn(rgn);
}

void ExtendedHiliteRange(int32_t start, int32_t end, Boolean inactive, ExtendedTEHandle te)
{
    if (!te)
        return;
    PortScope port(te);
    ClipScope clip(ViewRect(te));
    if (clip.empty)
        return;
    RGBColor back;
    GetBackColor(&back);
    RgnHandle rgn = ExtendedComputeSelectRgn(start, end, te);
    if (rgn) {
        ExtendedInvertSelectRgn(rgn, inactive, te);
        DisposeRgn(rgn);
    }
    RGBBackColor(&back);
}

void ExtendedInvertText(int32_t start, int32_t end, Boolean inactive, ExtendedTEHandle te)
{
    if (te && start != end && !(*te)->drawSuspended)
        ExtendedHiliteRange(start, end, inactive, te);
}

void Extended_affiche_select(ExtendedTEHandle te)
{
    if (!te || (*te)->drawSuspended)
        return;
    const bool empty = (*te)->selStart == (*te)->selEnd;
    if ((*te)->active && empty) {
        if (!(*te)->caretShown)
            return;
        const uint32_t blink = (*te)->nextBlink;
        (*te)->nextBlink = 0;
        (*te)->caretShown = 0;
        ExtendedTEIdle(te);
        (*te)->nextBlink = blink;
        (*te)->caretShown = 1;
        return;
    }
    if (!empty)
        ExtendedHiliteRange((*te)->selStart, (*te)->selEnd, !(*te)->active, te);
}

void ExtendedRetraceRegion(ExtendedTEHandle te, RgnHandle rgn)
{
    if (!te || !rgn || (*te)->drawSuspended || EmptyRgn(rgn))
        return;
    PortScope port(te);
    ClipScope clip(rgn);
    if (clip.empty)
        return;
    Rect bounds = (*rgn)->rgnBBox;
    ExtendedTEUpdate(&bounds, te);
}

void ExtendedRetraceRect(const Rect *rect, ExtendedTEHandle te)
{
    if (!rect || !te)
        return;
    RgnHandle rgn = NewRgn();
    if (!rgn)
        return;
    RectRgn(rgn, rect);
    ExtendedRetraceRegion(te, rgn);
    DisposeRgn(rgn);
}

void ExtendedEffaceAireSelectTexte(ExtendedTEHandle te)
{
    if (!te)
        return;
    RgnHandle rgn = ExtendedComputeSelectRgn((*te)->selStart, (*te)->selEnd, te);
    if (!rgn)
        return;
    const int32_t end = (*te)->selEnd;
    (*te)->selEnd = (*te)->selStart;
    ExtendedRetraceRegion(te, rgn);
    (*te)->selEnd = end;
    DisposeRgn(rgn);
}

void ExtendedRetraceAireSelectTexte(ExtendedTEHandle te)
{
    if (!te)
        return;
    RgnHandle rgn = ExtendedComputeSelectRgn((*te)->selStart, (*te)->selEnd, te);
    if (!rgn)
        return;
    ExtendedRetraceRegion(te, rgn);
    DisposeRgn(rgn);
}

int16_t ExtendedCaretWidth(ExtendedTEHandle te)
{
    if (!ExtendedTEOverwriteMode)
        return (*te)->caretWidth;
    const int32_t at = (*te)->selStart, length = (*te)->length;
    if (at >= length)
        return kOverwriteCaretAtEnd;
    int32_t next = IsUTF8(te) ? UTFNextChar(TextOf(te), at, length) : at + 1;
    LongPoint a, b;
    ExtendedTEGetPoint(at, te, &a);
    ExtendedTEGetPoint(next, te, &b);
    int32_t w = b.h - a.h;
    if (b.v != a.v || w <= 0)
        return kOverwriteCaretAtEnd;
    return Clamp16(w);
}

void ExtendedDrawCaret(ExtendedTEHandle te, Boolean show)
{
    if (!te)
        return;
    PortScope port(te);
    (*te)->caretShown = show ? 1 : 0;
    ClipScope clip(ViewRect(te));
    if (clip.empty || !qd.thePort)
        return;
    const LongPoint p = (*te)->caretPoint;
    const int32_t height = ExtendedLineHeightAt(te, p.v);
    const int16_t width = ExtendedCaretWidth(te);
    RGBColor fore;
    GetForeColor(&fore);
    PenNormal();
    PenMode(kPenXor);
    RGBForeColor(&kBlack);
    PenSize(width, 1);
    _MoveTo(Clamp16(p.h), Clamp16(ClampV(p.v) - 1));
    _LineTo(Clamp16(p.h), Clamp16(ClampV(p.v) - (height > 1 ? height : 1)));
    PenNormal();
    RGBForeColor(&fore);
}

void ExtendedAfficheCurseur(ExtendedTEHandle te, Boolean show)
{
    if (te && ((*te)->caretShown != 0) != (show != 0))
        ExtendedDrawCaret(te, show);
}

void ExtendedTEIdle(ExtendedTEHandle te)
{
    if (!te || !(*te)->active)
        return;
    const bool empty = (*te)->selStart == (*te)->selEnd;
    if (empty && (*te)->compositionCaret) {
        PortScope port(te);
        ClipScope clip(ViewRect(te));
        const LongPoint p = (*te)->caretPoint;
        const int32_t height = ExtendedLineHeightAt(te, p.v);
        ExtendedApplyRunStyle(te, (*te)->hStyle, (*te)->hStyle ? Extended_NumRun((*te)->selStart, (*te)->hStyle) : -1);
        const int32_t width = (int32_t)UTFTextWidth(qd.thePort, "A", 0, 1);
        if (!clip.empty) {
            RGBColor fore;
            GetForeColor(&fore);
            RGBForeColor(&kCompositionYellow);
            Rect block = MakeRect(p.h, p.v - height, p.h + (width > 0 ? width : 1), p.v);
            PaintRect(&block);
            RGBForeColor(&fore);
        }
        _MoveTo(Clamp16(p.h), Clamp16(p.v - height / 4));
    } else if (empty && TickCount() >= (*te)->nextBlink) {
        (*te)->nextBlink = TickCount() + (uint32_t)GetCaretTime();
        ExtendedDrawCaret(te, !(*te)->caretShown);
    }
    // The input method places its window at the caret, in the caret's style.
    LongPoint at;
    ExtendedTEGetPoint((*te)->selStart, te, &at);
    Point global = {Clamp16(ClampV(at.v)), Clamp16(at.h)};
    {
        PortScope port(te);
        if (qd.thePort)
            LocalToGlobal(&global);
    }
    ExtendedTextStyle style = (*te)->defaultStyle;
    if ((*te)->hStyle) {
        ExtendedSTElement null;
        ExtendedGetStyleNull((*te)->hStyle, &null);
        ExtendedTEStyleToTextStyle(&null, &style);
    }
    uint8_t record[20] = {}; // the platform keeps 20 bytes of style
    memcpy(record, &style, sizeof style < sizeof record ? sizeof style : sizeof record);
    SystemDependantIMESetPosition(global.h, global.v, record);
}

void ExtendedTEActivate(ExtendedTEHandle te)
{
    if (!te)
        return;
    const bool empty = (*te)->selStart == (*te)->selEnd;
    if (!(*te)->active) {
        (*te)->active = 1;
        if (!empty) {
            ExtendedRetraceAireSelectTexte(te);
            return;
        }
    } else if (!empty) {
        return;
    }
    ExtendedTESetCaretPoint(te);
    if (!(*te)->drawSuspended)
        ExtendedAfficheCurseur(te, true);
}

void ExtendedTEDeactivate(ExtendedTEHandle te)
{
    if (!te || !(*te)->active)
        return;
    (*te)->active = 0;
    if ((*te)->selStart != (*te)->selEnd)
        ExtendedRetraceAireSelectTexte(te);
    else
        ExtendedAfficheCurseur(te, false);
}

void ExtendedFixeSelect(int32_t anchor, int32_t active, ExtendedTEHandle te)
{
    if (!te)
        return;
    const int32_t oldLine = CaretLine(te);
    (*te)->selAnchor = anchor;
    (*te)->selActive = active;
    int32_t a, b;
    Order(te, anchor, active, &a, &b);
    const int32_t oldStart = (*te)->selStart, oldEnd = (*te)->selEnd;
    if (a != oldStart || b != oldEnd) {
        if ((*te)->drawSuspended) {
            (*te)->selStart = a;
            (*te)->selEnd = b;
        } else {
            PortScope port(te);
            if (oldStart == oldEnd)
                ExtendedAfficheCurseur(te, false);
            RgnHandle before = ExtendedComputeSelectRgn(oldStart, oldEnd, te);
            (*te)->selStart = a;
            (*te)->selEnd = b;
            RgnHandle after = ExtendedComputeSelectRgn(a, b, te);
            if (before && after) {
                if (!EmptyRgn(after))
                    _UnionRgn(before, after, before);
                ExtendedRetraceRegion(te, before);
            }
            if (before)
                DisposeRgn(before);
            if (after)
                DisposeRgn(after);
        }
        ExtendedFixeStyleNull(te);
        if (a == b)
            ExtendedTESetCaretPoint(te);
    }
    if ((*te)->lineColorOn && CaretLine(te) != oldLine && IsWindowPortOf(te))
        InvalidateView(te);
}

void ExtendedTESetSelect(int32_t start, int32_t end, ExtendedTEHandle te)
{
    if (!te)
        return;
    ExtendedFixeSelect(start, end, te);
    if ((*te)->autoView && (*te)->length > 0)
        ExtendedTESelView(te);
}

void ExtendedTEScroll(int32_t dh, int32_t dv, ExtendedTEHandle te)
{
    if (!te || (*te)->drawSuspended || (dh == 0 && dv == 0))
        return;
    PortScope port(te);
    const bool empty = (*te)->selStart == (*te)->selEnd;
    if (empty)
        ExtendedAfficheCurseur(te, false);
    (*te)->destRect.left += dh;
    (*te)->destRect.right += dh;
    (*te)->destRect.top += dv;
    (*te)->destRect.bottom += dv;
    const Rect view = ViewRect(te);
    RgnHandle exposed = NewRgn();
    if (exposed && qd.thePort) {
        ClipScope clip(view);
        ScrollRect(&view, Clamp16(dh), Clamp16(dv), exposed);
        if (!EmptyRgn(exposed)) {
            Rect band = (*exposed)->rgnBBox;
            InsetRect(&band, -1, -1);
            Rect inside;
            if (SectRect(&band, &view, &inside)) {
                (*te)->eraseRectProc((*te)->eraseContext, &inside, &(*te)->backColor);
                ExtendedTEUpdate(&inside, te);
            }
        }
    }
    if (exposed)
        DisposeRgn(exposed);
    // The caret keeps its place in the text, not on the screen.
    if (empty)
        ExtendedTESetCaretPoint(te);
    ExtendedFixeSelect((*te)->selAnchor, (*te)->selActive, te);
}

void ExtendedTEPinScroll(int32_t dh, int32_t dv, ExtendedTEHandle te)
{
    if (!te)
        return;
    const LongRect d = (*te)->destRect;
    const Rect v = ViewRect(te);
    if (dh > 0 && d.left + dh > v.left)
        dh = v.left - d.left > 0 ? v.left - d.left : 0;
    else if (dh < 0 && d.right + dh < v.right)
        dh = v.right - d.right < 0 ? v.right - d.right : 0;
    if (dv > 0 && d.top + dv > v.top) {
        dv = v.top - d.top > 0 ? v.top - d.top : 0;
    } else if (dv < 0) {
        const int32_t bottom = d.top + (int32_t)ExtendedTEGetHeight(0, (*te)->nLines, te);
        if (bottom + dv < v.bottom)
            dv = v.bottom - bottom < 0 ? v.bottom - bottom : 0;
    }
    ExtendedTEScroll(dh, dv, te);
}

void ExtendedTESelView(ExtendedTEHandle te)
{
    if (!te || !(*te)->autoView || (*te)->length <= 0)
        return;
    LongPoint p;
    ExtendedTEGetPoint((*te)->selActive, te, &p);
    const int32_t h = ExtendedLineHeightAt(te, p.v);
    const Rect v = ViewRect(te);
    int32_t dv = p.v > v.bottom ? v.bottom - p.v : 0;
    if (p.v - h + dv < v.top)
        dv = h + v.top - p.v;
    int32_t dh = p.h > v.right ? v.right - p.h - 1 : 0;
    if (v.left > p.h + dh)
        dh = v.left - p.h;
    if (dh == 0 && dv == 0)
        return;
    if ((*te)->selStart != (*te)->selEnd)
        ExtendedRetraceRect(&v, te);
    ExtendedTEScroll(dh, dv, te);
}

uint8_t ExtendedDefaultClikLoop(LongPoint p, ExtendedTEHandle te)
{
    if (!te)
        return 1;
    const int32_t h = ExtendedLineHeightAt(te, p.v) - 1;
    const Rect v = ViewRect(te);
    int32_t dh = 0, dv = 0;
    if (p.h > v.right)
        dh = -h;
    if (v.left > p.h + dh)
        dh = h;
    if (p.v > v.bottom)
        dv = v.bottom - p.v;
    if (p.v - h + dv < v.top)
        dv = h + v.top - p.v;
    if (dh || dv)
        ExtendedTEPinScroll(dh, dv, te);
    return 1;
}

} // extern "C"
