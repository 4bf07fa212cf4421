// Hit-testing and frame tracking. Part codes come from the window
// definition procedure's hit message, asked window by window in list order;
// the menu bar wins over any window. Zoom and collapse keep the rectangle to
// go back to in userState, in global coordinates, and mark the window with
// the zoomed and collapsed attribute bits. Main thread only.
#include "WindowTracking.h"

#include <stdio.h>
#include <string.h>

#include "Appearance.h"
#include "ColorManager.h"
#include "DirtyRects.h"
#include "Accessors.h"
#include "ColorCursors.h"
#include "CursorMouse.h"
#include "EventTargets.h"
#include "QuickDraw.h"
#include "GDevices.h"
#include "MouseKeys.h"
#include "Shapes.h"
#include "SkinFrames.h"
#include "Collections.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "PhysicalWindows.h"
#include "WinterSysMDI.h"
#include "WinterSysStartup.h"
#include "WinterSysStubs.h"
#include "TimeManager.h"

// Turns mouse points into windows and part codes, runs the button-down loops for boxes, outlines
// and growing, and changes window geometry. Hit tests go through CallDef to each window's
// procedure. Moving, sizing, zooming and collapsing all pass through MoveAndSize, which has the
// regions recalculated after the change. Zoom and collapse each clear the other's bit, and
// userState is saved only from a window in neither state, so it holds the normal rectangle to
// return to. The tracking loops read the mouse through the current port, which must stay the same
// while they run.
enum {
    kDragStepTicks = 1,
    kGrowStepTicks = 4,
    kActionIntervalTicks = 5,
    kAxisHorizontal = 1,
    kAxisVertical = 2,
    kPatXor = 10,
    kPatCopyGrey = 2,
    kCollapsedWidth = 160,
    kNoDeviceRight = 800,
    kNoDeviceBottom = 100,
    kNoSlotPosition = 30,
    kFullScreenProcID = 6,
    kEdgeLeft = 1,
    kEdgeTop = 2,
    kEdgeRight = 4,
    kEdgeBottom = 8
};

extern "C" {

// Called on each waiting step of DragGrayRgn and GrowWindow; null means no hook.
DragHookProcPtr DragHook = nullptr;
Pattern DragPattern = {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};

} // extern "C"

// One-shot flag: the next TrackBox consumes it and reports success without tracking.
static uint8_t sSkipNextTrack;
// The single full-screen window, or null. TeloFullScreenWindowClosed must be called when the
// window goes away, or the getters would keep returning a dead pointer.
static WindowPtr sFullScreenWindow;

// A window without a procedure answers 0, which the hit test takes as no hit.
static int32_t CallDef(WindowPtr w, int16_t message, intptr_t parameter)
{
    return w->windowDefProc ? w->windowDefProc((int16_t)w->procID, w, message, parameter) : 0;
}

// Puts v in the high 16 bits and h in the low 16. The unsigned casts keep a negative h from
// spilling into v: v 2, h -1 gives 0x0002FFFF.
static intptr_t PackPoint(Point pt) { return (intptr_t)(int32_t)(((uint32_t)(uint16_t)pt.v << 16) | (uint16_t)pt.h); }

static bool InMenuBar(Point pt)
{
    Rect bar;
    SystemDependantGetRectMenu(&bar);
    return _PtInRect(pt, &bar);
}

// The first window whose definition procedure reports a hit, and that hit.
static WindowPtr HitWindow(Point pt, int32_t *hit)
{
    WindowPtr w = WindowList;
    while (w && !w->visible)
        w = w->nextWindow;
    for (; w; w = w->nextWindow) {
        int32_t h = CallDef(w, kWindowHitMsg, PackPoint(pt));
        // A code outside this range counts as a miss, and the search goes on to the next window in
        // the list.
        if (h >= wInContent && h <= wInCollapseBox) {
            *hit = h;
            return w;
        }
    }
    *hit = wNoHit;
    return nullptr;
}

// Without a structure region the box is empty, so it contains no point and marks nothing dirty.
static Rect StrucBox(WindowPtr w)
{
    return w->strucRgn ? (*w->strucRgn)->rgnBBox : Rect{0, 0, 0, 0};
}

