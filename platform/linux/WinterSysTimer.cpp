// The timer thread, the millisecond clock, sleeping and date text. Start and
// stop are called on the main thread (and at exit); the callback runs on the
// timer thread. The flags shared by the two threads are atomics; the
// callback itself takes critical section 0 for what it shares.
#include "WinterSysTimer.h"
#include "WinterSysCrash.h"

#include "SingleByteText.h"

#include <atomic>
#include <errno.h>
#include <pthread.h>
#include <sched.h>
#include <string.h>
#include <time.h>

extern "C" {
TeloTimerProc timerCallback = nullptr;
}

// Longest burst of callback calls per wake: after a longer stall the rest
// of the time is dropped rather than replayed. The thread wakes every
// kTimerWakeMs unless the callback's owner says nothing is due sooner; then
// it sleeps until then, at most kTimerMaxIdleMs, well inside one burst, so
// that no elapsed millisecond is dropped while idle.
enum { kTimerMaxBurst = 500, kTimerWakeMs = 5, kTimerMaxIdleMs = 250, kTimerStopPollMs = 100 };

// -1 while no timer runs, 0 while the thread runs.
static std::atomic<int32_t> gTimerState(-1);
// Set by the stopping thread, cleared by the timer thread just before it ends.
static std::atomic<uint8_t> gStopRequest(0);
// Set by the timer thread as it ends, so that a stop never waits for a
// thread that has already gone.
static std::atomic<uint8_t> gThreadEnded(0);
// Start and stop run on the main thread and in exit handlers; this mutex
// serialises them. gTimerThread is valid while gThreadLive (it still has to
// be joined).
static pthread_mutex_t gTimerControl = PTHREAD_MUTEX_INITIALIZER;
static pthread_t gTimerThread;
static bool gThreadLive = false;
static thread_local bool tOnTimerThread = false;
// Clock value at the timer thread's previous wake (or catch-up). Set when
// the thread starts, so that its first wake counts only the time since
// then: time before a start (or while stopped) must not fire tasks early.
// Written under gBurstLock; read without it only to estimate the time owed.
static std::atomic<uint64_t> gLastTickSeen(0);
// Held by the timer thread while it reads the clock and makes its calls, so
// that a catch-up from another thread never splits a burst.
static pthread_mutex_t gBurstLock = PTHREAD_MUTEX_INITIALIZER;
// Milliseconds the thread may sleep before its next wake, as the callback's
// owner last said (0: the usual kTimerWakeMs).
static std::atomic<uint32_t> gIdleMs(0);
// The sleep between wakes waits on gWakeCond (monotonic clock) so that a
// wake request or a stop ends it early.
static pthread_mutex_t gWakeLock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t gWakeCond;
static pthread_once_t gWakeCondOnce = PTHREAD_ONCE_INIT;
static bool gWakeRequested = false;

static std::atomic<uint64_t (*)(void)> gMsClockHook(nullptr);
static std::atomic<uint32_t> gLastEventTick(0);

static uint64_t MonotonicMs()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u;
}

static uint64_t ClockBase()
{
    static const uint64_t base = MonotonicMs();
    return base;
}

// Fix the origin of the millisecond clock when the library is loaded.
[[maybe_unused]] static const uint64_t gClockBaseAtLoad = ClockBase();

static TeloTimerProc LoadCallback()
{
    return __atomic_load_n(&timerCallback, __ATOMIC_ACQUIRE);
}

static void InitWakeCond()
{
    pthread_condattr_t attr;
    pthread_condattr_init(&attr);
    pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
    pthread_cond_init(&gWakeCond, &attr);
    pthread_condattr_destroy(&attr);
}

// Sleeps until the next wake is due, a wake is requested or a stop asked.
static void SleepUntilNextWake()
{
    uint32_t ms = gIdleMs.load();
    if (ms < kTimerWakeMs)
        ms = kTimerWakeMs;
    if (ms > kTimerMaxIdleMs)
        ms = kTimerMaxIdleMs;
    struct timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += (time_t)(ms / 1000u);
    deadline.tv_nsec += (long)(ms % 1000u) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec++;
        deadline.tv_nsec -= 1000000000L;
    }
    pthread_mutex_lock(&gWakeLock);
    while (!gWakeRequested && !gStopRequest.load())
        if (pthread_cond_timedwait(&gWakeCond, &gWakeLock, &deadline) == ETIMEDOUT)
            break;
    gWakeRequested = false;
    pthread_mutex_unlock(&gWakeLock);
}

