// Dirty-rectangle bookkeeping of the ports. The list holds five slots and
// merges by the area a merge would send needlessly, so each port costs at
// most five platform transfers per update pass.
#include "DirtyRects.h"

#include "Offscreen.h"
#include "QuickDraw.h"
#include "Windows.h"
#include "PhysicalWindows.h"
#include "WinterSysCompositor.h"
#include "WinterSysStubs.h"

static int64_t Area(const Rect *r)
{
    return (int64_t)(r->right - r->left) * (int64_t)(r->bottom - r->top);
}

static void Union(const Rect *a, const Rect *b, Rect *dst)
{
    Rect u;
    u.left = a->left < b->left ? a->left : b->left;
    u.top = a->top < b->top ? a->top : b->top;
    u.right = a->right > b->right ? a->right : b->right;
    u.bottom = a->bottom > b->bottom ? a->bottom : b->bottom;
    *dst = u;
}

static bool IsFree(const Rect *r)
{
    return r->left == 0 && r->top == 0 && r->right == 0 && r->bottom == 0;
}

static bool Meets(const Rect *a, const Rect *b)
{
    return a->left < b->right && b->left < a->right && a->top < b->bottom && b->top < a->bottom;
}

// Hands every non-empty slot of the port to the platform and frees it,
// then runs the window's flush hook when the platform asked for it. True
// when something was handed over.
static bool HandOverPort(void *physicalWindow, GrafPort *port)
{
    bool handed = false, flush = false;
    for (int i = 0; i < kTeloDirtySlots; i++) {
        Rect *s = &port->dirtyRects[i];
        if (!EmptyRect(s)) {
            if (SystemDependantInvalidateRect(physicalWindow, port, s))
                flush = true;
            handed = true;
        }
        *s = Rect{};
    }
    if (flush)
        SystemDependantDirtyProcessWindow(physicalWindow);
    return handed;
}

// A pane or window takes part in a pass while it has pixels and its first
// slot holds something.
static bool WantsTransfer(WindowPeek w)
{
    return w->port.drawArea[0] && !EmptyRect(&w->port.dirtyRects[0]);
}

// The visible window nearest the back of the list that wants a transfer.
static WindowPeek BackmostDirtyWindow(void)
{
    WindowPeek found = nullptr;
    for (WindowPeek w = WindowList; w; w = w->nextWindow) {
        if (w->visible && WantsTransfer(w))
            found = w;
    }
    return found;
}

// Asks the platform to redraw the port's whole pixel area.
static void InvalidateWholePort(void *physicalWindow, GrafPort *port)
{
    Rect r;
    _SetRect(&r, 0, 0, TeloGetPortPhysicalWidth(port), TeloGetPortPhysicalHeight(port));
    if (EmptyRect(&r))
        return; // no pixels yet
    if (SystemDependantInvalidateRect(physicalWindow, port, &r))
        SystemDependantDirtyProcessWindow(physicalWindow);
}