// The rectangle is the content in global coordinates. The regions follow from the new geometry, so
// they are recalculated after the change.
static void MoveAndSize(WindowPtr w, const Rect *r, bool invalidate)
{
    TeloMoveAndSizeWindow(w, 0, r, invalidate, true, false, true);
    CallDef(w, kWindowCalcRgnsMsg, 0);
}

// A window moved or sized by hand no longer sits at its zoomed place. Dropping the bit lets the
// next zoom save the new rectangle, and the frame is redrawn only if the bit was set.
static void ClearZoomed(WindowPtr w)
{
    if (!(w->attributes & kWindowAttrZoomed))
        return;
    w->attributes &= ~(uint32_t)kWindowAttrZoomed;
    CallDef(w, kWindowDrawMsg, 0);
}

static void MarkDirty(WindowPtr w)
{
    Rect b = StrucBox(w);
    // The box's right and bottom lie one past the last pixel, hence the minus one for a dirty
    // rectangle given by its last pixels.
    if (b.right > b.left && b.bottom > b.top)
        TeloAddDirtyRectPort(&TeloFrameGrafPort, b.left, b.top, b.right - 1, b.bottom - 1);
}

// GetMouse answers in the current port's local coordinates and LocalToGlobal undoes that with the
// same port, so the result does not depend on which port is set.
static void ReadGlobalMouse(Point *pt)
{
    GetMouse(pt);
    LocalToGlobal(pt);
}

// Waits in steps of ticks until the mouse leaves pt or the button is up.
static void WaitForMove(Point pt, int32_t ticks)
{
    for (;;) {
        if (DragHook)
            DragHook();
        Point now;
        GetMouse(&now);
        if (now.h != pt.h || now.v != pt.v || !StillDown())
            return;
        Delay(ticks, nullptr);
    }
}

// Undoes the 2 that _FindWindow adds, giving back the window procedure's own code for the part.
static int16_t WidgetForPart(int16_t part) { return (int16_t)(part - 2); }

extern "C" {

// Takes only the size from portRect and the place from globalPosition, so a shifted port origin
// has no effect: portRect 10 to 210 at position 100 gives 100 to 300.
void TeloGetWindowGlobalContent(WindowPtr w, Rect *r)
{
    const GrafPort &p = w->port;
    r->left = p.globalPosition.h;
    r->top = p.globalPosition.v;
    r->right = (int16_t)(r->left + p.portRect.right - p.portRect.left);
    r->bottom = (int16_t)(r->top + p.portRect.bottom - p.portRect.top);
}

// Takes a global point. The window is set to null for the menu bar and the desktop, so callers can
// test it without looking at the part code.
int16_t _FindWindow(Point pt, WindowPtr *window)
{
    if (window)
        *window = nullptr;
    if (InMenuBar(pt))
        return inMenuBar;
    int32_t hit;
    WindowPtr w = HitWindow(pt, &hit);
    if (!w)
        return inDesk;
    if (window)
        *window = w;
    // Window procedure codes run two below the part codes returned here: wInContent, 1, becomes
    // inContent, 3.
    return (int16_t)(hit + 2);
}

WindowPtr TeloGetWindowFromPt(Point pt)
{
    if (InMenuBar(pt))
        return nullptr;
    int32_t hit;
    return HitWindow(pt, &hit);
}

// Unlike TeloGetWindowFromPt, this tests only the bounding box of the structure region and does
// not ask the window procedure, so a point in the box but outside the region's shape still counts.
WindowPtr TeloWhatWindow(Point pt)
{
    if (InMenuBar(pt))
        return nullptr;
    for (WindowPtr w = WindowList; w; w = w->nextWindow) {
        Rect b = StrucBox(w);
        if (w->visible && _PtInRect(pt, &b))
            return w;
    }
    return nullptr;
}

void TeloDisableNextTrackBox(void) { sSkipNextTrack = 1; }

// Returns true if the button came up over the part. The part is a _FindWindow code, and the
// window's port is current during tracking.
Boolean TrackBox(WindowPtr w, Point start, int16_t part)
{
    (void)start;
    // Tested before the null window, so the flag is used up even when no window is given.
    if (sSkipNextTrack) {
        sSkipNextTrack = 0;
        return true;
    }
    if (!w)
        return false;
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&w->port);
    bool pressed = false;
    // A click quicker than the first look at the button is already over:
    // where the mouse is now is where it was released.
    Point now;
    ReadGlobalMouse(&now);
    int16_t code = _FindWindow(now, nullptr);
    while (Button()) {
        Point pt;
        ReadGlobalMouse(&pt);
        code = _FindWindow(pt, nullptr);
        // Redraws only when the mouse crosses the part's edge. The flag changes before the draw
        // call so that the procedure can read the new state.
        if ((code == part) != pressed) {
            pressed = !pressed;
            if (pressed)
                w->spareFlag |= kSpareFlagBoxPressed;
            else
                w->spareFlag &= (uint8_t)~kSpareFlagBoxPressed;
            CallDef(w, kWindowDrawMsg, WidgetForPart(part));
        }
    }
    // The flag is cleared first so that the final draw shows the box released; if the mouse was
    // already off the part, that drawing has been done.
    w->spareFlag &= (uint8_t)~kSpareFlagBoxPressed;
    if (pressed)
        CallDef(w, kWindowDrawMsg, WidgetForPart(part));
    _SetPort(saved);
    return code == part;
}

