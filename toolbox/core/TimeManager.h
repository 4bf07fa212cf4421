// The toolbox's clocks and timed callbacks: the tick count (60 per second),
// the 1 kHz millisecond counter, Time Manager tasks counted down once per
// millisecond on the platform's timer thread, OS queues and dates counted in
// seconds from 1904. Task lists and queues are guarded by critical section
// 0, inside which every task procedure runs; clocks and dates take no lock.
#pragma once

#include "TeloTypes.h"

extern "C" {

struct TMTask;
typedef TMTask *TMTaskPtr;
// Called on the timer thread, inside critical section 0, with the task's
// own address.
typedef void (*TimerProcPtr)(TMTaskPtr task);

// Owned by its installer, which must keep it alive while it is installed.
// Installers usually embed it at the start of a record of their own.
struct TMTask {
    TMTask *qLink;        // next task in the task list, null for the last
    int16_t qType;        // 0 once installed
    TimerProcPtr tmAddr;  // the task procedure
    int32_t tmCount;      // milliseconds before the task runs; 0 = not armed
    int32_t tmWakeUp;     // the count given to the last PrimeTime
    int32_t tmReserved;   // lateness carry: 0 or minus the ms the task ran late
};

// Any record whose first field links to the next element is a queue element.
struct QElem {
    QElem *qLink;
    int16_t qType;
    int16_t qData[1];
};
typedef QElem *QElemPtr;

struct QHdr {
    uint16_t qFlags;
    QElemPtr qHead; // null when empty
    QElemPtr qTail;
};
typedef QHdr *QHdrPtr;

struct DateTimeRec {
    int16_t year;      // e.g. 2024
    int16_t month;     // 1 to 12
    int16_t day;       // 1 to 31
    int16_t hour;      // 0 to 23
    int16_t minute;
    int16_t second;
    int16_t dayOfWeek; // 1 Sunday to 7 Saturday
};
static_assert(sizeof(DateTimeRec) == 14, "DateTimeRec is seven 16-bit fields");

// The platform's answer to whether a timer exists (100), set by
// TeloInitTimeMgr.
extern int16_t TimeDBRA;

// Clocks.
uint32_t TickCount(void);
// The platform's monotonic clock in milliseconds, which the tick count
// and the timer are read from.
uint64_t TeloGetTickCountMs(void);
void Delay(int32_t ticks, uint32_t *finalTicks);
void TeloPause(int16_t ticks);
uint32_t TeloGetTimer1000(void);
void TeloSetTimer1000(uint32_t ms);

// The timer.
void TeloStartTimer1000(void);
void TeloStopTimer1000(void);
void TeloInitTimeMgr(void);
void TeloTimeMgrTick(void);
TMTaskPtr TeloGetTMTaskAddr(void);

// Time Manager tasks.
void InsTime(TMTaskPtr task);
void PrimeTime(TMTaskPtr task, int32_t count);
void RmvTime(TMTaskPtr task);

// OS queues.
void Enqueue(QElemPtr element, QHdrPtr queue);
void Dequeue(QElemPtr element, QHdrPtr queue);
Boolean TeloIsInQueue(QElemPtr element, QHdrPtr queue);

// Dates in seconds since 1904-01-01 00:00 local time.
OSErr GetDateTime(uint32_t *secs);
OSErr SetDateTime(uint32_t secs);
void GetTime(DateTimeRec *date);
void SetTime(const DateTimeRec *date);
void Secs2Date(uint32_t secs, DateTimeRec *date);
void Date2Secs(const DateTimeRec *date, uint32_t *secs);
// Writes the local short date of secs into out (256 bytes, zero-terminated
// Mac Roman); form is not used.
void DateString(uint32_t secs, int16_t form, char *out);

} // extern "C"
