// Time Manager, OS queues, tick count and dates. The task list and the
// queues are changed only inside critical section 0 (recursive, so task
// procedures may call PrimeTime, InsTime, RmvTime, Enqueue and Dequeue);
// TeloTimeMgrTick runs on the timer thread and calls the due procedures
// inside that section. Tick arithmetic is unsigned 32-bit and wraps cleanly.
#include "TimeManager.h"

#include "CriticalSections.h"
#include "Diagnostics.h"
#include "WinterSysTimer.h"

#include <atomic>
#include <stdlib.h>
#include <string.h>
#include <time.h>

extern "C" {
int16_t TimeDBRA = 0;
}

// Task list, guarded by critical section 0.
static TMTaskPtr gTaskHead = nullptr;
static TMTaskPtr gTaskTail = nullptr;
// The task whose procedure the tick is running or last ran.
static std::atomic<TMTaskPtr> gCurrentTask(nullptr);
// Milliseconds counted by the tick while the timer runs.
static std::atomic<uint32_t> gTimer1000(0);
// Milliseconds one tick call stands for, as the platform answered when the
// timer started (0 when it could not start).
static std::atomic<int16_t> gTickStep(1);
static std::atomic<bool> gTimerRunning(false);
// Keeps the tick from re-entering itself (a procedure calling it again).
static std::atomic<bool> gTickBusy(false);
static bool gStopRegistered = false;

