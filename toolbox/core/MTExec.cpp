// Runs the workers and polls their status words; every worker started is
// joined before the records are freed, so a late task never writes into
// freed memory. The progress callback runs on the calling thread inside the
// encoding lock.
#include "MTExec.h"

#include "EncodingLock.h"
#include "Memory.h"
#include "WinterSysThreads.h"
#include "WinterSysTimer.h"

#include <stdio.h>

namespace {

const OSType kTagRecords = TELO_FOURCC('m', 't', 'd', 't');
const uint32_t kWaitMs = 10;

uint32_t Status(TeloMTRecord *r) { return __atomic_load_n(&r->status, __ATOMIC_ACQUIRE); }

void SetStatus(TeloMTRecord *r, uint32_t v) { __atomic_store_n(&r->status, v, __ATOMIC_RELEASE); }

void RunTask(void *p)
{
    TeloMTRecord *r = (TeloMTRecord *)p;
    r->task(r);
}

} // namespace

extern "C" {

Boolean TeloMTExec(TeloMTTask task, TeloMTProgress progress, int16_t threads, void **arguments)
{
    int32_t ticks = 0;
    if (threads == 1) {
        TeloMTRecord one = {task, progress, arguments ? arguments[0] : nullptr, kTeloMTRunning, &ticks};
        if (task)
            task(&one);
        return Status(&one) == kTeloMTSuccess;
    }
    if (threads > kTeloMTMaxThreads) {
        printf("TeloMTExec refused: %hd threads, at most %d\n", threads, (int)kTeloMTMaxThreads);
        return false;
    }
    int32_t count = threads > 0 ? threads : 0;
    TeloMTRecord *records = (TeloMTRecord *)NewPtrMemClear((Size)(count ? count : 1) * (Size)sizeof(TeloMTRecord), kTagRecords);
    if (!records)
        return false;
    printf("TeloMTExec start (mode %d) on %hd threads\n", 1, threads);
    if (count == 0) {
        DisposePtrMem((Ptr)records);
        return true;
    }
    void *handles[kTeloMTMaxThreads] = {};
    for (int32_t i = 0; i < count; i++) {
        TeloMTRecord &r = records[i];
        r.task = task;
        r.progress = nullptr;
        r.argument = arguments ? arguments[i] : nullptr;
        r.ticks = &ticks;
        SetStatus(&r, kTeloMTRunning);
        handles[i] = task ? SystemDependantStartThread(RunTask, &r) : nullptr;
        // A worker that could not start counts as a failed task, so the
        // watch loop does not wait for it forever.
        if (!handles[i])
            SetStatus(&r, kTeloMTFailure);
    }
    bool stop = false;
    for (;;) {
        bool allDone = true;
        for (int32_t i = 0; i < count; i++) {
            uint32_t s = Status(&records[i]);
            if (s == kTeloMTFailure || s == kTeloMTFailureOther)
                stop = true;
            if (stop)
                for (int32_t k = 0; k < count; k++) {
                    uint32_t expected = kTeloMTRunning;
                    __atomic_compare_exchange_n(&records[k].status, &expected, (uint32_t)kTeloMTStopAsked, false,
                                                __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE);
                }
            s = Status(&records[i]);
            if (s != kTeloMTRunning && s != kTeloMTStopAsked)
                continue;
            allDone = false;
            SystemDependantSleepMs(kWaitMs);
            int32_t before = ticks++;
            if (before % 10 == 0 && progress) {
                StartEncodingCriticalSection();
                Boolean goOn = progress(ticks / 8);
                EndEncodingCriticalSection();
                if (!goOn)
                    stop = true;
            }
        }
        if (allDone)
            break;
    }
    for (int32_t i = 0; i < count; i++)
        SystemDependantJoinThread(handles[i]);
    DisposePtrMem((Ptr)records);
    return !stop;
}

} // extern "C"
