// The timer thread driven by an injected millisecond clock, the real clock,
// sleeping and date text.
#include "WinterSysTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

static std::atomic<uint64_t> gFakeMs(0);
static uint64_t FakeClock() { return gFakeMs.load(); }

static std::atomic<int> gCalls(0);
static void CountCall() { gCalls++; }

// Waits until the callback count reaches want (or two seconds pass), then
// lets a few more wakes go by so that extra calls would show.
static int SettledCalls(int want)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (gCalls.load() < want && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return gCalls.load();
}

TEST(WinterSysTimer, CallsOncePerElapsedMillisecondAndCapsBursts)
{
    WinterSysSetMsClock(FakeClock);
    gFakeMs += 1000; // time before the start is not made up
    ASSERT_TRUE(WinterSysStartTimer(CountCall));
    EXPECT_EQ(SettledCalls(0), 0);

    gFakeMs += 3;
    EXPECT_EQ(SettledCalls(3), 3);
    // A 600 ms stall: one wake makes exactly 500 calls, the rest is dropped.
    gFakeMs += 600;
    EXPECT_EQ(SettledCalls(503), 503);
    gFakeMs += 7;
    EXPECT_EQ(SettledCalls(510), 510);

    WinterSysStopTimer();
    gFakeMs += 90;
    EXPECT_EQ(SettledCalls(510), 510);
    WinterSysSetMsClock(nullptr);
}

TEST(WinterSysTimer, StopWithoutTimerReturnsAtOnce)
{
    auto t0 = std::chrono::steady_clock::now();
    WinterSysStopTimer();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(50));
}

static std::atomic<int> gSelfStopCalls(0);
static void StopFromCallback()
{
    if (gSelfStopCalls++ == 0)
        WinterSysStopTimer();
}

// A callback that stops its own timer must not wait for itself: the thread
// ends after the current burst, and the timer can be started again.
TEST(WinterSysTimer, CallbackMayStopItsOwnTimer)
{
    WinterSysSetMsClock(FakeClock);
    ASSERT_TRUE(WinterSysStartTimer(StopFromCallback));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (gSelfStopCalls.load() == 0 && std::chrono::steady_clock::now() < deadline) {
        gFakeMs += 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    int afterStop = gSelfStopCalls.load();
    EXPECT_GE(afterStop, 1);
    gFakeMs += 50;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(gSelfStopCalls.load(), afterStop);

    // The restarted thread counts from its start, not from its last wake.
    gCalls = 0;
    ASSERT_TRUE(WinterSysStartTimer(CountCall));
    EXPECT_EQ(SettledCalls(0), 0);
    gFakeMs += 2;
    EXPECT_EQ(SettledCalls(2), 2);
    WinterSysStopTimer();
    WinterSysSetMsClock(nullptr);
}

TEST(WinterSysTimer, MonotonicClockFollowsSleep)
{
    uint64_t a = SystemDependantGetTickCountMs();
    SystemDependantSleepMs(40);
    uint64_t b = SystemDependantGetTickCountMs();
    EXPECT_GE(b - a, 40u);
    EXPECT_LT(b - a, 2000u);
    // Counted from library load, far from any wrap.
    EXPECT_LT(b, 1ull << 40);
    EXPECT_EQ(SystemDependantGetTickCountMsPositive() >> 63, 0u);
}

TEST(WinterSysTimer, DateTextOfUnixEpochInCLocale)
{
    setenv("TZ", "UTC", 1);
    tzset();
    char out[256];
    memset(out, 'x', sizeof out);
    SystemDependantDateToString(kTeloMacEpochOffset, 0, nullptr, out);
    EXPECT_STREQ(out, "01/01/70");
    // 2024-02-29 00:00 UTC: 1709164800 Unix seconds.
    SystemDependantDateToString(1709164800u + kTeloMacEpochOffset, 0, nullptr, out);
    EXPECT_STREQ(out, "02/29/24");
}

TEST(WinterSysTimer, LastEventTimeIsKeptInTicks)
{
    EXPECT_EQ(SystemDependantGetLastEventTick(), 0u);
    // 60 ticks per second: ms / 15 - ms / 150.
    SystemDependantSetLastEventTime(1000);
    EXPECT_EQ(SystemDependantGetLastEventTick(), 60u);
    SystemDependantSetLastEventTime(165);
    EXPECT_EQ(SystemDependantGetLastEventTick(), 10u);
}