extern "C" {

uint32_t TickCount(void)
{
    // 60 ticks per second exactly: 9 ticks per 150 ms, 15 ms apart except
    // every ninth, which is 30 ms after the one before.
    uint64_t m = SystemDependantGetTickCountMs();
    return (uint32_t)(m / 15 - m / 150);
}

uint64_t TeloGetTickCountMs(void)
{
    return SystemDependantGetTickCountMs();
}

void Delay(int32_t ticks, uint32_t *finalTicks)
{
    if (ticks > 0)
        SystemDependantSleepMs((uint32_t)((int64_t)ticks * 1000 / 60));
    if (finalTicks)
        *finalTicks = TickCount();
}

void TeloPause(int16_t ticks)
{
    if (ticks <= 0)
        return;
    // Compare elapsed ticks, not absolute values, so that a wrap of the
    // tick count cannot make the wait end early or never.
    uint32_t start = TickCount();
    while (TickCount() - start < (uint32_t)ticks) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
}

// Highest count handed out to a thread other than the timer's: while the
// timer thread sleeps idle, readers add the milliseconds it owes, and this
// keeps their answers from going back while its next burst catches up.
static std::atomic<uint32_t> gTimer1000Lu(0);

uint32_t TeloGetTimer1000(void)
{
    uint32_t owed = gTimerRunning.load() ? SystemDependantTimerOwedMs() : 0;
    uint32_t v = gTimer1000.load() + owed * (uint32_t)gTickStep.load();
    if (owed == 0)
        return v;
    uint32_t vu = gTimer1000Lu.load();
    while ((int32_t)(v - vu) > 0 && !gTimer1000Lu.compare_exchange_weak(vu, v)) {
    }
    return (int32_t)(v - vu) > 0 ? v : vu;
}

void TeloSetTimer1000(uint32_t ms)
{
    gTimer1000.store(ms);
    gTimer1000Lu.store(ms);
}

// With critical section 0 held: tells the timer thread how long nothing is
// due, so that it sleeps instead of waking every few milliseconds.
static void AnnonceProchaineEcheance()
{
    int64_t step = gTickStep.load() > 0 ? gTickStep.load() : 1;
    int64_t proche = INT32_MAX;
    for (TMTaskPtr t = gTaskHead; t; t = t->qLink) {
        if (t->tmCount == 0)
            continue;
        // Negative counts run on the next tick; a positive one is due once
        // its count and the lateness carried are used up.
        int64_t reste = t->tmCount < 0 ? 1 : (int64_t)t->tmCount + t->tmReserved;
        int64_t ms = (reste + step - 1) / step;
        if (ms < 1)
            ms = 1;
        if (ms < proche)
            proche = ms;
    }
    SystemDependantSetTimerIdle((uint32_t)proche);
}

// Before a task is armed or changed from another thread: the milliseconds
// the sleeping timer thread owes are counted down now, so that its next
// burst does not count time from before this change against the task.
// Nothing becomes due here (the thread slept only while nothing was): a
// count used up is left at 1, to run on the next tick.
static void RattrapeTempsDu()
{
    uint32_t du = SystemDependantTimerCatchUp();
    if (du == 0)
        return;
    int64_t ecoule = (int64_t)du * (gTickStep.load() > 0 ? gTickStep.load() : 1);
    if (gTimerRunning.load())
        gTimer1000.fetch_add((uint32_t)ecoule);
    StartTimerCriticalSection();
    for (TMTaskPtr t = gTaskHead; t; t = t->qLink) {
        if (t->tmCount <= 0)
            continue;
        int64_t r = (int64_t)t->tmCount - ecoule;
        t->tmCount = r > 0 ? (int32_t)r : 1;
    }
    EndTimerCriticalSection();
}

// After a change of the task list: the thread reads the new delay.
static void ReveilleTimer()
{
    StartTimerCriticalSection();
    AnnonceProchaineEcheance();
    EndTimerCriticalSection();
    SystemDependantWakeTimer();
}

static bool TaskListEmpty()
{
    StartTimerCriticalSection();
    bool empty = gTaskHead == nullptr;
    EndTimerCriticalSection();
    return empty;
}

void TeloStartTimer1000(void)
{
    // Create sections 0 and 1 before the thread exists and before the stop
    // is registered: exit handlers run in reverse order, so the thread is
    // then stopped before the sections its tasks use (the task list, and
    // memory for tasks that allocate) are deleted.
    StartTimerCriticalSection();
    EndTimerCriticalSection();
    StartMemoryCriticalSection();
    EndMemoryCriticalSection();
    int16_t step = SystemDependantStartTimer(TeloTimeMgrTick);
    gTickStep.store(step);
    if (step == 0)
        TeloErreur("StartTimer1000: Impossible de lancer un timer");
    gTimerRunning.store(true);
    if (!gStopRegistered) {
        gStopRegistered = true;
        atexit(SystemDependantStopTimer);
    }
}

void TeloStopTimer1000(void)
{
    gTimerRunning.store(false);
    // Stop outside the section: the timer thread may be waiting for it.
    if (TaskListEmpty())
        SystemDependantStopTimer();
}

void TeloInitTimeMgr(void)
{
    TimeDBRA = SystemDependantInitTimer();
}

static int32_t ClampToInt32(int64_t v)
{
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return (int32_t)v;
}

// Runs a due task, then again at once for as long as the procedure re-arms
// it with a period shorter than the lateness still owed, so that a task
// re-arming itself keeps its average period when the thread falls behind.
static void RunDueTask(TMTaskPtr t, int32_t lateness)
{
    t->tmReserved = lateness;
    t->tmCount = 0;
    gCurrentTask.store(t);
    if (t->tmAddr)
        t->tmAddr(t);
    while (t->tmCount > 0 && (int64_t)t->tmCount < -(int64_t)t->tmReserved) {
        t->tmReserved = t->tmCount + t->tmReserved;
        t->tmCount = 0;
        if (t->tmAddr)
            t->tmAddr(t);
    }
    // A negative re-arm means "on the next tick": it has no period to keep,
    // so no lateness is carried (and a procedure that always re-arms with a
    // negative count runs once per tick instead of looping here forever).
    if (t->tmCount < 0)
        t->tmReserved = 0;
}

void TeloTimeMgrTick(void)
{
    int16_t step = gTickStep.load();
    if (gTimerRunning.load())
        gTimer1000.fetch_add((uint32_t)step);
    if (gTickBusy.load())
        return;
    StartTimerCriticalSection();
    gTickBusy.store(true);
    // Each task's link is read after its procedure ran, so tasks appended by
    // a procedure are counted down in this same call.
    for (TMTaskPtr t = gTaskHead; t; t = t->qLink) {
        if (t->tmCount == 0)
            continue;
        int64_t r = (int64_t)t->tmCount - step + t->tmReserved;
        t->tmReserved = 0;
        if (r > 0) {
            t->tmCount = ClampToInt32(r);
            continue;
        }
        RunDueTask(t, ClampToInt32(r));
    }
    AnnonceProchaineEcheance();
    EndTimerCriticalSection();
    gTickBusy.store(false);
}

TMTaskPtr TeloGetTMTaskAddr(void)
{
    return gCurrentTask.load();
}

// With critical section 0 held.
static bool TaskInList(TMTaskPtr task)
{
    for (TMTaskPtr t = gTaskHead; t; t = t->qLink)
        if (t == task)
            return true;
    return false;
}

// With critical section 0 held: clears the counters (disarming the task)
// and appends it when it is not in the list yet.
static void InstallTask(TMTaskPtr task)
{
    task->tmCount = 0;
    task->tmWakeUp = 0;
    task->qType = 0;
    task->tmReserved = 0;
    if (TaskInList(task))
        return;
    task->qLink = nullptr;
    if (gTaskTail)
        gTaskTail->qLink = task;
    else
        gTaskHead = task;
    gTaskTail = task;
}

void InsTime(TMTaskPtr task)
{
    if (!task)
        return;
    if (SystemDependantInitTimer() == 0)
        TeloErreur("Ins(X)Time: Impossible de lancer un timer");
    RattrapeTempsDu();
    StartTimerCriticalSection();
    InstallTask(task);
    EndTimerCriticalSection();
}

void PrimeTime(TMTaskPtr task, int32_t count)
{
    if (!task)
        return;
    RattrapeTempsDu();
    StartTimerCriticalSection();
    if (!TaskInList(task))
        InstallTask(task);
    // The lateness carry is kept: it shortens this countdown.
    task->tmCount = count;
    task->tmWakeUp = count;
    EndTimerCriticalSection();
    ReveilleTimer();
}

void RmvTime(TMTaskPtr task)
{
    if (!task)
        return;
    StartTimerCriticalSection();
    TMTaskPtr prev = nullptr;
    for (TMTaskPtr t = gTaskHead; t; prev = t, t = t->qLink) {
        if (t != task)
            continue;
        if (prev)
            prev->qLink = t->qLink;
        else
            gTaskHead = t->qLink;
        if (gTaskTail == t)
            gTaskTail = prev;
        break;
    }
    bool empty = gTaskHead == nullptr;
    EndTimerCriticalSection();
    if (empty && !gTimerRunning.load())
        SystemDependantStopTimer();
}

void Enqueue(QElemPtr element, QHdrPtr queue)
{
    if (!element || !queue)
        return;
    StartTimerCriticalSection();
    if (!TeloIsInQueue(element, queue)) {
        element->qLink = nullptr;
        if (queue->qHead && queue->qTail)
            queue->qTail->qLink = element;
        else
            queue->qHead = element;
        queue->qTail = element;
    }
    EndTimerCriticalSection();
}

void Dequeue(QElemPtr element, QHdrPtr queue)
{
    if (!element || !queue)
        return;
    StartTimerCriticalSection();
    QElemPtr prev = nullptr;
    for (QElemPtr e = queue->qHead; e; prev = e, e = e->qLink) {
        if (e != element)
            continue;
        if (prev)
            prev->qLink = e->qLink;
        else
            queue->qHead = e->qLink;
        if (queue->qTail == e)
            queue->qTail = prev;
        break;
    }
    EndTimerCriticalSection();
}

Boolean TeloIsInQueue(QElemPtr element, QHdrPtr queue)
{
    if (!element || !queue)
        return FALSE;
    for (QElemPtr e = queue->qHead; e; e = e->qLink)
        if (e == element)
            return TRUE;
    return FALSE;
}

OSErr GetDateTime(uint32_t *secs)
{
    if (secs)
        *secs = (uint32_t)((int64_t)time(nullptr) + kTeloMacEpochOffset);
    return noErr;
}

OSErr SetDateTime(uint32_t secs)
{
    (void)secs;
    return noErr;
}

} // extern "C"

