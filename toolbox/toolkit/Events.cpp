// The event queue: a static pool of 20 elements chained oldest first in
// EventQueue. Every touch of the pool and the queue happens inside critical
// section 0 (shared with the Time Manager), so the platform may post from
// any thread; a full pool drops its oldest event rather than fail. Every
// stamped event passes through the click step, which keeps its own state.
#include "Events.h"

#include <stdio.h>
#include <string.h>

#include "ClickCount.h"
#include "CriticalSections.h"
#include "EventWait.h"
#include "Accessors.h"
#include "ColorCursors.h"
#include "CursorMouse.h"
#include "EventTargets.h"
#include "MouseKeys.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "Appearance.h"
#include "Collections.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "Windows.h"
#include "WindowSettings.h"
#include "WinterSysDefaults.h"
#include "WinterSysEvents.h"
#include "WinterSysStubs.h"
#include "WinterSysStartup.h"
#include "WinterSysTimer.h"

// Platform answers that the X11 input layer supplies; until it is linked in
// the keyboard reports no modifier and no auto-key.
extern "C" {
uint16_t SystemDependantGetModifiers(void) __attribute__((weak));
uint32_t SystemDependantGetAutoKey(int32_t any) __attribute__((weak));
}

enum {
    kKindMask = 0x7F,
    kOtherKindsMask = 0x0400,
    kSecondaryButtonAlone = 2,
    kNoAutoKey = -1
};

static const char kFPUPatchFile[] = "FPUPatch.txt";

extern "C" {

QHdr EventQueue = {0, nullptr, nullptr};
uint16_t SysEvtMask = 0xFFFF;
WindowRecord *CurActivate = nullptr;
WindowRecord *CurDeactivate = nullptr;

} // extern "C"

static EvQEl sPool[kEventPoolSize];

// Ticks of the last two posted mouse-downs.
static uint32_t sLastDownTick, sPreviousDownTick;
static uint16_t sLastUnicodeKey;

static int16_t sFPUPatch = -1;

static uint16_t KindBit(uint16_t what)
{
    if (what < 16)
        return (uint16_t)(1u << what);
    if (what == 24 || what == 25)
        return nullEventMask;
    return kOtherKindsMask;
}

static void ReadGlobalMouse(Point *pt)
{
    pt->h = pt->v = 0;
    (vect_mouse ? vect_mouse : lit_mouse)(pt);
}

// Time, mouse and modifiers; the click step unless it is running already.
static void Stamp(EventRecord *e, bool deactivate)
{
    uint32_t last = SystemDependantGetLastEventTick();
    e->when = last > 0 ? last : TickCount();
    ReadGlobalMouse(&e->where);
    uint16_t mods = SystemDependantGetModifiers ? SystemDependantGetModifiers() : 0;
    int16_t button = SystemDependantGetMouseButton();
    if (button != 0)
        mods |= btnState;
    else
        mods &= (uint16_t)~btnState;
    if (button == kSecondaryButtonAlone)
        mods |= optionKey;
    if (!deactivate)
        mods |= activeFlag;
    e->modifiers = mods;
    TeloCompteClics(e);
}

// A free element, or the oldest queued one unlinked for reuse; appended at
// the tail. Inside critical section 0.
static EvQEl *TakeElement(void)
{
    EvQEl *el = nullptr;
    for (EvQEl &candidate : sPool)
        if (candidate.qType != kEvQTypeQueued) {
            el = &candidate;
            break;
        }
    if (!el) {
        el = (EvQEl *)EventQueue.qHead;
        EventQueue.qHead = (QElemPtr)el->qLink;
        if (!EventQueue.qHead)
            EventQueue.qTail = nullptr;
    }
    el->qLink = nullptr;
    el->qType = kEvQTypeQueued;
    if (EventQueue.qTail)
        ((EvQEl *)EventQueue.qTail)->qLink = el;
    else
        EventQueue.qHead = (QElemPtr)el;
    EventQueue.qTail = (QElemPtr)el;
    return el;
}

// A queued element holding the stamped event. Inside critical section 0.
// An event stamped with the time, the pointer and the modifiers. Made
// before critical section 0 is taken: reading the pointer is a round trip
// to the X server, which the 1-ms timer must not wait for.
static EventRecord Stamped(uint16_t what, uint64_t message)
{
    EventRecord e;
    memset(&e, 0, sizeof e);
    e.what = what;
    e.message = message;
    Stamp(&e, false);
    return e;
}