extern "C" {

int32_t GetExtraZoneBetweenRect(const Rect *a, const Rect *b)
{
    Rect u;
    Union(a, b, &u);
    int64_t extra = Area(&u) - Area(a) - Area(b);
    if (extra > INT32_MAX)
        return INT32_MAX;
    if (extra < INT32_MIN)
        return INT32_MIN;
    return (int32_t)extra;
}

void TeloAddDirtyRectToList(Rect *slots, const Rect *limits, const Rect *r)
{
    Rect c;
    if (!SectRect(r, limits, &c))
        return; // nothing of it can reach the screen
    int best = 0;
    int32_t bestCost = INT32_MAX;
    for (int i = 0; i < kTeloDirtySlots; i++) {
        Rect *s = &slots[i];
        if (IsFree(s)) {
            *s = c;
            return;
        }
        if (Meets(s, &c)) {
            Union(s, &c, s);
            return;
        }
        int32_t cost = GetExtraZoneBetweenRect(s, &c);
        if (cost <= kTeloDirtyMergeSlack) {
            Union(s, &c, s);
            return;
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = i;
        }
    }
    Union(&slots[best], &c, &slots[best]);
}

void TeloAddDirtyRectPort(GrafPort *port, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    if (!port || (left == 0 && top == 0 && right == 0 && bottom == 0))
        return;
    // The clip box: the effective clip of the current port, else the port's
    // own clip and visible boxes.
    Rect clipBox;
    if (port == qd.thePort && TeloRgnClip && *TeloRgnClip && !TeloIsRecalculeRgnClip) {
        clipBox = (*TeloRgnClip)->rgnBBox;
    } else {
        Rect vis = port->visRgn && *port->visRgn ? (*port->visRgn)->rgnBBox : port->portRect;
        Rect clip = port->clipRgn && *port->clipRgn ? (*port->clipRgn)->rgnBBox : vis;
        SectRect(&vis, &clip, &clipBox);
        _OffsetRect(&clipBox, (int16_t)-port->portBits.bounds.left, (int16_t)-port->portBits.bounds.top);
    }
    // One pixel more on each side, without wrapping a wide-open box.
    clipBox.left = (int16_t)(clipBox.left > -32768 ? clipBox.left - 1 : clipBox.left);
    clipBox.top = (int16_t)(clipBox.top > -32768 ? clipBox.top - 1 : clipBox.top);
    clipBox.right = (int16_t)(clipBox.right < 32767 ? clipBox.right + 1 : clipBox.right);
    clipBox.bottom = (int16_t)(clipBox.bottom < 32767 ? clipBox.bottom + 1 : clipBox.bottom);
    Rect limits = port->portRect;
    _OffsetRect(&limits, (int16_t)-limits.left, (int16_t)-limits.top);
    bool margins = port != &TeloFrameGrafPort && !port->systemDrawFlag;
    const Rect &m = port->frameMargins; // widths: top, left, bottom, right
    if (margins) {
        limits.right = (int16_t)(limits.right + m.left + m.right);
        limits.bottom = (int16_t)(limits.bottom + m.top + m.bottom);
        _OffsetRect(&clipBox, m.left, m.top);
    }
    SectRect(&limits, &clipBox, &limits);
    Rect r;
    _SetRect(&r, left, top, (int16_t)(right + 1), (int16_t)(bottom + 1));
    if (!port->systemDrawFlag)
        _OffsetRect(&r, m.left, m.top);
    TeloAddDirtyRectToList(port->dirtyRects, &limits, &r);
}

void TeloAddDirtyRect(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    TeloAddDirtyRectPort(qd.thePort, left, top, right, bottom);
}

void TeloUpdateDirtyWindows(void)
{
    SystemDependantStartDirtyProcess();
    bool handed;
    do {
        GrafPort *bar = SystemDependantGetMenuBarGrafPort();
        if (TeloMenuBarWnd && bar)
            HandOverPort(TeloMenuBarWnd, bar);
        handed = false;
        if (TeloFrameWnd && HandOverPort(TeloFrameWnd, &TeloFrameGrafPort))
            handed = true;
        for (WindowPeek pane = WindowPaneList; pane; pane = pane->nextWindow) {
            if (!WantsTransfer(pane))
                continue;
            TeloProcessTranslucentDirtyRect(pane);
            if (pane->platformWindow && HandOverPort(pane->platformWindow, &pane->port))
                handed = true;
        }
        // Back to front, looking again from the front after each window:
        // the translucency layer may have dirtied windows beneath it.
        while (WindowPeek w = BackmostDirtyWindow()) {
            TeloProcessTranslucentDirtyRect(w);
            if (!w->platformWindow)
                w->port.dirtyRects[0] = Rect{}; // nothing can show it
            else if (HandOverPort(w->platformWindow, &w->port))
                handed = true;
        }
    } while (handed);
    SystemDependantEndDirtyProcess();
}

void TeloGlobalInvalidateAllWindows(void)
{
    InvalidateWholePort(TeloFrameWnd, &TeloFrameGrafPort);
    GrafPort *bar = SystemDependantGetMenuBarGrafPort();
    if (bar)
        InvalidateWholePort(TeloMenuBarWnd, bar);
    for (WindowPeek w = WindowList; w; w = w->nextWindow)
        InvalidateWholePort(w->platformWindow, &w->port);
}

} // extern "C"
