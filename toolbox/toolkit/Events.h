// The Event Manager: a fixed pool of 20 queued events fed by the platform
// pump and the toolbox, the calls that post, peek, take and flush them, the
// activate, update and null events made on demand, and the stamping of
// every event with time, mouse, modifiers and click count. The queue is
// touched only inside critical section 0, so any thread may post; the
// click state belongs to the main thread.
#pragma once

#include "TimeManager.h"

struct WindowRecord;

#pragma pack(push, 2)
struct EventRecord {
    uint16_t what;
    uint64_t message;
    uint32_t when;      // ticks
    Point where;        // global
    uint16_t modifiers;
    uint16_t clickCount; // 1 single, 2 double, 3 triple ...
    int16_t clickState;  // -1 undecided, 1 held past the double-click time, 0 released
};
static_assert(sizeof(EventRecord) == 24, "EventRecord follows the classic 2-byte packing");

struct EvQEl {
    EvQEl *qLink;
    uint16_t qType; // kEvQTypeQueued while queued, 0 when free
    EventRecord evt;
};
#pragma pack(pop)
typedef EvQEl *EvQElPtr;

enum {
    nullEvent = 0,
    mouseDown = 1,
    mouseUp = 2,
    keyDown = 3,
    keyUp = 4,
    autoKey = 5,
    updateEvt = 6,
    activateEvt = 8,
    osEvt = 15,
    kHighLevelEvent = 23
};

enum {
    everyEvent = 0xFFFF,
    nullEventMask = 0x0001,
    mDownMask = 0x0002,
    mUpMask = 0x0004,
    keyDownMask = 0x0008,
    keyUpMask = 0x0010,
    autoKeyMask = 0x0020,
    updateMask = 0x0040,
    activMask = 0x0100,
    highLevelEventMask = 0x0400
};

enum {
    activeFlag = 0x0001,
    btnState = 0x0080,
    cmdKey = 0x0100,
    shiftKey = 0x0200,
    alphaLock = 0x0400,
    optionKey = 0x0800,
    rightShiftKey = 0x2000
};

enum {
    kEvQTypeQueued = 4,
    kEventPoolSize = 20,
    kOSResumeMessage = 0x01000001,
    kOSSuspendMessage = 0x01000000,
    kOSMouseMovedMessage = 0xFA000000
};

extern "C" {

extern QHdr EventQueue;
extern uint16_t SysEvtMask;
extern WindowRecord *CurActivate;
extern WindowRecord *CurDeactivate;

// Posting: 0, or 1 when the kind is masked off in SysEvtMask.
OSErr PostEvent(uint16_t what, uint64_t message);
OSErr PPostEvent(uint16_t what, uint64_t message, EvQElPtr *element);
// Posts whatever SysEvtMask says, with the caller's modifiers, time and
// global point.
OSErr TeloPostPseudoEvent(uint16_t what, uint64_t message, uint16_t modifiers, uint32_t when, const Point *where);

Boolean GetNextEvent(uint16_t mask, EventRecord *event, int32_t sleep);
Boolean EventAvail(uint16_t mask, EventRecord *event);
void FlushEvents(uint16_t whichMask, uint16_t stopMask);
void SetEventMask(uint16_t mask);
QHdrPtr GetEvQHdr(void);

// Fills what and message and stamps the record.
void telo_genere_evt(uint16_t what, uint64_t message, EventRecord *event);
// The selection shared by GetNextEvent and EventAvail; the queue element
// copied, or null for an event made here. Call inside critical section 0.
EvQElPtr telo_evt_suivant(uint16_t mask, EventRecord *event);
Boolean CheckUpdate(EventRecord *event);
Boolean TeloGetUpdateEvt(WindowRecord *window, EventRecord *event);

Boolean TeloIsDoubleClick(void);
int32_t TeloGetClickCount(void);
void TeloGetLastClickPoint(Point *pt);
Boolean TeloWaitClickHeld(void);
// The button of the last press posted as a mouse-down (1 primary, 2
// secondary), even when it is up again by the time the click is handled.
int16_t TeloGetLastPressButton(void);
uint16_t TeloGetLastUnicodeKey(void);
void TeloSetLastUnicodeKey(uint16_t ch);
uint32_t TeloGetLastTickCountEvent(void);
void TeloCheckForceFPUMask(void);

} // extern "C"