static void WakeTimerThread()
{
    pthread_once(&gWakeCondOnce, InitWakeCond);
    pthread_mutex_lock(&gWakeLock);
    gWakeRequested = true;
    pthread_cond_signal(&gWakeCond);
    pthread_mutex_unlock(&gWakeLock);
}

static uint64_t CappedBurst(uint64_t d)
{
    return d < (uint64_t)kTimerMaxBurst ? d : (uint64_t)kTimerMaxBurst;
}

static void *WinterSysTimerThread(void *)
{
    tOnTimerThread = true;
    // A fault on this thread (a stack overflow in a task included) reaches
    // the crash trap on a stack of its own.
    WinterSysCrashAltStack();
    for (;;) {
        pthread_mutex_lock(&gBurstLock);
        if (TeloTimerProc callback = LoadCallback()) {
            uint64_t now = SystemDependantGetTickCountMs();
            uint64_t calls = CappedBurst(now - gLastTickSeen.load());
            gLastTickSeen.store(now);
            for (uint64_t i = 0; i < calls; i++)
                callback();
        }
        pthread_mutex_unlock(&gBurstLock);
        SleepUntilNextWake();
        if (gStopRequest.load()) {
            gStopRequest.store(0);
            WinterSysCrashReleaseAltStack();
            gThreadEnded.store(1);
            return nullptr;
        }
    }
}

// Waits, polling, until a stopping thread has ended, then joins it. Called
// with gTimerControl held and the stop request set.
static void JoinStoppedThread()
{
    while (gStopRequest.load() && !gThreadEnded.load())
        WinterSysSleepMs(kTimerStopPollMs);
    pthread_join(gTimerThread, nullptr);
    gStopRequest.store(0);
    gThreadLive = false;
}