Boolean TrackGoAway(WindowPtr w, Point start) { return TrackBox(w, start, inGoAway); }

// Returns the offset from start, v in the high half and h in the low, or kDragGrayRgnOutside if
// the mouse was last seen outside slop or an argument is missing. The region, start, limit and
// slop are all in the current port's local coordinates.
int32_t DragGrayRgn(RgnHandle rgn, Point start, const Rect *limit, const Rect *slop, int16_t axis,
                    DragGrayRgnProcPtr action)
{
    if (!rgn || !limit || !slop)
        return kDragGrayRgnOutside;
    TeloPenAndColorState state;
    TeloGetPenAndColorState(&state);
    // In XOR mode a second identical _FrameRect erases the first, so every frame drawn below must
    // be drawn again at the same place.
    PenMode(kPatXor);
    PenPat(&DragPattern);
    PenSize(1, 1);
    SetForeColor(kTeloBlackColor);
    Rect box = (*rgn)->rgnBBox;
    // Where inside the box the mouse took hold, kept so that the outline does not jump to the
    // pointer.
    int16_t offH = (int16_t)(start.h - box.left), offV = (int16_t)(start.v - box.top);
    uint32_t lastAction = TickCount();
    Point raw = start, pinned = start;
    bool outside = false;

    // Takes the outline off the screen while the action runs and puts it back after, so that what
    // the action draws does not break the XOR pairing. Null is passed when no outline is showing.
    auto waitStep = [&](Rect *frame) {
        if (DragHook)
            DragHook();
        if (action && TickCount() - lastAction > kActionIntervalTicks) {
            if (frame)
                _FrameRect(frame);
            action();
            if (frame)
                _FrameRect(frame);
            lastAction = TickCount();
        }
        Delay(kDragStepTicks, nullptr);
    };

    while (StillDown()) {
        GetMouse(&raw);
        Point p = raw;
        if (axis == kAxisHorizontal)
            p.v = start.v;
        else if (axis == kAxisVertical)
            p.h = start.h;
        // Tests the raw mouse, not the constrained point, so straying off the axis can still leave
        // slop. Its right and bottom edges are outside, whereas the limit below includes its own.
        outside = !(raw.h >= slop->left && raw.h < slop->right && raw.v >= slop->top && raw.v < slop->bottom);
        if (!outside) {
            if (p.h < limit->left)
                p.h = limit->left;
            if (p.h > limit->right)
                p.h = limit->right;
            if (p.v < limit->top)
                p.v = limit->top;
            if (p.v > limit->bottom)
                p.v = limit->bottom;
            pinned = p;
            Rect frame = box;
            // Moves a copy of the original box each time, so no error builds up: box left 100,
            // start 110 and mouse 150 give a shift of 150 - 10 - 100 = 40.
            _OffsetRect(&frame, (int16_t)(p.h - offH - box.left), (int16_t)(p.v - offV - box.top));
            _FrameRect(&frame);
            Point now = raw;
            // The outline stays until the mouse moves or the button comes up, and is then erased
            // once, on either way out.
            do {
                waitStep(&frame);
                GetMouse(&now);
            } while (StillDown() && now.h == raw.h && now.v == raw.v);
            _FrameRect(&frame);
        } else {
            Point now = raw;
            do {
                waitStep(nullptr);
                GetMouse(&now);
            } while (StillDown() && now.h == raw.h && now.v == raw.v);
        }
        Delay(kDragStepTicks, nullptr);
    }
    TeloSetPenAndColorState(&state);
    if (outside)
        return kDragGrayRgnOutside;
    // The offset is that of the last outline drawn; a button already up on entry gives 0, no move.
    int16_t dh = (int16_t)(pinned.h - start.h), dv = (int16_t)(pinned.v - start.v);
    return (int32_t)(((uint32_t)(uint16_t)dv << 16) | (uint16_t)dh);
}

