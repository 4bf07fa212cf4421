// The parallel executor: the single-thread path on the caller, cancelling by
// progress or by a failing task, the empty run, the thread limit, and the
// encoding lock around the progress callback.
#include "MTExec.h"

#include "EncodingLock.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace mt_exec_test {

namespace {

std::atomic<int> gStopSeen, gRan;
pthread_t gCaller;
bool gOnCaller;

void Finish(TeloMTRecord *r, uint32_t status) { __atomic_store_n(&r->status, status, __ATOMIC_RELEASE); }

// Ends with the status its argument names.
void EndWith(TeloMTRecord *r)
{
    gOnCaller = pthread_equal(pthread_self(), gCaller);
    gRan++;
    Finish(r, (uint32_t)(uintptr_t)r->argument);
}

// Runs until asked to stop, then reports success; argument 4 fails at once.
void Worker(TeloMTRecord *r)
{
    gRan++;
    if ((uintptr_t)r->argument == 4) {
        usleep(20000);
        Finish(r, kTeloMTFailureOther);
        return;
    }
    while (__atomic_load_n(&r->status, __ATOMIC_ACQUIRE) == kTeloMTRunning)
        usleep(1000);
    gStopSeen++;
    Finish(r, kTeloMTSuccess);
}

Boolean Refuse(int32_t) { return false; }

std::atomic<int> gProgressCalls;
Boolean CountInsideLock(int32_t)
{
    // The lock is recursive: taking it again from the callback must not block.
    StartEncodingCriticalSection();
    EndEncodingCriticalSection();
    gProgressCalls++;
    return true;
}

void Quick(TeloMTRecord *r)
{
    gRan++;
    usleep(30000);
    Finish(r, kTeloMTSuccess);
}

} // namespace

TEST(MTExec, OneThreadRunsOnTheCaller)
{
    gCaller = pthread_self();
    void *two[] = {(void *)2}, *three[] = {(void *)3};
    EXPECT_TRUE(TeloMTExec(EndWith, nullptr, 1, two));
    EXPECT_TRUE(gOnCaller);
    EXPECT_FALSE(TeloMTExec(EndWith, nullptr, 1, three));
}

TEST(MTExec, EveryWorkerSucceeding)
{
    void *args[8];
    for (auto &a : args)
        a = (void *)2;
    EXPECT_TRUE(TeloMTExec(EndWith, nullptr, 8, args));
    EXPECT_EQ(gRan.load(), 8);
    EXPECT_TRUE(TeloMTExec(Quick, CountInsideLock, 3, args));
    EXPECT_GE(gProgressCalls.load(), 1);
}

TEST(MTExec, ProgressRefusingOrAFailingTaskStopsEveryWorker)
{
    void *args[4] = {(void *)0, (void *)0, (void *)0, (void *)0};
    EXPECT_FALSE(TeloMTExec(Worker, Refuse, 4, args));
    EXPECT_EQ(gStopSeen.load(), 4);

    gStopSeen = 0;
    void *oneFails[4] = {(void *)0, (void *)4, (void *)0, (void *)0};
    EXPECT_FALSE(TeloMTExec(Worker, nullptr, 4, oneFails));
    EXPECT_EQ(gStopSeen.load(), 3);
}

TEST(MTExec, NoThreadsPrintsTheStartLineAndSucceeds)
{
    testing::internal::CaptureStdout();
    EXPECT_TRUE(TeloMTExec(EndWith, nullptr, 0, nullptr));
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "TeloMTExec start (mode 1) on 0 threads\n");
    EXPECT_EQ(gRan.load(), 0);
}

TEST(MTExec, MoreThanTheThreadLimitIsRefused)
{
    void *args[300] = {};
    EXPECT_FALSE(TeloMTExec(EndWith, nullptr, 257, args));
    EXPECT_EQ(gRan.load(), 0);
    for (auto &a : args)
        a = (void *)2;
    EXPECT_TRUE(TeloMTExec(EndWith, nullptr, 256, args));
    EXPECT_EQ(gRan.load(), 256);
}

}  // namespace mt_exec_test
