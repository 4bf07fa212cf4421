// The compositor: dirty rectangles of every port become at most five
// rectangles of the main window; each is rebuilt from the bottom layer up
// (desktop background, windows back to front, menu panes, menu bar) in the
// main draw area, then transferred to the X window.
#include "WinterSysCompositor.h"

#include "Appearance.h"
#include "ColorManager.h"
#include "DirtyRects.h"
#include "Offscreen.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "ThemeLoad.h"
#include "PhysicalWindows.h"
#include "Windows.h"
#include "WinterSysDnD.h"
#include "WinterSysEvents.h"
#include "WinterSysMDI.h"
#include "WinterSysMainScroll.h"
#include "WinterSysPort.h"
#include "WinterSysWindowShape.h"

#include <string.h>

namespace {

// In main-window points. A free slot is an empty rectangle, so no count is kept and a zeroed array
// means nothing is dirty.
Rect sDirty[kWinterDirtySlots];
// Null until SystemDependantUpdateAll has built it; a redraw without it leaves out the bottom
// layer.
GrafPort *sBackground;        // desktop background, the bottom layer
// Rebuilt at each redraw except for classShadow, which SystemDependantUpdateAll sets and the
// redraw carries over.
WindowRecord sMenuBarLayer;   // a copy of the menu bar's port, composited last

bool IsEmpty(const Rect &r) { return r.right <= r.left || r.bottom <= r.top; }

bool Contains(const Rect &outer, const Rect &inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Strict comparisons: rectangles that only share an edge, such as 0 to 10 and 10 to 20, do not
// meet.
bool Meets(const Rect &a, const Rect &b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Rectangles that do not meet give an inverted result, which IsEmpty reports as empty; callers
// test it before copying.
Rect Intersection(const Rect &a, const Rect &b)
{
    Rect r = {a.top > b.top ? a.top : b.top, a.left > b.left ? a.left : b.left,
              a.bottom < b.bottom ? a.bottom : b.bottom, a.right < b.right ? a.right : b.right};
    return r;
}

// The bounding box of both. An empty rectangle at 0,0 would stretch it to that corner, so callers
// test for emptiness first.
Rect Union(const Rect &a, const Rect &b)
{
    Rect r = {a.top < b.top ? a.top : b.top, a.left < b.left ? a.left : b.left,
              a.bottom > b.bottom ? a.bottom : b.bottom, a.right > b.right ? a.right : b.right};
    return r;
}

// Where a port's pixel area starts, in main-window points: its content
// origin less its frame margins (none for content-only ports and the frame).
Point StructureOrigin(const GrafPort *port)
{
    Point p = port->globalPosition;
    if (port != &TeloFrameGrafPort && !port->systemDrawFlag) {
        p.h = (int16_t)(p.h - port->frameMargins.left);
        p.v = (int16_t)(p.v - port->frameMargins.top);
    }
    return p;
}

WinterDrawArea *AreaOf(WindowRecord *w) { return (WinterDrawArea *)w->port.drawArea[0]; }

// The rectangle a window covers now: its deferred destination during a
// deferred show.
Rect PlaceOf(WindowRecord *w)
{
    if (w->deferredShow)
        return w->deferredDstRect;
    Rect r;
    WinterGetWindowScreenRect(w, &r);
    return r;
}

// The size comes from dst alone; of src only the top left corner counts.
void CopyPart(WinterDrawArea *from, const Rect &src, WinterDrawArea *to, const Rect &dst, int16_t transparency)
{
    WinterCopyDrawArea(from, src.left, src.top, dst.right - dst.left, dst.bottom - dst.top, to, dst.left, dst.top,
                       transparency);
}

// Draws one layer's share of dirty. The early test uses the place grown by the shadow, since a
// shadow can reach into dirty when the window itself does not.
void DrawOne(WindowRecord *w, WinterDrawArea *target, const Rect &dirty)
{
    WinterDrawArea *area = AreaOf(w);
    if (!w->visible || !area)
        return;
    if (w->deferredShow) {
        Rect d = w->deferredDstRect, grown = d;
        WinterAddShadowToRect(&w->classShadow, &grown);
        if (!Meets(grown, dirty))
            return;
        Rect v = Intersection(d, dirty);
        const Rect &s = w->deferredSrcRect;
        // The visible part moved from the destination into the source. With a destination of 100
        // to 300 across, a source of 20 to 220 and a dirty part of 150 to 250, columns 70 to 170
        // are copied.
        Rect src = {(int16_t)(s.top + v.top - d.top), (int16_t)(s.left + v.left - d.left),
                    (int16_t)(s.bottom + v.bottom - d.bottom), (int16_t)(s.right + v.right - d.right)};
        // An opaque destination that holds all of dirty would cover the shadow there, so only the
        // pixels are copied.
        if (w->transparency == 0 && Contains(d, dirty)) {
            CopyPart(area, src, target, v, kWinterOpaque);
            return;
        }
        WinterDrawShadow(target, w, &d, &dirty);
        // Empty when only the shadow reaches dirty.
        if (!IsEmpty(v))
            CopyPart(area, src, target, v, (int16_t)w->transparency);
        return;
    }
    Rect r;
    WinterGetWindowScreenRect(w, &r);
    Rect grown = r;
    WinterAddShadowToRect(&w->classShadow, &grown);
    if (!Meets(grown, dirty))
        return;
    // The shadow goes first so that the window is drawn over it.
    if (w->transparency || !Contains(r, dirty))
        WinterDrawShadow(target, w, &r, &dirty);
    WinterDrawClippedShapedWindow(w, area, target, &r, &dirty);
}

// Draws from `last` forward to `first`: back to front.
void DrawBackToFront(WindowRecord *first, WindowRecord *last, WinterDrawArea *target, const Rect &dirty)
{
    // The recursion goes to the far end of the range before anything is drawn, so its depth is the
    // number of layers in the range.
    if (first != last && first->nextWindow)
        DrawBackToFront(first->nextWindow, last, target, dirty);
    DrawOne(first, target, dirty);
}

} // namespace

extern "C" {

// Nothing to prepare: rectangles gather in sDirty as ports are invalidated, and
// SystemDependantEndDirtyProcess does the redraw.
void SystemDependantStartDirtyProcess(void) {}
void SystemDependantDirtyProcessWindow(void *) {}
void TeloProcessTranslucentDirtyRect(WindowRecord *) {}

Boolean SystemDependantInvalidateRect(void *, GrafPort *port, const Rect *rect)
{
    if (!port || !rect || IsEmpty(*rect))
        return 0;
    Point o = StructureOrigin(port);
    Rect r = *rect;
    _OffsetRect(&r, o.h, o.v);
    for (Rect &slot : sDirty) {
        // The first slot that is free, overlaps, or is close enough takes the rectangle. Slots are
        // not merged with one another, so two may come to overlap; that part is then merely
        // redrawn twice.
        if (IsEmpty(slot) || Meets(slot, r) || GetExtraZoneBetweenRect(&slot, &r) <= kWinterMergeWaste) {
            slot = IsEmpty(slot) ? r : Union(slot, r);
            return 0;
        }
    }
    // All slots are in use and far away: the one with the least waste grows to take the rectangle.
    // If none is below the starting bound, slot 0 takes it, so no rectangle is lost.
    int32_t best = 0, bestWaste = 999999;
    for (int32_t i = 0; i < kWinterDirtySlots; i++) {
        int32_t waste = GetExtraZoneBetweenRect(&sDirty[i], &r);
        if (waste < bestWaste) {
            bestWaste = waste;
            best = i;
        }
    }
    sDirty[best] = Union(sDirty[best], r);
    return 0;
}

void SystemDependantEndDirtyProcess(void)
{
    for (Rect &slot : sDirty) {
        if (IsEmpty(slot))
            continue;
        // The slot is copied and freed before the redraw, so that a rectangle added during the
        // redraw is not wiped afterwards.
        Rect r = slot;
        slot = Rect{};
        WinterMDIRedraw(r.left, r.top, r.right - r.left, r.bottom - r.top, true);
    }
}

void WinterGetDirtyList(Rect out[kWinterDirtySlots]) { memcpy(out, sDirty, sizeof sDirty); }

// The size is that of the draw area, not of portRect. A window without a draw area gives an empty
// rectangle at its origin.
void WinterGetWindowScreenRect(WindowRecord *window, Rect *out)
{
    WinterDrawArea *area = AreaOf(window);
    Point o = StructureOrigin(&window->port);
    int32_t w = area ? area->width : 0, h = area ? area->height : 0;
    out->left = o.h;
    out->top = o.v;
    out->right = (int16_t)(o.h + w);
    out->bottom = (int16_t)(o.v + h);
}

// Sides move outward only. With a horizontal offset of 10, a blur of 8 and no spread, the left sum
// is 2 and the left side stays; with an offset of 4 it is -4 and the side moves out by 4.
void WinterAddShadowToRect(const TeloWindowShadow *shadow, Rect *rect)
{
    if (!shadow || !rect)
        return;
    int32_t ox = shadow->offsetH, oy = shadow->offsetV, b = shadow->blurRadius, s = shadow->spread;
    if (ox - b - s < 0) {
        rect->left = (int16_t)(rect->left + ox - b - s);
        rect->right = (int16_t)(rect->right - (ox - b - s));
    }
    if (oy - b - s < 0) {
        rect->top = (int16_t)(rect->top + oy - b - s);
        rect->bottom = (int16_t)(rect->bottom - (oy - b - s));
    }
    if (ox + b + s > 0)
        rect->right = (int16_t)(rect->right + ox + b + s);
    if (oy + b + s > 0)
        rect->bottom = (int16_t)(rect->bottom + oy + b + s);
}

void WinterCompositeWindows(WindowRecord *first, WinterDrawArea *target, const Rect *dirty)
{
    if (!first || !target || !dirty)
        return;
    WindowRecord *start = nullptr, *last = first;
    // Searches from the front for a visible, opaque window whose place holds all of dirty. Drawing
    // starts there and the windows behind it are skipped; if there is none, the whole list is
    // drawn.
    for (WindowRecord *w = first; w; w = w->nextWindow) {
        last = w;
        if (!start && w->visible && AreaOf(w) && w->transparency == 0 && Contains(PlaceOf(w), *dirty))
            start = w;
        if (start)
            break;
    }
    DrawBackToFront(first, start ? start : last, target, *dirty);
}

void WinterMDIRedraw(int32_t x, int32_t y, int32_t width, int32_t height, Boolean transfer)
{
    WinterDrawArea *main = (WinterDrawArea *)WinterSysGetMDIDrawArea();
    if (!main)
        return;
    // Clips to the main area: x = -10 with a width of 50 gives columns 0 to 40.
    int32_t left = x < 0 ? 0 : x, top = y < 0 ? 0 : y;
    int32_t right = x + width > main->width ? main->width : x + width;
    int32_t bottom = y + height > main->height ? main->height : y + height;
    if (right <= left || bottom <= top)
        return;
    Rect r = {(int16_t)top, (int16_t)left, (int16_t)bottom, (int16_t)right};
    if (sBackground && sBackground->drawArea[0])
        WinterCopyDrawArea((WinterDrawArea *)sBackground->drawArea[0], left, top, right - left, bottom - top, main,
                           left, top, kWinterOpaque);
    // Each list makes its own search for a covering window, so a pane that covers the rectangle
    // does not spare the windows below it from being drawn.
    WinterCompositeWindows(WindowList, main, &r);
    WinterCompositeWindows(WindowPaneList, main, &r);
    GrafPort *bar = &TeloMenuBarGrafPort;
    if (bar->pixelDepth && MBarHeight != 0) {
        int16_t frameWidth = (int16_t)(TeloFrameGrafPort.portRect.right - TeloFrameGrafPort.portRect.left);
        // The bar follows the frame's width and MBarHeight, and is resized here, before its port
        // is copied into the layer.
        if (bar->portRect.right - bar->portRect.left != frameWidth || bar->portRect.bottom - bar->portRect.top != MBarHeight) {
            TeloPortSize(bar, frameWidth, MBarHeight, 0, 0, 1);
            TeloMenuBarWnd = (void *)1;
        }
        // The shadow is saved across the clearing. The cleared nextWindow makes the layer a list
        // of one, and the fresh port copy picks up the draw area the bar has now.
        TeloWindowShadow shadow = sMenuBarLayer.classShadow;
        memset(&sMenuBarLayer, 0, sizeof sMenuBarLayer);
        sMenuBarLayer.port = *bar;
        sMenuBarLayer.classShadow = shadow;
        sMenuBarLayer.visible = 1;
        WinterCompositeWindows(&sMenuBarLayer, main, &r);
    }
    if (transfer)
        WinterSysTransferMDIAreaToView(x, y, width, height);
}

void SystemDependantUpdateAll(void)
{
    WinterDrawArea *main = (WinterDrawArea *)WinterSysGetMDIDrawArea();
    if (!main)
        return;
    GrafPort *saved;
    // The caller's port is put back once the background is painted.
    GetPort(&saved);
    if (sBackground)
        TeloClosePortOffscreen(sBackground);
    uint16_t depth = TeloFrameGrafPort.pixelDepth ? TeloFrameGrafPort.pixelDepth : 32;
    sBackground = TeloCreatePortOffscreen((int16_t)main->width, (int16_t)main->height, depth);
    // Without memory for the port sBackground stays null, and redraws go on without a background.
    if (sBackground) {
        TeloAllocatePortForDraw(sBackground);
        // The theme's background picture, or the desk pattern.
        TeloPaintDesktop(sBackground);
    }
    _SetPort(saved);
    // Must come before the redraw, which reads this shadow for the menu bar layer.
    TeloGetDefaultWindowClassShadow(1, &sMenuBarLayer.classShadow);
    WinterMDIRedraw(0, 0, main->width, main->height, true);
}

void SystemDependantAddWindowToBackgroundDirty(WindowRecord *window)
{
    if (!window || !TeloFrameGrafPort.drawArea[0])
        return;
    Rect r;
    WinterGetWindowScreenRect(window, &r);
    WinterAddShadowToRect(&window->classShadow, &r);
    TeloAddDirtyRectPort(&TeloFrameGrafPort, r.left, r.top, r.right, r.bottom);
}

// Begins a deferred show: until the first SystemDependantWindowAreaTransfer the destination is
// empty, so the window hides nothing behind it. SystemDependantEndWindowDeferredShow ends it.
void SystemDependantStartWindowDeferredShow(WindowRecord *window)
{
    if (!window)
        return;
    window->deferredShow = 1;
    window->deferredSrcRect = Rect{};
    window->deferredDstRect = Rect{};
}

void SystemDependantWindowAreaTransfer(WindowRecord *window, int32_t x, int32_t y, int32_t width, int32_t height,
                                       int32_t srcLeft, int32_t srcTop, int32_t enabled)
{
    if (!window || !enabled)
        return;
    Point o = StructureOrigin(&window->port);
    Rect old = window->deferredDstRect;
    Rect d = {(int16_t)(o.v + y), (int16_t)(o.h + x), (int16_t)(o.v + y + height), (int16_t)(o.h + x + width)};
    // Stored before the redraw, which reads both rectangles through DrawOne and PlaceOf, and
    // before d grows by the shadow. Source and destination have the same size, as DrawOne's
    // mapping needs.
    window->deferredDstRect = d;
    window->deferredSrcRect = Rect{(int16_t)srcTop, (int16_t)srcLeft, (int16_t)(srcTop + height),
                                   (int16_t)(srcLeft + width)};
    WinterAddShadowToRect(&window->classShadow, &d);
    // The previous step's place is joined in so that what the window has left is rebuilt. On the
    // first step it is empty and would stretch the union to 0,0.
    Rect u = IsEmpty(old) ? d : Union(d, old);
    WinterMDIRedraw(u.left, u.top, u.right - u.left, u.bottom - u.top, true);
    SystemDependantDoEvent(0);
}

void SystemDependantEndWindowDeferredShow(WindowRecord *window)
{
    if (!window)
        return;
    // From here on the window is drawn at its port's own place; the repaint is only marked, not
    // done at once.
    window->deferredShow = 0;
    SystemDependantAddWindowToBackgroundDirty(window);
}

int32_t SystemDependantCreatePhysicalWindow(WindowRecord *window, const Rect *)
{
    // Toolbox windows are layers of the one main window, so this is a non-null mark and not a
    // pointer to follow.
    if (window)
        window->platformWindow = (void *)1;
    return 1;
}

// The physical window is only a mark, so there is nothing to free.
void SystemDependantDestroyWindow(void *physicalWindow) { SystemDependantDragAcceptFiles(physicalWindow, 0); }

void SystemDependantSetWindowFrame(WindowRecord *window, void *, int16_t left, int16_t top, int16_t width,
                                   int16_t height, int32_t, Rect *out)
{
    // The requested frame is handed back unchanged, as a Rect in top, left, bottom, right order.
    if (window && out)
        *out = Rect{top, left, (int16_t)(top + height), (int16_t)(left + width)};
}

} // extern "C"