void DragWindow(WindowPtr w, Point start, const Rect *bounds)
{
    if (w)
        TeloDragWindow(w, &start, bounds);
}

// Returns the new height in the high half and the width in the low, or 0 if the size did not
// change. The resize itself is left to the caller. The left and top of sizeRect are the smallest
// width and height, its right and bottom the largest.
int32_t GrowWindow(WindowPtr w, Point start, const Rect *sizeRect)
{
    if (!w || !sizeRect)
        return 0;
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&w->port);
    ThemeDrawingState drawState = nullptr;
    GetThemeDrawingState(&drawState);
    PenMode(kPatCopyGrey);
    PenPat(&qd.gray);
    Point local = start;
    GlobalToLocal(&local);
    int32_t edges = TeloPtInMargeFenetre(local, w->themeWindowType, w->attributes, &w->port.portRect);
    // A start point on no edge grows the window from its bottom right corner.
    if (edges == 0)
        edges = kEdgeRight | kEdgeBottom;

    // Each pass starts again from this rectangle and the total mouse movement, so limiting the
    // size in one pass does not affect the next.
    Rect original;
    TeloGetWindowGlobalContent(w, &original);
    Rect r = original;
    Rect screen;
    SystemDependantGetScreenRect(&screen);
    // Must be matched by the stop call after the loop, so the loop must not be left by a return.
    SystemDependantStartLimitMouseMovements(&screen);
    Point mouse = start;
    do {
        if (DragHook)
            DragHook();
        // The mouse in global coordinates, read through the window's port.
        WaitForMove(local, kGrowStepTicks);
        GetMouse(&local);
        mouse = local;
        LocalToGlobal(&mouse);
        int16_t dh = (int16_t)(mouse.h - start.h), dv = (int16_t)(mouse.v - start.v);
        r = original;
        if (edges & kEdgeLeft)
            r.left = (int16_t)(r.left + dh);
        if (edges & kEdgeRight)
            r.right = (int16_t)(r.right + dh);
        if (edges & kEdgeTop)
            r.top = (int16_t)(r.top + dv);
        if (edges & kEdgeBottom)
            r.bottom = (int16_t)(r.bottom + dv);
        int32_t width = r.right - r.left, height = r.bottom - r.top;
        // With a minimum of 80, a width of 50 becomes 80; with a maximum of 500, a width of 620
        // becomes 500.
        if (width < sizeRect->left)
            r.right = (int16_t)(r.left + sizeRect->left);
        else if (width > sizeRect->right)
            r.right = (int16_t)(r.left + sizeRect->right);
        if (height < sizeRect->top)
            r.bottom = (int16_t)(r.top + sizeRect->top);
        else if (height > sizeRect->bottom)
            r.bottom = (int16_t)(r.top + sizeRect->bottom);
        // The procedure gets a pointer to a local rectangle, valid only during the call.
        CallDef(w, kWindowGrowMsg, (intptr_t)&r);
    } while (StillDown());
    SystemDependantStopLimitMouseMovements();
    SystemDependantDisposeGrowGhost();
    if (drawState)
        SetThemeDrawingState(drawState, true);
    _SetPort(saved);

    int32_t width = r.right - r.left, height = r.bottom - r.top;
    if (width == original.right - original.left && height == original.bottom - original.top)
        return 0;
    // Growing from the left or top moves the origin, which the returned size cannot tell. It is
    // stored here because SizeWindow starts from the port's global position.
    if (r.left != original.left || r.top != original.top) {
        w->port.globalPosition.h = r.left;
        w->port.globalPosition.v = r.top;
    }
    return (int32_t)(((uint32_t)(uint16_t)height << 16) | (uint16_t)width);
}

