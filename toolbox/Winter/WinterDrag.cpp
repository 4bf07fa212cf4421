// Mouse drags with a translucent image, and the file selector's drop zones.
#include "WinterDrag.h"

#include "Appearance.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "CopyBits.h"
#include "CursorMouse.h"
#include "DirtyRects.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Shapes.h"
#include "TimeManager.h"
#include "WindowProc.h"
#include "Windows.h"
#include "WinterPopup.h"
#include "WinterSelectorIdle.h"
#include "WinterSelectorList.h"
#include "WinterSelectorOptions.h"
#include "WinterSelectorPathBar.h"
#include "WinterSelectorRecents.h"
#include "WinterSelectorSidebar.h"
#include "WinterSelectorSort.h"
#include "WinterSelectorViews.h"
#include "WinterSelectorWindow.h"
#include "WinterSysCursor.h"

namespace {

// Builds a translucent window showing the dragged area and moves it with the mouse until the
// button comes up. One entry point reports the moves to a callback that can stop the drag. The
// other runs Step, which finds the drop zone under the mouse, scrolls the lists and marks the
// target. Step compares its findings with the previous ones kept in Track, so an unchanged target
// keeps its mark. Drawing and local coordinates depend on the current port, so it is set before
// such work and put back afterwards.
const uint32_t kFeedbackColour = 0x80F0FF;
enum { kTranslucency = 500, kDragCursor = 8, kListBand = 31, kSidebarBand = 32 };

// The drag window and where the mouse holds the image.
struct DragWindow {
    WindowPtr window = nullptr;
    Point offset = {0, 0};
};

// The mouse must be global, while dragged is local to source, or to the current port when source
// is null. With dragged at left 10, top 40 in a window whose origin is at global 100, 200, the
// image opens at 110, 240. A mouse at 115, 250 then gives an offset of 5, 10, which MoveDragWindow
// subtracts from later positions. out->window is set only on success.
bool MakeDragWindow(WindowPtr source, int32_t data, SelectorDragDrawProc draw, const Rect *dragged, Point mouse,
                    DragWindow *out)
{
    if (!dragged || EmptyRect(dragged))
        return false;
    SystemDependantSetStandardCursor(kDragCursor);
    Point topLeft = {dragged->top, dragged->left};
    GrafPtr saved = nullptr;
    GetPort(&saved);
    if (source)
        _SetPort((GrafPtr)source);
    LocalToGlobal(&topLeft);
    _SetPort(saved);
    Rect global = *dragged;
    _OffsetRect(&global, (int16_t)(topLeft.h - dragged->left), (int16_t)(topLeft.v - dragged->top));
    out->offset.h = (int16_t)(mouse.h - global.left);
    out->offset.v = (int16_t)(mouse.v - global.top);
    WindowPtr w = NewCWindow(nullptr, &global, "", true, 2, (WindowPtr)-1, false, 0);
    if (!w)
        return false;
    TeloSetWindowTranslucentRatio((WindowRecord *)w, kTranslucency);
    Rect local = global;
    _OffsetRect(&local, (int16_t)-global.left, (int16_t)-global.top);
    _SetPort((GrafPtr)w);
    if (draw) {
        draw(data, &local);
    } else if (source) {
        TeloPenAndColorState pen;
        TeloGetPenAndColorState(&pen);
        PenNormal();
        // CopyBits tints its result with the port's foreground and background colours, so black on
        // white is needed to keep the pixels as they are.
        SetRGBForeColor(0, 0, 0);
        SetRGBBackColor(0xFFFF, 0xFFFF, 0xFFFF);
        CopyBits(GetPortBitMapForCopyBits((GrafPtr)source), GetPortBitMapForCopyBits((GrafPtr)w), dragged, &local, 0,
                 nullptr);
        TeloSetPenAndColorState(&pen);
    }
    TeloSetDeferredShow((WindowRecord *)w, false);
    _SetPort(saved);
    out->window = w;
    return true;
}

void MoveDragWindow(const DragWindow &d, Point global)
{
    if (d.window)
        CarboniseMoveWindow(d.window, (int16_t)(global.h - d.offset.h), (int16_t)(global.v - d.offset.v), true);
}

void DisposeDragWindow(DragWindow *d)
{
    if (d->window)
        DisposeWindow(d->window);
    d->window = nullptr;
    TeloUpdateDirtyWindows();
}

// One entry drag's state.
struct Track {
    DialogPtr dialog;
    uint32_t level;
    Boolean insert, otherZones;
    int16_t zone = -1, lastZone = -1;
    int32_t target = -1, lastTarget = -1;
    // onto tells the sidebar header from an entry with the same index. ontoResult is what the
    // caller gets, set by the last mark drawn.
    int onto = 0, lastOnto = 0, ontoResult = 1;
    Rect feedback = {0, 0, 0, 0};
};

bool ItemRect(DialogPtr dialog, int16_t kind, Rect *r)
{
    if (!gSelectorItems[kind])
        return false;
    TeloGetDialogItemRect(dialog, gSelectorItems[kind], r);
    return !EmptyRect(r);
}

// Wipes the mark by redrawing the whole item that holds it, found through lastZone, so Step must
// call this before it stores the new zone. A second call in a row finds an empty rectangle and
// does nothing.
void ClearFeedback(Track *t)
{
    if (EmptyRect(&t->feedback))
        return;
    if (t->lastZone > 0)
        SelectorDrawItemNow(t->dialog, t->lastZone);
    t->feedback = Rect{0, 0, 0, 0};
    TeloUpdateDirtyWindows();
}

void DropLine(Track *t, const Rect *r)
{
    t->feedback = Rect{r->top, r->left, (int16_t)(r->top + 2), r->right};
    HTMLForeColor(kFeedbackColour);
    PenSize(2, 2);
    _MoveTo(r->left, r->top);
    // The 2 by 2 pen hangs below and to the right of its position, so the line stops 2 short: for
    // a right edge of 110 it ends at 108 and still paints up to 110.
    _LineTo((int16_t)(r->right - 2), r->top);
    t->ontoResult = 0;
    PenNormal();
}

void FrameTarget(Track *t, const Rect *r)
{
    t->feedback = *r;
    HTMLForeColor(kFeedbackColour);
    PenSize(2, 2);
    _FrameRect(r);
    t->ontoResult = 1;
    PenNormal();
}

// Waits ms milliseconds, the selector's idle work running meanwhile.
void PauseWithIdle(int32_t ms)
{
    // Rounds up to whole ticks, 60 to the second: 10 ms gives 1 tick and 200 ms gives 12. The loop
    // tests at its end, so the idle work runs at least once.
    uint32_t end = TickCount() + (uint32_t)((ms * 60 + 999) / 1000);
    do
        SelectorIdleWork(false);
    while (TickCount() < end);
}

void ScrollSidebar(DialogPtr dialog, int32_t rows)
{
    ControlHandle bar = SelectorItemControl(dialog, kSelSidebarScroll);
    if (!bar)
        return;
    SetControl32BitValue(bar, GetControl32BitValue(bar) + rows * SidebarPitch());
    SelectorDrawItemNow(dialog, gSelectorItems[kSelSidebar]);
    TeloUpdateDirtyWindows();
    PauseWithIdle(10);
}

void ScrollList(DialogPtr dialog, int32_t rows)
{
    int32_t value = SelectorListScroll() + rows;
    SetListScroll(dialog, value < 0 ? 0 : value);
    UpdateListScrollBar(dialog);
    SelectorRedrawList();
    TeloUpdateDirtyWindows();
    PauseWithIdle(200);
}

// One step of the drag, the mouse at p (the dialog's coordinates); the
// bands beyond the lists scroll them while the button is down.
void Step(Track *t, Point p, bool scroll)
{
    DialogPtr dialog = t->dialog;
    SelectorRequest *q = InSelData;
    t->zone = -1;
    t->target = -1;
    t->onto = 0;
    Rect side, list, bar;
    bool hasSide = q && q->showSidebar && ItemRect(dialog, kSelSidebar, &side);
    if (scroll && hasSide && p.h >= side.left && p.h < side.right) {
        if (p.v < side.top && p.v >= side.top - kSidebarBand) {
            ScrollSidebar(dialog, -1);
            t->zone = gSelectorItems[kSelSidebar];
        } else if (p.v >= side.bottom && p.v < side.bottom + kSidebarBand) {
            ScrollSidebar(dialog, 1);
            t->zone = gSelectorItems[kSelSidebar];
        }
    }
    if (hasSide && _PtInRect(p, &side)) {
        Rect r;
        GetSidebarRect(dialog, &r);
        // Turns the mouse position into a distance from the top of the sidebar's contents: r.top
        // 100, a scroll of 40 and p.v 130 give 70.
        int32_t y = p.v - r.top + SidebarScroll(dialog);
        t->onto = 1;
        t->target = SidebarHeaderAt(dialog, y);
        // Only header 0 takes a drop as a header. Any other answer is looked up again as an entry
        // index, with onto back at 0.
        if (t->target != 0) {
            t->onto = 0;
            t->target = SidebarIndexAt(dialog, y, true);
        }
        if (t->target >= 0)
            t->zone = gSelectorItems[kSelSidebar];
    }
    if (t->otherZones && ItemRect(dialog, kSelPathBar, &bar) && _PtInRect(p, &bar)) {
        t->target = PathBarHit(dialog, p, nullptr, 0, nullptr);
        t->zone = gSelectorItems[kSelPathBar];
    }
    bool hasList = ItemRect(dialog, kSelFileList, &list);
    if (t->otherZones && hasList && _PtInRect(p, &list) && SelectorEntryCount() > 0) {
        t->target = SelectorEntryAtPoint(dialog, p);
        t->zone = gSelectorItems[kSelFileList];
    }
    if (scroll && hasList && p.h >= list.left && p.h < list.right) {
        // This band reaches into the list as well as above it: with list.top at 200, positions 169
        // to 222 scroll up. Scrolling does not depend on otherZones, unlike the choice of an entry
        // as target.
        if (p.v >= list.top - kListBand && p.v < list.top + 23) {
            if (SelectorListScroll() > 0)
                ScrollList(dialog, -1);
            t->zone = gSelectorItems[kSelFileList];
        } else if (p.v >= list.bottom && p.v < list.bottom + kListBand) {
            ScrollList(dialog, 1);
            t->zone = gSelectorItems[kSelFileList];
        }
    }
    // The same index can occur in two zones. Without the reset, going from sidebar entry 3 to list
    // entry 3 would look like no change and leave the new target unmarked.
    if (t->zone != t->lastZone) {
        ClearFeedback(t);
        t->lastTarget = -1;
    }
    if (t->target == t->lastTarget && t->onto == t->lastOnto)
        return;
    ClearFeedback(t);
    if (t->target >= 0) {
        if (t->zone == gSelectorItems[kSelSidebar]) {
            Rect r;
            if (t->onto) {
                GetSidebarHeaderRect(dialog, t->target, &r);
                DropLine(t, &r);
            } else {
                GetSidebarEntryRect(dialog, t->target, &r);
                bool near = !t->otherZones || (p.v >= r.top - 3 && p.v <= r.top + 3);
                // An index equal to FavoriteCount() still counts, for inserting after the last
                // favourite: with 4 favourites, 0 to 4 can show a line. q is not null here,
                // because the sidebar zone is set only when hasSide holds.
                if (t->insert && near && q->sectionOpen[0] && t->target <= FavoriteCount())
                    DropLine(t, &r);
                else
                    FrameTarget(t, &r);
            }
        } else if (t->zone == gSelectorItems[kSelFileList]) {
            SelectorFileEntry *e = SelectorEntryAt(t->target);
            Rect cell;
            SelectorCellRect(dialog, t->target, &cell);
            // A folder is framed. Another entry gets a line if its depth differs from the level
            // passed in; at the same level it is refused by setting target to -1, which is also
            // what the caller then receives.
            if (SelectorEntryIsFolder(t->target)) {
                FrameTarget(t, &cell);
            } else if (e && e->depth != t->level) {
                DropLine(t, &cell);
            } else {
                t->target = -1;
            }
        } else if (t->zone == gSelectorItems[kSelPathBar]) {
            Rect r;
            PathBarHit(dialog, p, nullptr, 0, &r);
            FrameTarget(t, &r);
        }
    }
    t->lastZone = t->zone;
    t->lastTarget = t->target;
    t->lastOnto = t->onto;
}

} // namespace

