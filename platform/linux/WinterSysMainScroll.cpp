// Layout, drawing and click tracking of the main window's scroll bars. The
// bars are four plain rectangle fills on the X window: a black frame, grey
// track parts and an orange thumb with a one-point black gap on each side.
#include "WinterSysMainScroll.h"

#include "BackingScale.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "TimeManager.h"
#include "PhysicalWindows.h"
#include "Windows.h"
#include "WinterSysCompositor.h"
#include "WinterSysDrawArea.h"
#include "WinterSysMDI.h"
#include "WinterSysX11.h"

namespace {

// Page clicks repeat only after 11 ticks of TickCount. kOutside replaces both pointer coordinates
// of a click the bars have taken, which puts it far above and to the left of the window.
enum { kVertical = 0, kHorizontal = 1, kPageRepeatTicks = 11, kLineStep = 32, kOutside = -2000 };
// What a press landed on. It is decided once, when the button goes down, and kept while the button
// is held, unless a paged bar disappears meanwhile.
enum { kModeNone = 0, kModePageBack = 1, kModeThumb = 2, kModePageForward = 3 };

// The content area shows the stretch from value to value + page out of minimum to maximum, all in
// points. rect keeps its last place after the bar is hidden, so it means something only together
// with shown.
struct Bar {
    uint8_t shown;
    Rect rect;
    int32_t minimum, maximum, value, page;
};
Bar sBars[2];
// The value the pointer asks for during a thumb drag, before clamping. The click tracking writes
// it and the scroll callback reads it in mode 2, so it must be set before that call.
int32_t sDragValue;

// State of one press, carried from one polling call to the next. tracking is raised by a press
// anywhere, even off the bars, so that sliding onto a bar with the button already down starts
// nothing.
struct Tracking {
    uint8_t tracking;
    int16_t mode;
    int16_t bar;
    uint32_t lastStep;
    // grabOffset is the distance from the thumb's start to the pointer at the press. trackStart
    // and trackEnd bound where the thumb's start may go, so trackEnd is the bar's end less the
    // thumb's length.
    int16_t grabOffset, trackStart, trackEnd;
} sTrack;

bool sColoursAllocated;
unsigned long sThumbPixel, sTrackPixel;
uint8_t sGrowBoxShown;
Rect sGrowBox;
Rect sReserved;

struct Parts {
    Rect before, thumb, after;
};

bool IsEmpty(const Rect &r) { return r.right <= r.left || r.bottom <= r.top; }

Rect Union(const Rect &a, const Rect &b)
{
    // An empty rectangle is left out altogether. Otherwise the zero rectangle a caller starts from
    // would pull the union to (0, 0).
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return Rect{a.top < b.top ? a.top : b.top, a.left < b.left ? a.left : b.left,
                a.bottom > b.bottom ? a.bottom : b.bottom, a.right > b.right ? a.right : b.right};
}

Rect Section(const Rect &a, const Rect &b)
{
    Rect r = {a.top > b.top ? a.top : b.top, a.left > b.left ? a.left : b.left,
              a.bottom < b.bottom ? a.bottom : b.bottom, a.right < b.right ? a.right : b.right};
    // Rectangles that do not meet would give negative sizes, so they all become the zero
    // rectangle, which Fill skips and Inside never matches.
    return IsEmpty(r) ? Rect{} : r;
}

bool Inside(int32_t x, int32_t y, const Rect &r)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The thumb and the track parts before and after it; all empty for a
// hidden bar.
Parts PartsOf(int16_t index)
{
    Parts p = {};
    const Bar &b = sBars[index];
    if (!b.shown)
        return p;
    // The outermost point on each side is left out and stays black as the frame.
    Rect i = {(int16_t)(b.rect.top + 1), (int16_t)(b.rect.left + 1), (int16_t)(b.rect.bottom - 1),
              (int16_t)(b.rect.right - 1)};
    float range = (float)(b.maximum - b.minimum);
    bool horizontal = index == kHorizontal;
    int32_t start = horizontal ? i.left : i.top;
    float length = (float)(horizontal ? i.right - i.left : i.bottom - i.top);
    // With no range to show, the thumb fills the whole inside and both track parts come out empty.
    int32_t thumbStart = start, thumbEnd = start + (int32_t)length;
    if (range > 0) {
        // Example: a horizontal bar from 0 to 102 has its inside from 1 to 101, length 100. With
        // minimum 0, maximum 400, value 100 and page 200 the thumb runs from 100 * 100 / 400 + 1 =
        // 26 to 300 * 100 / 400 + 1 = 76.
        thumbStart = (int32_t)((float)(b.value - b.minimum) * length / range + (float)start);
        thumbEnd = (int32_t)((float)(b.value + b.page - b.minimum) * length / range + (float)start);
    }
    if (horizontal) {
        p.thumb = Section(Rect{i.top, (int16_t)thumbStart, i.bottom, (int16_t)thumbEnd}, i);
        // Ending one point before the thumb leaves the black gap: in the example above this part
        // covers 1 to 25 and the one after covers 77 to 101. A thumb at the very start leaves this
        // part empty.
        p.before = Section(Rect{i.top, i.left, i.bottom, (int16_t)(thumbStart - 1)}, i);
        p.after = Section(Rect{i.top, (int16_t)(thumbEnd + 1), i.bottom, i.right}, i);
    } else {
        p.thumb = Section(Rect{(int16_t)thumbStart, i.left, (int16_t)thumbEnd, i.right}, i);
        p.before = Section(Rect{i.top, i.left, (int16_t)(thumbStart - 1), i.right}, i);
        p.after = Section(Rect{(int16_t)(thumbEnd + 1), i.left, i.bottom, i.right}, i);
    }
    return p;
}

void Fill(const WinterMDIView &view, unsigned long pixel, Rect r)
{
    if (IsEmpty(r))
        return;
    // r is a copy, so scaling it by the interface percentage leaves the caller's layout in points.
    TeloZoomRect(&r, TeloGetInterfaceScalePercent());
    Display *display = (Display *)view.display;
    XSetForeground(display, (GC)view.gc, pixel);
    XFillRectangle(display, (Window)view.window, (GC)view.gc, r.left, r.top, (unsigned)(r.right - r.left),
                   (unsigned)(r.bottom - r.top));
}

void AllocateColours(Display *display)
{
    // The pixel values are asked of the X server once and shared by both bars from then on.
    if (sColoursAllocated)
        return;
    Colormap map = DefaultColormap(display, DefaultScreen(display));
    XColor thumb = {0, 0xFFFF, 0x8000, 0x0000, DoRed | DoGreen | DoBlue, 0};
    XColor track = {0, 0xE000, 0xE000, 0xE000, DoRed | DoGreen | DoBlue, 0};
    XAllocColor(display, map, &thumb);
    XAllocColor(display, map, &track);
    sThumbPixel = thumb.pixel;
    sTrackPixel = track.pixel;
    sColoursAllocated = true;
}

Rect WindowBounds(WindowRecord *w)
{
    // The structure region's box is preferred; a window without that region is measured by its
    // screen rectangle instead.
    if (w->strucRgn && *w->strucRgn)
        return (*w->strucRgn)->rgnBBox;
    Rect r;
    WinterGetWindowScreenRect(w, &r);
    return r;
}

bool FrameHasPixels() { return TeloFrameGrafPort.drawArea[0] != nullptr; }

} // namespace