// The position is that of the content's top left corner in global coordinates, not of the frame.
void _MoveWindow(WindowPtr w, int16_t h, int16_t v, Boolean front)
{
    if (!w)
        return;
    if (front)
        SelectWindow(w);
    // Marked before and after the move, so that both the area left behind and the new one are
    // redrawn.
    MarkDirty(w);
    Rect r = w->port.portRect;
    _OffsetRect(&r, (int16_t)(h - r.left), (int16_t)(v - r.top));
    MoveAndSize(w, &r, false);
    ClearZoomed(w);
    MarkDirty(w);
}

// Keeps the content's top left corner, so the right and bottom edges move.
void SizeWindow(WindowPtr w, int16_t width, int16_t height, Boolean update)
{
    if (!w)
        return;
    Rect r;
    TeloGetWindowGlobalContent(w, &r);
    r.right = (int16_t)(r.left + width);
    r.bottom = (int16_t)(r.top + height);
    MoveAndSize(w, &r, update);
    ClearZoomed(w);
}

void TeloChangeWindowPosSize(WindowPtr w, int16_t left, int16_t top, int16_t width, int16_t height)
{
    if (!w)
        return;
    Rect r = {top, left, (int16_t)(top + height), (int16_t)(left + width)};
    MoveAndSize(w, &r, true);
    ClearZoomed(w);
}

// Any part other than inZoomIn zooms out. A window already in the wanted state is left alone, so a
// repeated call cannot overwrite userState with the zoomed rectangle.
void ZoomWindow(WindowPtr w, int16_t part, Boolean)
{
    if (!w)
        return;
    if (part == inZoomIn) {
        if (!(w->attributes & kWindowAttrZoomed))
            return;
        w->attributes &= ~(uint32_t)(kWindowAttrZoomed | kWindowAttrCollapsed);
        MoveAndSize(w, &w->userState, true);
    } else {
        if (w->attributes & kWindowAttrZoomed)
            return;
        // A collapsed window saved its normal rectangle when it collapsed; reading the content now
        // would replace it with a strip of no height.
        if (!(w->attributes & kWindowAttrCollapsed))
            TeloGetWindowGlobalContent(w, &w->userState);
        w->attributes = (w->attributes | kWindowAttrZoomed) & ~(uint32_t)kWindowAttrCollapsed;
        Rect r, margins;
        SystemDependantGetFullSystemRect(&r);
        TeloGetBoxMargins(w->themeWindowType, true, &margins);
        int16_t bar = 0;
        GetThemeMenuBarHeight(&bar);
        // The content is the screen area less the frame margins and the menu bar, so the frame
        // fits too: a top margin of 22 and a bar of 20 put the content 42 below the top.
        r.left = (int16_t)(r.left + margins.left);
        r.top = (int16_t)(r.top + margins.top + bar);
        r.right = (int16_t)(r.right - margins.right);
        r.bottom = (int16_t)(r.bottom - margins.bottom);
        MoveAndSize(w, &r, true);
    }
    CallDef(w, kWindowCalcRgnsMsg, 0);
}

