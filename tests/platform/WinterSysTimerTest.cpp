// The timer thread driven by an injected millisecond clock, the real clock,
// sleeping and date text.
#include "WinterSysTimer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace winter_sys_timer_test {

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

static void CountAndSayIdle()
{
    gCalls++;
    WinterSysSetTimerIdle(250);
}

// While the owner says nothing is due, the thread sleeps; every elapsed
// millisecond is then either replayed by its next burst or handed to whoever
// catches up first, never both and never lost.
TEST(WinterSysTimer, EveryOwedMillisecondIsReplayedOrCaughtUpOnce)
{
    WinterSysSetMsClock(FakeClock);
    gCalls = 0;
    ASSERT_TRUE(WinterSysStartTimer(CountAndSayIdle));
    gFakeMs += 1;
    EXPECT_EQ(SettledCalls(1), 1);
    uint32_t prises = 0;
    for (int i = 0; i < 20; i++) {
        gFakeMs += 7;
        prises += WinterSysTimerCatchUp();
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    gFakeMs += 5;
    WinterSysWakeTimer();
    int attendus = 1 + 20 * 7 + 5 - (int)prises;
    EXPECT_EQ(SettledCalls(attendus), attendus);
    WinterSysStopTimer();
    // Without a running timer nothing is owed.
    gFakeMs += 9;
    EXPECT_EQ(WinterSysTimerCatchUp(), 0u);
    EXPECT_EQ(WinterSysTimerOwedMs(), 0u);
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

// The Icelandic short date names the weekday and month ("%a %e.%b %Y"), so
// its text has accented letters; they come out in Mac Roman. The locale is
// compiled from the system's locale sources into this test's own folder.
TEST(WinterSysTimer, DateTextIsConvertedToMacRoman)
{
    const std::string dossier = std::string(getenv("TMPDIR")) + "/locales";
    mkdir(dossier.c_str(), 0700);
    const std::string cible = dossier + "/is_IS.UTF-8";
    char *argv[] = {(char *)"localedef", (char *)"-i", (char *)"is_IS", (char *)"-f", (char *)"UTF-8",
                    (char *)cible.c_str(), nullptr};
    pid_t pid;
    int status = -1;
    if (posix_spawnp(&pid, "localedef", nullptr, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) != pid ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        GTEST_SKIP() << "cannot compile the is_IS locale";
    setenv("LOCPATH", dossier.c_str(), 1);
    ASSERT_NE(setlocale(LC_TIME, "is_IS.UTF-8"), nullptr);
    setenv("TZ", "UTC", 1);
    tzset();
    char out[256];
    // Friday 2026-05-01 12:00 UTC: 1777636800 Unix seconds. UTF-8 "fös  1.maí
    // 2026"; in Mac Roman o-umlaut is 0x9A and i-acute 0x92.
    SystemDependantDateToString(1777636800u + kTeloMacEpochOffset, 0, nullptr, out);
    setlocale(LC_TIME, "C");
    EXPECT_STREQ(out, "f\x9As  1.ma\x92 2026");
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

}  // namespace winter_sys_timer_test
