// The click sequence is process-wide: the main thread counts the events
// it stamps while the timer thread may post (and so stamp) others. Both go
// through critical section 0, which the queue shares, so a count never
// sees half an update. Distances are in global pixels, times in ticks.
#include "ClickCount.h"

#include "CriticalSections.h"
#include "EventWait.h"
#include "Accessors.h"
#include "ColorCursors.h"
#include "CursorMouse.h"
#include "EventTargets.h"
#include "QuickDraw.h"

enum { kMaxClickDistance = 4 };

static TeloClickState sClick;

extern "C" void TeloCompteClics(EventRecord *e)
{
    if (!e)
        return;
    StartTimerCriticalSection();
    sClick.busy = 1;
    uint32_t dbl = (uint32_t)GetDblTime();
    int32_t count;
    if (e->when > sClick.lastTime + dbl) {
        if (sClick.state == -1)
            sClick.state = 1;
        sClick.runningCount = 0;
        sClick.lastTime = 0;
        count = 0;
    } else {
        int32_t dh = e->where.h - sClick.lastPoint.h, dv = e->where.v - sClick.lastPoint.v;
        if (dh < 0)
            dh = -dh;
        if (dv < 0)
            dv = -dv;
        if ((dh > dv ? dh : dv) <= kMaxClickDistance) {
            count = sClick.runningCount;
        } else {
            sClick.runningCount = 0;
            sClick.lastTime = 0;
            count = 0;
        }
    }
    if (e->what == mouseDown) {
        sClick.runningCount = count + 1;
        sClick.lastCount = sClick.runningCount;
        e->clickCount = (uint16_t)sClick.runningCount;
        e->clickState = -1;
        sClick.lastTime = e->when;
        sClick.lastPoint = e->where;
        sClick.state = -1;
    } else {
        e->clickCount = (uint16_t)count;
        e->clickState = sClick.state;
        if (e->what == mouseUp)
            sClick.state = 0;
    }
    sClick.busy = 0;
    EndTimerCriticalSection();
}

TeloClickState TeloGetClickState(void)
{
    StartTimerCriticalSection();
    TeloClickState copy = sClick;
    EndTimerCriticalSection();
    return copy;
}