extern "C" {

Boolean WinterSysStartTimer(TeloTimerProc callback)
{
    pthread_mutex_lock(&gTimerControl);
    __atomic_store_n(&timerCallback, callback, __ATOMIC_RELEASE);
    if (gTimerState.load() == 0) {
        // One timer per process: the running thread takes the new callback.
        pthread_mutex_unlock(&gTimerControl);
        return TRUE;
    }
    if (gThreadLive)
        JoinStoppedThread();
    pthread_once(&gWakeCondOnce, InitWakeCond);
    gStopRequest.store(0);
    gThreadEnded.store(0);
    gIdleMs.store(0);
    pthread_mutex_lock(&gBurstLock);
    gLastTickSeen.store(SystemDependantGetTickCountMs());
    pthread_mutex_unlock(&gBurstLock);
    gTimerState.store(0);
    if (pthread_create(&gTimerThread, nullptr, WinterSysTimerThread, nullptr) != 0) {
        gTimerState.store(-1);
        pthread_mutex_unlock(&gTimerControl);
        return FALSE;
    }
    gThreadLive = true;
    // Real-time scheduling needs a privilege most sessions lack; without it
    // the thread simply keeps the normal priority.
    struct sched_param param;
    memset(&param, 0, sizeof param);
    param.sched_priority = sched_get_priority_max(SCHED_FIFO);
    (void)pthread_setschedparam(gTimerThread, SCHED_FIFO, &param);
    pthread_mutex_unlock(&gTimerControl);
    return TRUE;
}

void WinterSysStopTimer(void)
{
    if (tOnTimerThread) {
        // A callback cannot wait for its own thread: ask, and let the thread
        // end after the current burst; the next start or stop joins it.
        if (gTimerState.load() == 0) {
            gStopRequest.store(1);
            gTimerState.store(-1);
        }
        return;
    }
    pthread_mutex_lock(&gTimerControl);
    if (gThreadLive) {
        gStopRequest.store(1);
        WakeTimerThread();
        JoinStoppedThread();
    }
    gTimerState.store(-1);
    pthread_mutex_unlock(&gTimerControl);
}

int16_t SystemDependantStartTimer(TeloTimerProc callback)
{
    return WinterSysStartTimer(callback) ? 1 : 0;
}

void SystemDependantStopTimer(void)
{
    WinterSysStopTimer();
}

int16_t SystemDependantInitTimer(void)
{
    return 100;
}

void WinterSysSetTimerIdle(uint32_t ms)
{
    gIdleMs.store(ms);
}

void WinterSysWakeTimer(void)
{
    if (tOnTimerThread || gTimerState.load() != 0)
        return;
    WakeTimerThread();
}

uint32_t WinterSysTimerCatchUp(void)
{
    if (tOnTimerThread || gTimerState.load() != 0)
        return 0;
    // Never wait for a burst: its calls take critical section 0, which the
    // caller may hold. A burst under way has just taken the time itself.
    if (pthread_mutex_trylock(&gBurstLock) != 0)
        return 0;
    uint32_t owed = 0;
    if (LoadCallback()) {
        uint64_t now = SystemDependantGetTickCountMs();
        owed = (uint32_t)CappedBurst(now - gLastTickSeen.load());
        gLastTickSeen.store(now);
    }
    pthread_mutex_unlock(&gBurstLock);
    return owed;
}

uint32_t WinterSysTimerOwedMs(void)
{
    if (tOnTimerThread || gTimerState.load() != 0)
        return 0;
    return (uint32_t)CappedBurst(SystemDependantGetTickCountMs() - gLastTickSeen.load());
}

void SystemDependantSetTimerIdle(uint32_t ms)
{
    WinterSysSetTimerIdle(ms);
}

void SystemDependantWakeTimer(void)
{
    WinterSysWakeTimer();
}

uint32_t SystemDependantTimerCatchUp(void)
{
    return WinterSysTimerCatchUp();
}

uint32_t SystemDependantTimerOwedMs(void)
{
    return WinterSysTimerOwedMs();
}

uint64_t SystemDependantGetTickCountMs(void)
{
    if (uint64_t (*hook)(void) = gMsClockHook.load())
        return hook();
    return MonotonicMs() - ClockBase();
}

uint64_t SystemDependantGetTickCountMsPositive(void)
{
    return SystemDependantGetTickCountMs() & ~(1ull << 63);
}

uint64_t WinterSysGetTimeNs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return (uint64_t)ts.tv_sec * 1000000000u + (uint64_t)ts.tv_nsec;
}

uint64_t SystemDependantGetTimeNs(void)
{
    return WinterSysGetTimeNs();
}

void WinterSysSleepMs(uint32_t ms)
{
    struct timespec ts;
    ts.tv_sec = (time_t)(ms / 1000u);
    ts.tv_nsec = (long)(ms % 1000u) * 1000000L;
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

void SystemDependantSleepMs(uint32_t ms)
{
    WinterSysSleepMs(ms);
}

} // extern "C"

extern "C" {

void SystemDependantDateToString(uint32_t macSeconds, int16_t form, void *intl, char *out)
{
    (void)form;
    (void)intl;
    if (!out)
        return;
    out[0] = 0;
    time_t t = (time_t)((int64_t)macSeconds - kTeloMacEpochOffset);
    struct tm tm;
    if (!localtime_r(&t, &tm))
        return;
    // Room for 255 bytes and the terminator; a date that does not fit is
    // left empty rather than cut.
    if (strftime(out, 256, "%x", &tm) == 0)
        out[0] = 0;
    UTFToMacRoman(out); // Mac Roman takes no more bytes than UTF-8
}

void SystemDependantSetLastEventTime(uint64_t ms)
{
    gLastEventTick.store((uint32_t)(ms / 15 - ms / 150));
}

uint32_t SystemDependantGetLastEventTick(void)
{
    return gLastEventTick.load();
}

void WinterSysSetMsClock(uint64_t (*clock)(void))
{
    gMsClockHook.store(clock);
}

} // extern "C"