// A toggle: a collapsed window goes back to userState, and any other one shrinks to its frame in a
// free slot at the bottom of the screen.
void TeloIconiseWindow(WindowPtr w)
{
    if (!w)
        return;
    if (w->attributes & kWindowAttrCollapsed) {
        MoveAndSize(w, &w->userState, false);
        w->attributes &= ~(uint32_t)(kWindowAttrCollapsed | kWindowAttrZoomed);
        // The bits change after the move here, so the regions are calculated once more with the
        // new state.
        CallDef(w, kWindowCalcRgnsMsg, 0);
        GrafPtr saved;
        GetPort(&saved);
        _SetPort(&w->port);
        // The content had no height while collapsed, so all of it needs painting. InvalRect works
        // on the current port, hence the switch.
        InvalRect(&w->port.portRect);
        _SetPort(saved);
        return;
    }
    if (!(w->attributes & kWindowAttrZoomed))
        TeloGetWindowGlobalContent(w, &w->userState);
    const Rect &m = w->port.frameMargins;
    int16_t frameW = (int16_t)(kCollapsedWidth + m.left + m.right);
    // Only the top and bottom margins count, as the collapsed content has no height.
    int16_t frameH = (int16_t)(m.top + m.bottom);
    int16_t screenRight = kNoDeviceRight, screenBottom = kNoDeviceBottom;
    if (GDHandle device = GetMainDevice()) {
        screenRight = (*device)->gdRect.right;
        screenBottom = (*device)->gdRect.bottom;
    }
    bool found = false;
    Rect slot = {0, 0, 0, 0};
    // Searches rows from the bottom up and each row from the left: screen bottom 768 and frame
    // height 26 try tops 742, 716 and so on. The test on frameH also stops the loop from running
    // forever on a zero step.
    for (int32_t top = screenBottom - frameH; frameH > 0 && top >= 1 && !found; top -= frameH) {
        for (int32_t left = 0; left <= screenRight - frameW && !found; left += frameW) {
            Rect candidate = {(int16_t)top, (int16_t)left, (int16_t)(top + frameH), (int16_t)(left + frameW)};
            bool free = true;
            for (WindowPtr o = WindowList; o && free; o = o->nextWindow) {
                // Only other visible collapsed windows hold slots; ordinary windows may be
                // covered.
                if (o == w || !o->visible || !(o->attributes & kWindowAttrCollapsed))
                    continue;
                Rect b = StrucBox(o);
                // Made one pixel smaller so that a box reaching a single pixel into the next slot
                // does not block it.
                b.right = (int16_t)(b.right - 1);
                b.bottom = (int16_t)(b.bottom - 1);
                Rect overlap;
                if (SectRect(&candidate, &b, &overlap))
                    free = false;
            }
            if (free) {
                slot = candidate;
                found = true;
            }
        }
    }
    Rect r;
    if (found) {
        r.left = (int16_t)(slot.left + m.left);
        r.top = (int16_t)(slot.top + m.top);
    } else {
        // With every slot taken, the content goes to a fixed place, where collapsed windows may
        // overlap.
        r.left = r.top = kNoSlotPosition;
    }
    r.right = (int16_t)(r.left + kCollapsedWidth);
    // No content height, so only the frame remains.
    r.bottom = r.top;
    MoveAndSize(w, &r, false);
    w->attributes = (w->attributes | kWindowAttrCollapsed) & ~(uint32_t)kWindowAttrZoomed;
    CallDef(w, kWindowCalcRgnsMsg, 0);
}

void DrawGrowIcon(WindowPtr w)
{
    if (!w)
        return;
    GrafPtr saved;
    GetPort(&saved);
    // Draws through the window manager's port if there is one, otherwise through the current port.
    if (WMgrPort)
        _SetPort(WMgrPort);
    CallDef(w, kWindowDrawGrowIconMsg, 0);
    _SetPort(saved);
}

// Makes the window on the first call and returns the same one afterwards. A failed creation leaves
// null, so the next call tries again.
WindowPtr TeloCreateFullScreenWindow(void)
{
    if (sFullScreenWindow)
        return sFullScreenWindow;
    Rect r;
    SystemDependantGetFullSystemRect(&r);
    r.left = r.top = 0;
    // The name's size already counts its terminating zero, so three more bytes leave room for both
    // parentheses.
    char title[sizeof teloSettings.applicationName + 3];
    snprintf(title, sizeof title, "(%s)", teloSettings.applicationName);
    sFullScreenWindow = TeloNewWindow(nullptr, &r, title, false, kFullScreenProcID, nullptr, false, 0,
                                      kWindowKindFullScreen);
    if (sFullScreenWindow)
        SystemDependantSetWindowFullScreen(sFullScreenWindow, true);
    return sFullScreenWindow;
}

WindowPtr TeloGetFullScreenWindow(void) { return sFullScreenWindow; }
// Only forgets the pointer; disposing of the window is up to the caller.
void TeloFullScreenWindowClosed(void) { sFullScreenWindow = nullptr; }

void TeloSetMainWindowTitle(const char *title)
{
    if (!title)
        return;
    // A title too long for the field is cut to fit, and the platform is given the stored, possibly
    // shortened text.
    snprintf(teloSettings.applicationName, sizeof teloSettings.applicationName, "%s", title);
    SystemDependantSetMainWindowTitle(teloSettings.applicationName);
}

// GlobalToLocal works on the current port, so the window's port is set for the conversion and the
// caller's restored.
void TeloWindowGlobalToLocal(WindowPtr w, Point *pt)
{
    if (!w || !pt)
        return;
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&w->port);
    GlobalToLocal(pt);
    _SetPort(saved);
}

} // extern "C"
