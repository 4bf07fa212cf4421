// The parallel executor: one task function run on several worker threads,
// one argument each, watched by the calling thread every 10 ms with a
// progress callback that can cancel. Tasks and the executor share only the
// status word of each record, read and written atomically.
#pragma once

#include "TeloTypes.h"

extern "C" {

enum {
    kTeloMTRunning = 0,     // set by the executor before the start
    kTeloMTStopAsked = 1,   // set by the executor: stop early
    kTeloMTSuccess = 2,     // set by the task as its last action
    kTeloMTFailure = 3,
    kTeloMTFailureOther = 4
};

enum { kTeloMTMaxThreads = 256 };

struct TeloMTRecord;
// Must store kTeloMTSuccess or a failure into status as its last action
// (with __atomic_store_n); may watch status for kTeloMTStopAsked.
typedef void (*TeloMTTask)(TeloMTRecord *record);
// Receives the 10 ms waits so far divided by 8; false asks every task to stop.
typedef Boolean (*TeloMTProgress)(int32_t ticks);

struct TeloMTRecord {
    TeloMTTask task;
    TeloMTProgress progress; // only in the single-thread case
    void *argument;
    uint32_t status;
    int32_t *ticks; // the executor's counter of 10 ms waits
};

// True when every task succeeded and nobody asked to stop. More than 256
// threads are refused (false, nothing started).
Boolean TeloMTExec(TeloMTTask task, TeloMTProgress progress, int16_t threads, void **arguments);

} // extern "C"