extern "C" {

// The result tells only whether the window was made: when track refuses the start or stops the
// drag, it is still true and message 2 is still sent. finalPoint is left unwritten when the result
// is false.
Boolean WinterDragImage(WindowPtr window, int32_t data, SelectorDragDrawProc draw, const Rect *dragged, Point mouse,
                        Point *finalPoint, WinterDragTrackProc track, void *trackData)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    DragWindow d;
    if (!MakeDragWindow(window, data, draw, dragged, mouse, &d))
        return false;
    Point global = mouse;
    if (!track || track(0, global, trackData)) {
        if (window)
            _SetPort((GrafPtr)window);
        Point local = {0, 0};
        GetMouse(&local);
        while (StillDown()) {
            WinterWaitMouseMoved(&local);
            TeloGetMouseGlobal(&global);
            MoveDragWindow(d, global);
            TeloUpdateDirtyWindows();
            if (track && !track(1, global, trackData))
                break;
        }
        TeloGetMouseGlobal(&global);
    }
    if (track)
        track(2, global, trackData);
    DisposeDragWindow(&d);
    _SetPort(saved);
    if (finalPoint)
        *finalPoint = global;
    return true;
}

int32_t SelectorDragTrack(DialogPtr dialog, int32_t index, SelectorDragDrawProc draw, uint32_t level,
                          const Rect *dragged, Boolean insert, Boolean otherZones, Boolean *onto, int16_t *zoneItem)
{
    if (onto)
        *onto = 1;
    if (zoneItem)
        *zoneItem = -1;
    if (!dialog || !dragged)
        return -1;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    Point global = {0, 0};
    TeloGetMouseGlobal(&global);
    DragWindow d;
    if (!MakeDragWindow(dialog, index, draw, dragged, global, &d)) {
        _SetPort(saved);
        return -1;
    }
    Track t;
    t.dialog = dialog;
    t.level = level;
    t.insert = insert;
    t.otherZones = otherZones;
    _SetPort((GrafPtr)dialog);
    Point p = {0, 0};
    GetMouse(&p);
    while (StillDown()) {
        WinterWaitMouseMoved(&p);
        // Set again on each turn, because Step draws its marks in the current port and must find
        // the dialog there whatever ran since the last turn.
        _SetPort((GrafPtr)dialog);
        Step(&t, p, true);
        TeloGetMouseGlobal(&global);
        MoveDragWindow(d, global);
        TeloUpdateDirtyWindows();
    }
    // The release point decides, even when the last move came with it.
    GetMouse(&p);
    // With scrolling off, the rows stay where they were at the release, and the bands beyond the
    // lists give no zone.
    Step(&t, p, false);
    ClearFeedback(&t);
    DisposeDragWindow(&d);
    _SetPort(saved);
    // ontoResult keeps the value of the last mark drawn, so it counts only when there is a target.
    if (onto)
        *onto = t.target >= 0 ? (Boolean)t.ontoResult : 1;
    if (zoneItem)
        *zoneItem = t.target >= 0 ? t.zone : -1;
    return t.target;
}

} // extern "C"
