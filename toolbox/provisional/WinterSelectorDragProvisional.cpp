// Weak stand-ins of the selector's drag tracking until its own module
// exists: no drag window, the drop is where the button came up.
#include "WinterSelectorDragProvisional.h"

#include "CursorMouse.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "WinterSelectorList.h"
#include "WinterSelectorSidebar.h"
#include "WinterSelectorSort.h"
#include "WinterSelectorWindow.h"

namespace {

// The mouse (local to the current port) once the button is up.
Point ReleasePoint()
{
    // The first read gives now a value even when StillDown is false at once and the loop body is
    // skipped.
    Point now = {0, 0};
    GetMouse(&now);
    while (StillDown())
        GetMouse(&now);
    // One more read after the loop, since the last one inside it was made while StillDown still
    // answered true.
    GetMouse(&now);
    return now;
}

// kind indexes gSelectorItems; a zero entry means the selector has no such item, so no point can
// be in it.
bool InItem(DialogPtr dialog, int16_t kind, Point p)
{
    if (!gSelectorItems[kind])
        return false;
    Rect r;
    TeloGetDialogItemRect(dialog, gSelectorItems[kind], &r);
    return _PtInRect(p, &r) != 0;
}

} // namespace

extern "C" {

// The image, its rectangle and the starting mouse point are unused. A null track counts as
// agreement to start, and a null finalPoint is allowed.
__attribute__((weak)) Boolean WinterDragImage(WindowPtr window, int32_t, SelectorDragDrawProc, const Rect *, Point,
                                              Point *finalPoint, WinterDragTrackProc track, void *trackData)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    if (window)
        _SetPort((GrafPtr)window);
    Point global = {0, 0};
    TeloGetMouseGlobal(&global);
    bool go = !track || track(0, global, trackData);
    // The returned point is dropped: the call is made for its wait, and the global position is
    // read afresh just after it. When track refuses message 0 there is no wait, yet message 2 is
    // still sent.
    if (go)
        ReleasePoint();
    TeloGetMouseGlobal(&global);
    if (track)
        track(2, global, trackData);
    if (finalPoint)
        *finalPoint = global;
    _SetPort(saved);
    return true;
}

__attribute__((weak)) int32_t SelectorDragTrack(DialogPtr dialog, int32_t, SelectorDragDrawProc, uint32_t, const Rect *,
                                                Boolean, Boolean otherZones, Boolean *onto, int16_t *zoneItem)
{
    // The outputs are set before the null check on dialog, so the early return leaves them defined
    // as well.
    if (onto)
        *onto = 1;
    if (zoneItem)
        *zoneItem = -1;
    if (!dialog)
        return -1;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // ReleasePoint answers in the current port's coordinates, and the item rectangles it is tested
    // against belong to the dialog, hence the change of port around it.
    _SetPort((GrafPtr)dialog);
    Point p = ReleasePoint();
    _SetPort(saved);
    int32_t target = -1;
    if (InSelData && InSelData->showSidebar && InItem(dialog, kSelSidebar, p)) {
        Rect r;
        GetSidebarRect(dialog, &r);
        // Turns the window position into one inside the scrolled content: p.v 150 with r.top 100
        // and a scroll of 40 gives 90.
        target = SidebarIndexAt(dialog, p.v - r.top + SidebarScroll(dialog), true);
        if (target >= 0 && zoneItem)
            *zoneItem = gSelectorItems[kSelSidebar];
        // A sidebar drop is a place between entries, not a drop onto one.
        if (onto)
            *onto = 0;
    } else if (otherZones && InItem(dialog, kSelFileList, p) && SelectorEntryCount() > 0) {
        target = SelectorEntryAtPoint(dialog, p);
        if (zoneItem)
            *zoneItem = gSelectorItems[kSelFileList];
        if (onto)
            *onto = SelectorEntryIsFolder(target);
    }
    return target;
}

} // extern "C"