// Month from 1 and day of week from 1 (Sunday), as the toolbox counts them.
static void FillDate(const struct tm &tm, int16_t year, DateTimeRec *date)
{
    date->year = year;
    date->month = (int16_t)(tm.tm_mon + 1);
    date->day = (int16_t)tm.tm_mday;
    date->hour = (int16_t)tm.tm_hour;
    date->minute = (int16_t)tm.tm_min;
    date->second = (int16_t)tm.tm_sec;
    date->dayOfWeek = (int16_t)(tm.tm_wday + 1);
}

extern "C" {

void GetTime(DateTimeRec *date)
{
    if (!date)
        return;
    time_t now = time(nullptr);
    struct tm tm;
    if (!localtime_r(&now, &tm))
        return;
    FillDate(tm, (int16_t)(tm.tm_year + 1900), date);
}

void SetTime(const DateTimeRec *date)
{
    (void)date;
    TeloErreur("SetTime not implemented on MWERKS");
}

void Secs2Date(uint32_t secs, DateTimeRec *date)
{
    if (!date)
        return;
    time_t t = (time_t)((int64_t)secs - kTeloMacEpochOffset);
    struct tm tm;
    if (!localtime_r(&t, &tm)) {
        t = 0;
        if (!localtime_r(&t, &tm))
            memset(&tm, 0, sizeof tm);
    }
    // tm_year counts from 1900; larger values are taken as full years.
    FillDate(tm, (int16_t)(tm.tm_year <= 999 ? tm.tm_year + 1900 : tm.tm_year), date);
}

void Date2Secs(const DateTimeRec *date, uint32_t *secs)
{
    if (!date || !secs)
        return;
    struct tm tm;
    memset(&tm, 0, sizeof tm);
    // Years up to 1900 are taken as already counted from 1900.
    tm.tm_year = date->year >= 1901 ? date->year - 1900 : date->year;
    tm.tm_mon = date->month - 1;
    tm.tm_mday = date->day;
    tm.tm_hour = date->hour;
    tm.tm_min = date->minute;
    tm.tm_sec = date->second;
    // Let the C library decide whether summer time applies to that date, so
    // that Date2Secs undoes Secs2Date all the year round.
    tm.tm_isdst = -1;
    *secs = (uint32_t)((int64_t)mktime(&tm) + kTeloMacEpochOffset);
}

void DateString(uint32_t secs, int16_t form, char *out)
{
    SystemDependantDateToString(secs, form, nullptr, out);
}

} // extern "C"