// Inside critical section 0.
static EvQEl *Queue(const EventRecord &e)
{
    EvQEl *el = TakeElement();
    el->evt = e;
    return el;
}

static void Unlink(EvQEl *el)
{
    EvQEl *prev = nullptr;
    for (EvQEl *p = (EvQEl *)EventQueue.qHead; p; prev = p, p = p->qLink) {
        if (p != el)
            continue;
        if (prev)
            prev->qLink = p->qLink;
        else
            EventQueue.qHead = (QElemPtr)p->qLink;
        if (EventQueue.qTail == (QElemPtr)p)
            EventQueue.qTail = (QElemPtr)prev;
        break;
    }
    el->qLink = nullptr;
    el->qType = 0;
}

static void FillActivate(WindowRecord *w, bool active, EventRecord *e)
{
    e->what = activateEvt;
    e->message = (uint64_t)(uintptr_t)w;
    Stamp(e, !active);
}

static bool IsDeactivate(const EventRecord &e) { return e.what == activateEvt && !(e.modifiers & activeFlag); }

extern "C" {

OSErr PPostEvent(uint16_t what, uint64_t message, EvQElPtr *element)
{
    what &= kKindMask;
    if (!(SysEvtMask & KindBit(what)))
        return 1;
    if (what == mouseDown) {
        sPreviousDownTick = sLastDownTick;
        sLastDownTick = TickCount();
    }
    const EventRecord e = Stamped(what, message);
    StartTimerCriticalSection();
    EvQEl *el = Queue(e);
    if (element)
        *element = el;
    EndTimerCriticalSection();
    return 0;
}

OSErr PostEvent(uint16_t what, uint64_t message) { return PPostEvent(what, message, nullptr); }

OSErr TeloPostPseudoEvent(uint16_t what, uint64_t message, uint16_t modifiers, uint32_t when, const Point *where)
{
    EventRecord e = Stamped(what, message);
    e.modifiers = modifiers;
    e.when = when;
    if (where)
        e.where = *where;
    TeloCompteClics(&e);
    StartTimerCriticalSection();
    Queue(e);
    EndTimerCriticalSection();
    return 0;
}

void telo_genere_evt(uint16_t what, uint64_t message, EventRecord *event)
{
    event->what = what;
    event->message = message;
    Stamp(event, false);
}

EvQElPtr telo_evt_suivant(uint16_t mask, EventRecord *event)
{
    memset(event, 0, sizeof *event);
    if (mask & activMask) {
        if (CurDeactivate) {
            FillActivate(CurDeactivate, false, event);
            return nullptr;
        }
        if (CurActivate) {
            FillActivate(CurActivate, true, event);
            return nullptr;
        }
        // A queued deactivate goes out before any queued activate.
        EvQEl *firstActivate = nullptr;
        for (EvQEl *p = (EvQEl *)EventQueue.qHead; p; p = p->qLink) {
            if (p->evt.what != activateEvt)
                continue;
            if (IsDeactivate(p->evt)) {
                *event = p->evt;
                return p;
            }
            if (!firstActivate)
                firstActivate = p;
        }
        if (firstActivate) {
            *event = firstActivate->evt;
            return firstActivate;
        }
    }
    for (EvQEl *p = (EvQEl *)EventQueue.qHead; p; p = p->qLink) {
        if (!(KindBit(p->evt.what) & mask))
            continue;
        *event = p->evt;
        if (event->what == keyDown || event->what == autoKey) {
            sLastUnicodeKey = (uint16_t)(event->message >> 16);
            event->message &= 0xFFFF;
        }
        return p;
    }
    if ((mask & autoKeyMask) && SystemDependantGetAutoKey) {
        int32_t key = (int32_t)SystemDependantGetAutoKey(1);
        if (key != kNoAutoKey) {
            sLastUnicodeKey = (uint16_t)((uint32_t)key >> 16);
            telo_genere_evt(autoKey, (uint64_t)(int64_t)key, event);
            return nullptr;
        }
    }
    if ((mask & updateMask) && CheckUpdate(event))
        return nullptr;
    telo_genere_evt(nullEvent, 0, event);
    return nullptr;
}

Boolean TeloGetUpdateEvt(WindowRecord *window, EventRecord *event)
{
    if (!window || !window->visible || !window->updateRgn || EmptyRgn(window->updateRgn))
        return false;
    telo_genere_evt(updateEvt, (uint64_t)(uintptr_t)window, event);
    return true;
}

Boolean CheckUpdate(EventRecord *event)
{
    for (WindowRecord *w = FrontWindow(); w; w = w->nextWindow)
        if (TeloGetUpdateEvt(w, event))
            return true;
    return false;
}

Boolean GetNextEvent(uint16_t mask, EventRecord *event, int32_t sleep)
{
    if (sFPUPatch != 0)
        SystemDependantForceFPUMask();
    SystemDependantDoEvent(sleep);
    StartTimerCriticalSection();
    TeloProcessEventHandledQueue();
    EndTimerCriticalSection();
    do {
        StartTimerCriticalSection();
        EvQEl *el = telo_evt_suivant(mask, event);
        if (el)
            Unlink(el);
        EndTimerCriticalSection();
        if (event->what == activateEvt) {
            if (event->modifiers & activeFlag)
                CurActivate = nullptr;
            else
                CurDeactivate = nullptr;
        }
    } while (SystemEvent(event));
    if (event->what != nullEvent) {
        TeloNoteEventSeen();
        return true;
    }
    TeloProcessNullEvent(event);
    return false;
}

Boolean EventAvail(uint16_t mask, EventRecord *event)
{
    SystemDependantDoEvent(0);
    StartTimerCriticalSection();
    telo_evt_suivant(mask, event);
    EndTimerCriticalSection();
    return event->what != nullEvent;
}

void FlushEvents(uint16_t whichMask, uint16_t stopMask)
{
    StartTimerCriticalSection();
    EvQEl *p = (EvQEl *)EventQueue.qHead;
    while (p) {
        EvQEl *next = p->qLink;
        if (p->evt.what < 16) {
            uint16_t bit = KindBit(p->evt.what);
            if (bit & stopMask)
                break;
            if (bit & whichMask)
                Unlink(p);
        }
        p = next;
    }
    EndTimerCriticalSection();
}

void SetEventMask(uint16_t mask) { SysEvtMask = mask; }

QHdrPtr GetEvQHdr(void) { return &EventQueue; }

Boolean TeloIsDoubleClick(void)
{
    uint32_t dbl = (uint32_t)GetDblTime();
    return TickCount() - sLastDownTick < dbl && sLastDownTick - sPreviousDownTick < dbl;
}

int32_t TeloGetClickCount(void) { return TeloGetClickState().lastCount; }

void TeloGetLastClickPoint(Point *pt)
{
    if (pt)
        *pt = TeloGetClickState().lastPoint;
}

int16_t TeloGetLastPressButton(void) { return WinterSysGetLastPressButton(); }

Boolean TeloWaitClickHeld(void)
{
    for (;;) {
        EventRecord e;
        memset(&e, 0, sizeof e);
        ReadGlobalMouse(&e.where);
        e.when = TickCount();
        if (!TeloGetClickState().busy)
            TeloCompteClics(&e);
        if (TeloGetClickState().state != -1)
            break;
        Button();
    }
    return TeloGetClickState().state == 1;
}

uint16_t TeloGetLastUnicodeKey(void) { return sLastUnicodeKey; }
void TeloSetLastUnicodeKey(uint16_t ch) { sLastUnicodeKey = ch; }

uint32_t TeloGetLastTickCountEvent(void)
{
    uint32_t last = SystemDependantGetLastEventTick();
    return last > 0 ? last : TickCount();
}

void TeloCheckForceFPUMask(void)
{
    if (sFPUPatch != -1)
        return;
    char path[1024] = "";
    SystemDependantGetApplicationExePath(path);
    TeloAddSlashToPath(path);
    if (strlen(path) + sizeof kFPUPatchFile > sizeof path) {
        sFPUPatch = 0;
        return;
    }
    strcat(path, kFPUPatchFile);
    FILE *f = Telofopen(path, "r");
    sFPUPatch = f ? 1 : 0;
    if (f)
        fclose(f);
}

} // extern "C"