extern "C" {

void WinterSysGetMDIScrollSize(int16_t *vWidth, int16_t *hHeight)
{
    if (vWidth)
        *vWidth = kWinterMainScrollSize;
    if (hHeight)
        *hHeight = kWinterMainScrollSize;
}

void SystemDependantGetMDIMargins(Rect *rect)
{
    if (rect)
        *rect = Rect{0, 0, (int16_t)(sBars[kHorizontal].shown ? kWinterMainScrollSize : 0),
                     (int16_t)(sBars[kVertical].shown ? kWinterMainScrollSize : 0)};
}

void SystemDependantSetMDIReservedMargins(const Rect *rect) { sReserved = rect ? *rect : Rect{}; }

void SystemDependantManageMainScrollBars(void)
{
    if (FrameHasPixels())
        WinterComputeMainScrollBars();
}

void WinterComputeMainScrollBars(void)
{
    const int16_t k = kWinterMainScrollSize;
    Rect u = {};
    // Hidden and pinned windows do not count towards the range.
    for (WindowRecord *w = WindowList; w; w = w->nextWindow)
        if (w->visible && !w->pinned)
            u = Union(u, WindowBounds(w));
    Rect a = {};
    WinterSysGetMDIInfo(&a, nullptr);
    a.top = (int16_t)(a.top + sReserved.top);
    a.left = (int16_t)(a.left + sReserved.left);
    a.bottom = (int16_t)(a.bottom + sReserved.bottom);
    a.right = (int16_t)(a.right + sReserved.right);
    // Without windows the union is the content area itself, so neither test below finds an
    // overhang and both bars go away.
    if (IsEmpty(u))
        u = a;
    if (IsEmpty(a))
        return;
    bool enabled = TeloIsMainScrollBarsEnabled() != 0;
    // A window must reach more than a bar's thickness beyond an edge before a bar appears. The
    // left and top edges count only while main scroll bars are enabled; the right and bottom edges
    // count regardless.
    bool horizontal = (enabled && u.left < a.left - k) || u.right > a.right + k;
    if (horizontal)
        a.bottom = (int16_t)(a.bottom - k);
    // When the horizontal bar has just taken its strip, the slack at the bottom is used up. With a
    // bottom of 600, a window ending at 603 needs no vertical bar alone (603 > 606 fails), but
    // needs one beside a horizontal bar (603 > 600).
    bool vertical = (enabled && u.top < a.top - k) || u.bottom > a.bottom + k;
    if (!vertical) {
        if (!horizontal && sBars[kHorizontal].shown)
            WinterSysSetStateMDIScroll(kHorizontal, nullptr);
        if (sBars[kVertical].shown)
            WinterSysSetStateMDIScroll(kVertical, nullptr);
        sGrowBoxShown = 0;
        if (horizontal) {
            Rect h = {a.bottom, a.left, (int16_t)(a.bottom + k), a.right};
            WinterSysSetStateMDIScroll(kHorizontal, &h);
        }
    } else {
        // The old right edge is kept because the horizontal bar runs under the vertical one to the
        // corner.
        int16_t r0 = a.right;
        a.right = (int16_t)(a.right - k);
        if (horizontal) {
            Rect h = {a.bottom, a.left, (int16_t)(a.bottom + k), r0};
            WinterSysSetStateMDIScroll(kHorizontal, &h);
        } else if (u.right <= a.right + k) {
            if (sBars[kHorizontal].shown)
                WinterSysSetStateMDIScroll(kHorizontal, nullptr);
            sGrowBoxShown = 0;
        } else {
            // The vertical bar's own strip has made the width too small, so a horizontal bar is
            // needed after all. With a right edge of 800, a window ending at 803 passed the first
            // test (806) but not this one (794 + 6 = 800). The bottom edge gives up its strip only
            // now.
            a.bottom = (int16_t)(a.bottom - k);
            Rect h = {a.bottom, a.left, (int16_t)(a.bottom + k), r0};
            WinterSysSetStateMDIScroll(kHorizontal, &h);
        }
        // Built last, since a.bottom may have moved just above; the vertical bar then stops where
        // the horizontal one begins.
        Rect v = {a.top, a.right, a.bottom, (int16_t)(a.right + k)};
        WinterSysSetStateMDIScroll(kVertical, &v);
        if (sBars[kHorizontal].shown) {
            Rect g = {a.bottom, a.right, (int16_t)(a.bottom + k), (int16_t)(a.right + k)};
            WinterSysSetStateMDIGrowBox(&g);
            sGrowBox = g;
            sGrowBoxShown = 1;
        }
    }
    // The range covers the windows and the content area together, and the area's own edge is the
    // value. With an area from 0 to 800 and windows from -100 to 900 the horizontal bar gets
    // minimum -100, maximum 900, value 0 and page 800.
    Rect t = Union(u, a);
    if (sBars[kHorizontal].shown)
        WinterSysSetMDIScrollValue(kHorizontal, t.left, t.right, a.left, a.right - a.left);
    if (sBars[kVertical].shown)
        WinterSysSetMDIScrollValue(kVertical, t.top, t.bottom, a.top, a.bottom - a.top);
    qd.screenBits.bounds = TeloFrameGrafPort.portRect;
}

void WinterSysSetStateMDIScroll(int16_t bar, const Rect *rect)
{
    if (bar != kVertical && bar != kHorizontal)
        return;
    Bar &b = sBars[bar];
    // A null or empty rectangle means hide. A shown bar is drawn here with its previous values;
    // the layout then sets the new ones, which draws it again.
    if (rect && !IsEmpty(*rect)) {
        b.shown = 1;
        b.rect = *rect;
        WinterSysDrawMainScrollBar(bar);
        return;
    }
    // Only a bar that was really on screen leaves a strip to be filled again from the view's
    // contents.
    bool wasShown = b.shown;
    b.shown = 0;
    if (wasShown)
        WinterSysTransferMDIAreaToView(b.rect.left, b.rect.top, b.rect.right - b.rect.left, b.rect.bottom - b.rect.top);
}

void WinterSysSetStateMDIGrowBox(const Rect *) {}

Boolean WinterSysIsMDIScrollShown(int16_t bar, Rect *rect)
{
    if (bar != kVertical && bar != kHorizontal)
        return false;
    if (rect)
        *rect = sBars[bar].rect;
    return sBars[bar].shown;
}

Boolean WinterSysIsMDIGrowBoxShown(void) { return sGrowBoxShown; }

void WinterSysSetMDIScrollValue(int16_t bar, int32_t min, int32_t max, int32_t value, int32_t page)
{
    if (bar != kVertical && bar != kHorizontal)
        return;
    // The upper limit is applied before the lower one, so minimum wins when the page is larger
    // than the range: from 0 to 100 with page 150, value 20 first becomes -50 and then 0.
    if (value + page > max)
        value = max - page;
    if (value < min)
        value = min;
    Bar &b = sBars[bar];
    b.minimum = min;
    b.maximum = max;
    b.value = value;
    b.page = page;
    WinterSysDrawMainScrollBar(bar);
}

void WinterSysGetMDIScrollValue(int16_t bar, int32_t *min, int32_t *max, int32_t *value, int32_t *page,
                                int32_t *drag)
{
    // Unlike the other calls, which ignore an unknown bar number, this one answers for the
    // vertical bar.
    const Bar &b = sBars[bar == kHorizontal ? kHorizontal : kVertical];
    if (min)
        *min = b.minimum;
    if (max)
        *max = b.maximum;
    if (value)
        *value = b.value;
    if (page)
        *page = b.page;
    if (drag)
        *drag = sDragValue;
}

void WinterSysDrawMainScrollBar(int16_t bar)
{
    WinterMDIView view;
    if ((bar != kVertical && bar != kHorizontal) || !sBars[bar].shown || !WinterSysGetMDIView(&view))
        return;
    Display *display = (Display *)view.display;
    AllocateColours(display);
    Parts p = PartsOf(bar);
    // The whole bar goes black first; the frame and the gaps are what the three fills after it
    // leave uncovered.
    Fill(view, BlackPixel(display, DefaultScreen(display)), sBars[bar].rect);
    Fill(view, sTrackPixel, p.before);
    Fill(view, sTrackPixel, p.after);
    Fill(view, sThumbPixel, p.thumb);
    // Sends the requests now instead of leaving them in Xlib's buffer until a later call empties
    // it.
    XFlush(display);
}

void WinterSysManageClickInMainScroll(int32_t *x, int32_t *y, uint32_t *buttons)
{
    if (!x || !y || !buttons)
        return;
    if (!(*buttons & Button1Mask)) {
        // The release calls back with delta 0, which scrolls nothing but recomputes the bars. A
        // thumb drag needs this, because the range stays frozen while it lasts.
        if (sTrack.mode != kModeNone)
            SystemDependantMDIScrollCallback(sTrack.bar, 0, 0);
        sTrack.mode = kModeNone;
        sTrack.tracking = 0;
        return;
    }
    if (!sTrack.tracking) {
        sTrack.tracking = 1;
        int16_t index = kHorizontal;
        // The horizontal bar is tried first, and a press outside it is tested against the vertical
        // one. A hidden bar has empty parts, so it cannot be hit.
        Parts p = PartsOf(kHorizontal);
        if (!sBars[kHorizontal].shown || !Inside(*x, *y, sBars[kHorizontal].rect)) {
            index = kVertical;
            p = PartsOf(kVertical);
        }
        sTrack.bar = index;
        const Bar &b = sBars[index];
        bool horizontal = index == kHorizontal;
        if (Inside(*x, *y, p.before)) {
            sTrack.mode = kModePageBack;
            // Zero makes the last step look long past, so the first page step comes at once
            // instead of after the repeat delay.
            sTrack.lastStep = 0;
            sDragValue = 0;
        } else if (Inside(*x, *y, p.thumb)) {
            sTrack.mode = kModeThumb;
            int16_t thumbStart = horizontal ? p.thumb.left : p.thumb.top;
            int16_t thumbLength = horizontal ? p.thumb.right - p.thumb.left : p.thumb.bottom - p.thumb.top;
            sTrack.grabOffset = (int16_t)((horizontal ? *x : *y) - thumbStart);
            sTrack.trackStart = horizontal ? b.rect.left : b.rect.top;
            sTrack.trackEnd = (int16_t)((horizontal ? b.rect.right : b.rect.bottom) - thumbLength);
        } else if (Inside(*x, *y, p.after)) {
            sTrack.mode = kModePageForward;
            sTrack.lastStep = 0;
            sDragValue = 0;
        } else {
            // A press on the frame, on a gap or off the bars returns with buttons and position
            // unchanged, leaving the click to the caller. tracking stays up until release.
            sTrack.mode = kModeNone;
            return;
        }
    }
    if (sTrack.mode == kModeNone)
        return;
    const Bar &b = sBars[sTrack.bar];
    if (sTrack.mode == kModeThumb) {
        int32_t pointer = sTrack.bar == kHorizontal ? *x : *y;
        int32_t span = sTrack.trackEnd - sTrack.trackStart;
        sDragValue = b.minimum;
        // Maps the thumb's start to a value. In the example of PartsOf (thumb 26 to 76, span 102 -
        // 50 = 52), a grab at 30 has offset 4 and gives 200 * 26 / 52 = 100, the current value; a
        // pointer at 56 gives 200, the last full page.
        if (span != 0)
            sDragValue = b.minimum + (b.maximum - b.minimum - b.page) * (pointer - sTrack.grabOffset - sTrack.trackStart) / span;
        SystemDependantMDIScrollCallback(sTrack.bar, 2, 0);
    } else if (b.shown) {
        uint32_t now = TickCount();
        // The unsigned difference stays right when the tick counter wraps round. Between steps the
        // callback still runs with delta 0, which keeps the layout up to date.
        if (now - sTrack.lastStep < kPageRepeatTicks) {
            SystemDependantMDIScrollCallback(sTrack.bar, 1, 0);
        } else {
            sTrack.lastStep = now;
            SystemDependantMDIScrollCallback(sTrack.bar, 1, sTrack.mode == kModePageBack ? -1 : 1);
        }
    } else {
        // The bar vanished under a held button, for instance because the last step brought every
        // window into view. Paging ends, and tracking stays up so that a new press is needed.
        sTrack.mode = kModeNone;
        SystemDependantMDIScrollCallback(sTrack.bar, 0, 0);
    }
    *buttons = 0;
    *x = *y = kOutside;
}

void SystemDependantMDIScrollCallback(int16_t bar, int16_t mode, int32_t delta)
{
    if (bar != kVertical && bar != kHorizontal)
        return;
    const Bar &b = sBars[bar];
    // Copies, because b refers to the live bar and the range must stay the same while the windows
    // are being moved.
    int32_t minimum = b.minimum, maximum = b.maximum, value = b.value, page = b.page;
    int32_t next = value;
    if (mode == 1)
        next = value + (delta * page) / 2;
    else if (mode == 2)
        next = sDragValue;
    else if (mode == 0)
        next = value + delta * kLineStep;
    // Same order of limits as in WinterSysSetMDIScrollValue: minimum wins when the page exceeds
    // the range.
    if (next + page > maximum)
        next = maximum - page;
    if (next < minimum)
        next = minimum;
    // Windows move against the value: half a page forward with page 800 gives a shift of -400,
    // which moves them left or up.
    int32_t shift = value - next;
    if (shift != 0) {
        for (WindowRecord *w = WindowList; w; w = w->nextWindow) {
            // Hidden windows are moved too, though they do not count towards the range, so they
            // keep their place relative to the others.
            if (w->pinned)
                continue;
            // The port rectangle supplies the size; it is carried to the window's shifted global
            // position, so the window moves without being resized.
            Rect r = w->port.portRect;
            int16_t h = (int16_t)(w->port.globalPosition.h + (bar == kHorizontal ? shift : 0));
            int16_t v = (int16_t)(w->port.globalPosition.v + (bar == kVertical ? shift : 0));
            _OffsetRect(&r, (int16_t)(h - r.left), (int16_t)(v - r.top));
            TeloMoveAndSizeWindow(w, 0, &r, 0, 0, 0, 0);
        }
    }
    // While the thumb is dragged only the value changes. Recomputing would derive a new range from
    // the moved windows and shift the scale under the pointer. The other modes lay the bars out
    // afresh from the windows' new places.
    if (mode == 2)
        WinterSysSetMDIScrollValue(bar, minimum, maximum, next, page);
    else if (FrameHasPixels())
        WinterComputeMainScrollBars();
}

} // extern "C"
