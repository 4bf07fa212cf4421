// Least forms of the Event Manager and window calls the platform's input
// handling needs; the Window Manager and Event Manager proper replace them.
#include "InputProvisional.h"

#include "CriticalSections.h"
#include "Regions.h"
#include "TimeManager.h"
#include "WindowFrame.h"
#include "WinterSysKeyboard.h"
#include "WinterSysEvents.h"
#include "WinterSysStubs.h"
#include "WinterSysTimer.h"

#include <string.h>

// Posting calls feed a fixed ring of events and GetNextEvent takes them out by mask, with the
// timer critical section held around each ring access. The window calls walk the window list to
// find what lies under a global point, and turn such a point into port coordinates. The rest are
// plain variables, simple setters and fixed answers. PROVISIONAL makes a definition weak, so a
// strong one of the same name wins at link time.
#define PROVISIONAL __attribute__((weak))

namespace {

enum { kQueueSize = 64 };
EventRecord sQueue[kQueueSize];
// sHead is the slot of the oldest event; the sCount live events run from there, wrapping at the
// end.
int32_t sHead, sCount;

void Append(const EventRecord &event)
{
    StartTimerCriticalSection();
    if (sCount == kQueueSize) { // full: the oldest event goes
        sHead = (sHead + 1) % kQueueSize;
        sCount--;
    }
    // The first free slot follows the last live one: with sHead 60 and sCount 10 it is 70 % 64 =
    // 6.
    sQueue[(sHead + sCount) % kQueueSize] = event;
    sCount++;
    EndTimerCriticalSection();
}

} // namespace

extern "C" {

PROVISIONAL Point TeloWindowsPosMouse;
PROVISIONAL uint8_t TeloIsProcessWindowMessages = 1;

PROVISIONAL OSErr PostEvent(int16_t what, uint32_t message)
{
    // Bit 128 is set while the button is up.
    uint16_t modifiers = (uint16_t)(SystemDependantGetModifiers() | (SystemDependantGetMouseButton() ? 0 : 128));
    Append(EventRecord{(uint16_t)what, message, TickCount(), TeloWindowsPosMouse, modifiers});
    return noErr;
}

PROVISIONAL void TeloPostPseudoEvent(int16_t what, uint32_t message, uint16_t modifiers, uint32_t when, Point where)
{
    Append(EventRecord{(uint16_t)what, message, when, where, modifiers});
}

PROVISIONAL Boolean GetNextEvent(int16_t mask, EventRecord *event)
{
    Boolean found = false;
    StartTimerCriticalSection();
    for (int32_t i = 0; i < sCount; i++) {
        EventRecord &e = sQueue[(sHead + i) % kQueueSize];
        // Bit n of the mask admits events whose what is n, so code 3 needs mask bit 8.
        if (!(mask & (1 << e.what)))
            continue;
        // Copied out before the gap closes, because e refers to a slot the shift may overwrite.
        if (event)
            *event = e;
        // Later events move down one slot, which keeps their order and leaves sHead valid even
        // when the oldest is taken.
        for (int32_t j = i; j + 1 < sCount; j++)
            sQueue[(sHead + j) % kQueueSize] = sQueue[(sHead + j + 1) % kQueueSize];
        sCount--;
        found = true;
        break;
    }
    EndTimerCriticalSection();
    return found;
}

PROVISIONAL uint32_t TeloGetLastTickCountEvent(void)
{
    uint32_t tick = SystemDependantGetLastEventTick();
    // Zero, or a tick that is negative when read as signed, gives the current count instead.
    return (int32_t)tick > 0 ? tick : TickCount();
}

PROVISIONAL void FlushEvents(int16_t mask, int16_t)
{
    while (GetNextEvent(mask, nullptr)) {
    }
}

PROVISIONAL void TeloSetMousePos(Point *point, Boolean)
{
    if (point)
        TeloWindowsPosMouse = *point;
}

PROVISIONAL Boolean Button(void)
{
    SystemDependantDoEvent(0);
    return SystemDependantGetMouseButton() != 0;
}

PROVISIONAL Boolean TeloProcessWheelMouse(int16_t) { return false; }
PROVISIONAL void TeloGereCursorWindows(void) {}
PROVISIONAL Boolean TeloRechercheRaccourciMenuBar(char, Rect *) { return false; }

PROVISIONAL WindowRecord *TeloGetWindowFromPt(Point point)
{
    for (WindowRecord *w = WindowList; w; w = w->nextWindow) {
        if (!w->visible)
            continue;
        Rect r;
        if (w->strucRgn && *w->strucRgn)
            r = (*w->strucRgn)->rgnBBox;
        else {
            // Without a structure region the port rectangle is moved so that its top left corner
            // lands on globalPosition.
            r = w->port.portRect;
            _OffsetRect(&r, (int16_t)(w->port.globalPosition.h - r.left), (int16_t)(w->port.globalPosition.v - r.top));
        }
        if (_PtInRect(point, &r))
            return w;
    }
    return nullptr;
}

PROVISIONAL void TeloWindowGlobalToLocal(WindowRecord *window, Point *point)
{
    if (!window || !point)
        return;
    // With portRect.left 10 and globalPosition.h 200, a global h of 250 becomes 60.
    point->h = (int16_t)(point->h + window->port.portRect.left - window->port.globalPosition.h);
    point->v = (int16_t)(point->v + window->port.portRect.top - window->port.globalPosition.v);
}

PROVISIONAL void TeloInstallDragAndDrop(WindowRecord *window, TeloDropHandler handler)
{
    if (window)
        window->dropHandler = handler;
}

PROVISIONAL int32_t TeloIsMainScrollBarsEnabled(void) { return 1; }
PROVISIONAL void *TeloGetFrameWnd(void) { return TeloFrameWnd; }

PROVISIONAL Pattern deskPat = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
PROVISIONAL RGBColor deskForeC = {0x5A5A, 0x6E6E, 0x8282};
PROVISIONAL RGBColor deskBackC = {0xFFFF, 0xFFFF, 0xFFFF};
PROVISIONAL GrafPort *TeloLoadBackgroundPicture(void) { return nullptr; }
PROVISIONAL void TeloDisposeBackgroundPicture(GrafPort *) {}

} // extern "C"
