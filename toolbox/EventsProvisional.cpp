// Least versions of the calls the Event and Window Managers make into
// modules still to be written. Each is weak: the real module's definition
// replaces it at link time. Main thread.
#include "EventsProvisional.h"

#include "Events.h"
#include "MouseKeys.h"
#include "WindowDefinitionProvisional.h"
#include "PhysicalWindows.h"
#include "Windows.h"
#include "WindowSettings.h"
#include "WinterSysEvents.h"
#include "WinterSysStubs.h"

#define PROVISIONAL extern "C" __attribute__((weak))

PROVISIONAL Boolean SystemEvent(EventRecord *) { return false; }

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

