// Least versions of the calls the Event and Window Managers make into
// modules still to be written. Each is weak: the real module's definition
// replaces it at link time. Main thread.
#include "EventsProvisional.h"

#include "Events.h"
#include "MouseKeys.h"
#include "WindowDefinitionProvisional.h"
#include "WindowFrame.h"
#include "Windows.h"
#include "WindowSettings.h"
#include "WinterSysEvents.h"
#include "WinterSysStubs.h"

#define PROVISIONAL extern "C" __attribute__((weak))

enum {
    kKchrTableIndexSize = 256,
    kKchrTableSize = 128,
    kKchrHeaderSize = 2
};

PROVISIONAL Boolean Button(void)
{
    SystemDependantDoEvent(0);
    return SystemDependantGetMouseButton() != 0;
}

// The pointer as the X11 input layer last saw it; the origin without it.
extern "C" Point WinterSysGetMousePos(Point *out) __attribute__((weak));

PROVISIONAL void lit_mouse(Point *pt)
{
    if (!pt)
        return;
    pt->h = pt->v = 0;
    if (WinterSysGetMousePos)
        WinterSysGetMousePos(pt);
}

PROVISIONAL int16_t GetDblTime(void) { return (int16_t)TeloWindowsGetDblTime(); }

PROVISIONAL Boolean SystemEvent(EventRecord *) { return false; }

PROVISIONAL void TeloCreatePhysicalWindow(WindowRecord *, const Rect *, WindowRecord *, int32_t) {}
PROVISIONAL void TeloDeletePhysicalWindow(WindowRecord *) {}

PROVISIONAL void TeloShowHide(WindowRecord *w, Boolean show)
{
    if (!w)
        return;
    if (w->windowDefProc)
        w->windowDefProc((int16_t)w->procID, w, kWindowDrawMsg, 0);
    if (show)
        SystemDependantShowWindow(w->platformWindow);
    else
        SystemDependantHideWindow(w->platformWindow);
}

PROVISIONAL void TeloSendBehind(WindowRecord *w, WindowRecord *behind)
{
    if (w)
        SystemDependantSendWindowBehind(w->platformWindow, behind ? behind->platformWindow : nullptr);
}

PROVISIONAL void TeloAdjustDrawers(WindowRecord *) {}
PROVISIONAL WindowRecord *GetDrawerParent(WindowRecord *) { return nullptr; }
PROVISIONAL void TeloCloseWindowDrawers(WindowRecord *) {}

// Follows the mouse while the button is down, moving the window by the
// mouse's travel and keeping its top inside the limits.
PROVISIONAL int32_t TeloDragWindow(WindowRecord *w, const Point *start, const Rect *limits)
{
    if (!w || !start)
        return 1;
    Rect bounds;
    if (limits)
        bounds = *limits;
    else
        bounds = TeloFrameGrafPort.portRect;
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&TeloFrameGrafPort);
    Point last = *start;
    while (StillDown()) {
        Point now;
        GetMouse(&now);
        if (now.h != last.h || now.v != last.v) {
            Rect r;
            r.left = (int16_t)(w->port.globalPosition.h + now.h - last.h);
            r.top = (int16_t)(w->port.globalPosition.v + now.v - last.v);
            if (r.top < bounds.top)
                r.top = bounds.top;
            r.right = (int16_t)(r.left + w->port.portRect.right - w->port.portRect.left);
            r.bottom = (int16_t)(r.top + w->port.portRect.bottom - w->port.portRect.top);
            TeloMoveAndSizeWindow(w, 0, &r, false, true, false, true);
            if (w->windowDefProc)
                w->windowDefProc((int16_t)w->procID, w, kWindowCalcRgnsMsg, 0);
            last = now;
        }
        Delay(1, nullptr);
    }
    _SetPort(saved);
    return 1;
}

PROVISIONAL OSStatus SetWindowClass(WindowRecord *w, uint32_t windowClass)
{
    if (!w)
        return -50;
    uint32_t old = w->windowClass;
    w->windowClass = windowClass;
    if (telo_existe_fen(w)) {
        if (windowClass < old)
            BringToFront(w);
        else if (windowClass > old)
            SendBehind(w, nullptr);
    }
    return 0;
}

PROVISIONAL WindowRecord *FrontNonFloatingWindow(void)
{
    for (WindowRecord *p = WindowList; p; p = p->nextWindow)
        if (p->visible && p->windowClass != kFloatingWindowClass && p->windowClass != 0)
            return p;
    return nullptr;
}

PROVISIONAL void KillControls(WindowRecord *) {}
PROVISIONAL void TeloProcessEventHandledQueue(void) {}
PROVISIONAL void TeloPurgeEventHandledQueue(WindowRecord *) {}

// The table chosen by the modifier byte, then the character at the key
// code; no dead keys.
PROVISIONAL int32_t TeloTranslateKeyKCHR(const void *layout, uint16_t keycode, uint32_t *)
{
    if (!layout)
        return 0;
    const uint8_t *k = (const uint8_t *)layout;
    uint8_t table = k[kKchrHeaderSize + (keycode >> 8)];
    int32_t count = (k[kKchrHeaderSize + kKchrTableIndexSize] << 8) | k[kKchrHeaderSize + kKchrTableIndexSize + 1];
    if (table >= count)
        return 0;
    const uint8_t *chars = k + kKchrHeaderSize + kKchrTableIndexSize + 2 + table * kKchrTableSize;
    return chars[keycode & 0x7F];
}
