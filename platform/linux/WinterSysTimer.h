// The platform clock and its one timer thread. The thread wakes every 5 ms,
// or later when the callback's owner says nothing is due sooner (at most
// 250 ms), and calls the timer callback once per millisecond elapsed since
// its last wake (at most 500 calls per wake); whatever the callback shares
// with the main thread is guarded by critical section 0. The millisecond clock is
// monotonic, counts from library load and does not wrap.
#pragma once

#include "TeloTypes.h"

extern "C" {

typedef void (*TeloTimerProc)(void);

// Seconds from 1904-01-01 (the toolbox's dates) to 1970-01-01 (the C
// library's); toolbox seconds are the C library's plus this, cut to 32 bits.
enum { kTeloMacEpochOffset = 2082844800 };

// The routine the timer thread calls once per elapsed millisecond; null
// means no timer work.
extern TeloTimerProc timerCallback;

// Starts the timer thread with this callback, at real-time FIFO priority
// when the system grants it (normal priority otherwise). True when the
// thread runs; a second start only replaces the callback.
Boolean WinterSysStartTimer(TeloTimerProc callback);
// Asks the thread to end and waits for it (polling every 100 ms); returns at
// once when no timer runs. From the timer thread itself it only asks.
void WinterSysStopTimer(void);
// 1 when the timer thread runs, 0 when it could not be started.
int16_t SystemDependantStartTimer(TeloTimerProc callback);
void SystemDependantStopTimer(void);
// The Time Manager's base value for its task timing: a timer always exists.
int16_t SystemDependantInitTimer(void);

// Sleeping while idle. The callback's owner says how many milliseconds
// nothing is due (0 or less than 5: the usual 5 ms wakes); the thread then
// sleeps that long, at most 250 ms. Whoever arms new work from another
// thread first takes the time owed (the milliseconds elapsed since the
// thread's last wake, which its next burst will then not replay: counted
// against the new work they would fire it early), counts it down itself,
// then wakes the thread so that it reads the new delay. On the timer
// thread and while no timer runs, the catch-up answers 0 and the wake does
// nothing; during a burst (which has just taken the time itself) the
// catch-up answers 0 without waiting. The owed time can also be read
// without taking it.
void WinterSysSetTimerIdle(uint32_t ms);
void WinterSysWakeTimer(void);
uint32_t WinterSysTimerCatchUp(void);
uint32_t WinterSysTimerOwedMs(void);
void SystemDependantSetTimerIdle(uint32_t ms);
void SystemDependantWakeTimer(void);
uint32_t SystemDependantTimerCatchUp(void);
uint32_t SystemDependantTimerOwedMs(void);

// Milliseconds since the library was loaded (64-bit, monotonic).
uint64_t SystemDependantGetTickCountMs(void);
// The same value with its top bit cleared.
uint64_t SystemDependantGetTickCountMsPositive(void);
// Nanoseconds of the wall clock since 1970.
uint64_t WinterSysGetTimeNs(void);
uint64_t SystemDependantGetTimeNs(void);

// Suspends the calling thread for ms milliseconds.
void WinterSysSleepMs(uint32_t ms);
void SystemDependantSleepMs(uint32_t ms);

// Writes the local date of macSeconds (seconds since 1904) in the locale's
// short form ("%x") into out, at most 255 bytes plus the terminator, in Mac
// Roman. form and intl are not used.
void SystemDependantDateToString(uint32_t macSeconds, int16_t form, void *intl, char *out);

// The time of the last input event: stored as ticks (60 per second).
void SystemDependantSetLastEventTime(uint64_t ms);
uint32_t SystemDependantGetLastEventTick(void);

// Replaces the millisecond clock by clock (tests drive time with it); null
// restores the monotonic clock.
void WinterSysSetMsClock(uint64_t (*clock)(void));

} // extern "C"
