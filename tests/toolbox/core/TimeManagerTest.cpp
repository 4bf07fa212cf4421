// Tick count from an injected millisecond clock, Time Manager countdown and
// late-catching rules driven by direct tick calls, the real timer thread,
// OS queues and dates since 1904.
#include "TimeManager.h"
#include "WinterSysTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace time_manager_test {

static std::atomic<uint64_t> gFakeMs(0);
static uint64_t FakeClock() { return gFakeMs.load(); }

class FakeClockTest : public ::testing::Test {
protected:
    void SetUp() override { WinterSysSetMsClock(FakeClock); }
    void TearDown() override { WinterSysSetMsClock(nullptr); }
};

TEST_F(FakeClockTest, TickCountRunsAtSixtyPerSecond)
{
    struct {
        uint64_t ms;
        uint32_t ticks;
    } cases[] = {
        {0, 0}, {15, 1}, {149, 9}, {150, 9}, {165, 10}, {1000, 60},
        // 2^20 seconds: the clock goes on instead of starting again at 0.
        {1048576000ull, 62914560u},
        {1048576015ull, 62914561u},
    };
    for (auto c : cases) {
        gFakeMs = c.ms;
        EXPECT_EQ(TickCount(), c.ticks) << c.ms << " ms";
    }
}

TEST_F(FakeClockTest, DelayZeroReturnsCurrentTicksWithoutSleeping)
{
    gFakeMs = 1000;
    uint32_t t = 0;
    auto t0 = std::chrono::steady_clock::now();
    Delay(0, &t);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(20));
    EXPECT_EQ(t, 60u);
}

TEST(TimeManager, DelaySleepsTicksTimesSixteenMilliseconds)
{
    auto t0 = std::chrono::steady_clock::now();
    Delay(6, nullptr); // 6 * 1000 / 60 = 100 ms
    auto took = std::chrono::steady_clock::now() - t0;
    EXPECT_GE(took, std::chrono::milliseconds(100));
    EXPECT_LT(took, std::chrono::milliseconds(1000));
}

// The tick count passes 2^32 during the pause; the wait must end after the
// requested ticks, neither at once nor never.
TEST_F(FakeClockTest, PauseCountsElapsedTicksAcrossTheWrap)
{
    // 71582788230 ms gives 477218588 * 9 + 2 = 2^32 - 2 ticks.
    const uint64_t start = 71582788230ull;
    gFakeMs = start;
    ASSERT_EQ(TickCount(), 0xFFFFFFFEu);
    std::atomic<bool> done(false);
    std::thread clock([&] {
        while (!done) {
            gFakeMs += 1;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    TeloPause(5);
    uint64_t reached = gFakeMs.load();
    done = true;
    clock.join();
    // The start lies 30 ms into a 150 ms period; the ticks 2^32 - 1, 0, 1, 2
    // and 3 fall at +15, +30, +45, +60 and +75 ms.
    EXPECT_GE(reached, start + 75);
    EXPECT_LT(reached, start + 75 + 5000);
}

// A task procedure that records each call and re-arms itself by a fixed
// count (0: not re-armed).
struct ProbeTask {
    TMTask tm;
    int32_t rearm;
    int calls;
    std::vector<int32_t> lateness; // tmReserved seen by each call
    TMTaskPtr current;
};

static void ProbeProc(TMTaskPtr task)
{
    ProbeTask *p = (ProbeTask *)task;
    p->calls++;
    p->lateness.push_back(task->tmReserved);
    p->current = TeloGetTMTaskAddr();
    if (p->rearm)
        PrimeTime(task, p->rearm);
}

static ProbeTask NewProbe(int32_t rearm)
{
    ProbeTask p{};
    p.tm.tmAddr = ProbeProc;
    p.rearm = rearm;
    return p;
}

TEST(TimeManager, ArmedTaskRunsOnTheCountedTick)
{
    ProbeTask p = NewProbe(0);
    PrimeTime(&p.tm, 10); // installs and arms in one call
    for (int i = 1; i <= 9; i++)
        TeloTimeMgrTick();
    EXPECT_EQ(p.calls, 0);
    TeloTimeMgrTick();
    EXPECT_EQ(p.calls, 1);
    EXPECT_EQ(p.current, &p.tm);
    EXPECT_EQ(p.tm.tmCount, 0);
    for (int i = 0; i < 20; i++)
        TeloTimeMgrTick();
    EXPECT_EQ(p.calls, 1); // not re-armed

    // InsTime of an armed task disarms it.
    PrimeTime(&p.tm, 2);
    InsTime(&p.tm);
    EXPECT_EQ(p.tm.tmCount, 0);
    for (int i = 0; i < 5; i++)
        TeloTimeMgrTick();
    EXPECT_EQ(p.calls, 1);
    RmvTime(&p.tm);
}

// Armed 12 ms in the past and re-armed every 5 ms: the first tick owes 13 ms,
// so the task runs at once with lateness 13, 8 and 3, then the remaining
// 3 ms shorten the next period to 2 ticks.
TEST(TimeManager, LateTaskCatchesUpAndKeepsItsPeriod)
{
    ProbeTask p = NewProbe(5);
    PrimeTime(&p.tm, -12);
    TeloTimeMgrTick();
    EXPECT_EQ(p.calls, 3);
    EXPECT_EQ(p.lateness, (std::vector<int32_t>{-13, -8, -3}));
    TeloTimeMgrTick();
    EXPECT_EQ(p.calls, 3);
    TeloTimeMgrTick();
    EXPECT_EQ(p.calls, 4);
    EXPECT_EQ(p.lateness.back(), 0);
    // Back to the plain period of 5 ticks.
    for (int i = 0; i < 4; i++)
        TeloTimeMgrTick();
    EXPECT_EQ(p.calls, 4);
    TeloTimeMgrTick();
    EXPECT_EQ(p.calls, 5);
    RmvTime(&p.tm);
}

// Re-armed with a negative count from its own procedure, a task is due on
// the next tick: once per tick, never looping inside one tick, and the
// lateness does not pile up into a burst once it returns to a period.
TEST(TimeManager, TaskReArmedWithNegativeDelayRunsOncePerTick)
{
    ProbeTask p = NewProbe(-3);
    PrimeTime(&p.tm, 1);
    for (int i = 1; i <= 50; i++) {
        TeloTimeMgrTick();
        ASSERT_EQ(p.calls, i);
    }
    p.rearm = 4;
    int before = p.calls;
    for (int i = 0; i < 40; i++) {
        int c = p.calls;
        TeloTimeMgrTick();
        ASSERT_LE(p.calls - c, 1) << "tick " << i;
    }
    EXPECT_GE(p.calls - before, 10);
    EXPECT_LE(p.calls - before, 11);
    RmvTime(&p.tm);
}

static void RemoveSelfProc(TMTaskPtr task)
{
    ProbeTask *p = (ProbeTask *)task;
    p->calls++;
    // Re-entering the tick from a procedure is ignored.
    TeloTimeMgrTick();
    RmvTime(task);
}

TEST(TimeManager, RemovedTasksNoLongerRunAndOthersKeepCounting)
{
    ProbeTask a = NewProbe(1), b = NewProbe(0), c = NewProbe(1);
    b.tm.tmAddr = RemoveSelfProc;
    PrimeTime(&a.tm, 1);
    PrimeTime(&b.tm, 1);
    PrimeTime(&c.tm, 1);
    TeloTimeMgrTick();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1); // removed itself, the re-entered tick ran nothing
    EXPECT_EQ(c.calls, 1);
    RmvTime(&a.tm);
    TeloTimeMgrTick();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(c.calls, 2);
    // c is now head and tail: a task installed after it is counted down.
    ProbeTask d = NewProbe(0);
    PrimeTime(&d.tm, 1);
    TeloTimeMgrTick();
    EXPECT_EQ(c.calls, 3);
    EXPECT_EQ(d.calls, 1);
    RmvTime(&c.tm);
    RmvTime(&d.tm);
}

static std::atomic<int> gThreadTaskCalls(0);
static void ThreadTaskProc(TMTaskPtr task)
{
    if (++gThreadTaskCalls < 5)
        PrimeTime(task, 10);
}

TEST(TimeManager, TimerThreadRunsTasks)
{
    auto t0 = std::chrono::steady_clock::now();
    TeloStartTimer1000();
    uint32_t ms0 = TeloGetTimer1000();
    TMTask task{};
    task.tmAddr = ThreadTaskProc;
    PrimeTime(&task, 20);
    auto deadline = t0 + std::chrono::seconds(3);
    while (gThreadTaskCalls.load() < 5 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto took = std::chrono::steady_clock::now() - t0;
    EXPECT_EQ(gThreadTaskCalls.load(), 5);
    // The thread counts only milliseconds after its start: the 20 + 4 * 10
    // counted down took that much real time (less the part of the first
    // millisecond the integer clock cannot see).
    EXPECT_GE(took, std::chrono::milliseconds(59));
    // At least the 20 + 4 * 10 ms the task counted down went by.
    EXPECT_GE(TeloGetTimer1000() - ms0, 60u);
    RmvTime(&task);
    TeloStopTimer1000();
}

static std::atomic<int> gIdleTaskCalls(0);
static void IdleTaskProc(TMTaskPtr) { gIdleTaskCalls++; }

// With nothing armed the thread sleeps instead of waking every 5 ms. Time
// that went by while it slept is owed: the 1000 Hz count includes it at
// once, and a task armed meanwhile counts only from its arming, not from
// the thread's last wake.
TEST_F(FakeClockTest, SleepingThreadOwesItsTimeButNotToTasksArmedMeanwhile)
{
    gFakeMs = 5000;
    TeloStartTimer1000();
    gFakeMs += 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    uint32_t ms0 = TeloGetTimer1000();
    gFakeMs += 100;
    EXPECT_GE(TeloGetTimer1000() - ms0, 100u);

    TMTask task{};
    task.tmAddr = IdleTaskProc;
    PrimeTime(&task, 50);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(gIdleTaskCalls.load(), 0);
    gFakeMs += 49;
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_EQ(gIdleTaskCalls.load(), 0);
    gFakeMs += 1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (gIdleTaskCalls.load() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(gIdleTaskCalls.load(), 1);
    EXPECT_GE(TeloGetTimer1000() - ms0, 150u);
    RmvTime(&task);
    TeloStopTimer1000();
}

struct Elem {
    QElem q;
    int id;
};

static std::vector<int> QueueIds(const QHdr &q)
{
    std::vector<int> ids;
    for (QElemPtr e = q.qHead; e; e = e->qLink)
        ids.push_back(((Elem *)e)->id);
    return ids;
}

TEST(TimeManager, QueuesAppendOnceAndUnlink)
{
    QHdr q{};
    Elem a{}, b{}, c{}, stray{};
    a.id = 1, b.id = 2, c.id = 3, stray.id = 9;
    Enqueue(&a.q, &q);
    Enqueue(&b.q, &q);
    Enqueue(&c.q, &q);
    Enqueue(&a.q, &q); // already in: nothing
    EXPECT_EQ(QueueIds(q), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(TeloIsInQueue(&b.q, &q));
    EXPECT_FALSE(TeloIsInQueue(&stray.q, &q));

    Dequeue(&c.q, &q); // the tail: its predecessor becomes the tail
    EXPECT_EQ(q.qTail, &b.q);
    EXPECT_EQ(QueueIds(q), (std::vector<int>{1, 2}));
    Dequeue(&stray.q, &q);
    EXPECT_EQ(QueueIds(q), (std::vector<int>{1, 2}));
    Dequeue(&a.q, &q);
    EXPECT_EQ(a.q.qLink, &b.q); // the removed element's link is left alone
    EXPECT_EQ(q.qHead, &b.q);
    Dequeue(&b.q, &q);
    EXPECT_EQ(q.qHead, nullptr);
    EXPECT_EQ(q.qTail, nullptr);
    Enqueue(&c.q, &q);
    EXPECT_EQ(QueueIds(q), (std::vector<int>{3}));
}

static void SetZone(const char *tz)
{
    setenv("TZ", tz, 1);
    tzset();
}

TEST(TimeManager, DatesConvertToAndFromSecondsSince1904)
{
    SetZone("UTC");
    struct {
        uint32_t secs;
        DateTimeRec date;
    } cases[] = {
        // 1904-01-01 was a Friday (day 6).
        {0, {1904, 1, 1, 0, 0, 0, 6}},
        // Unix 0 plus the 2082844800 s between the two epochs; a Thursday.
        {2082844800u, {1970, 1, 1, 0, 0, 0, 5}},
        // 2024-02-29 12:34:56 UTC is Unix 1709210096; a Thursday.
        {1709210096u + 2082844800u, {2024, 2, 29, 12, 34, 56, 5}},
        // The last second the 32-bit count holds: 2040-02-06 06:28:15, Monday.
        {0xFFFFFFFFu, {2040, 2, 6, 6, 28, 15, 2}},
    };
    for (auto &c : cases) {
        DateTimeRec d{};
        Secs2Date(c.secs, &d);
        EXPECT_EQ(d.year, c.date.year);
        EXPECT_EQ(d.month, c.date.month);
        EXPECT_EQ(d.day, c.date.day);
        EXPECT_EQ(d.hour, c.date.hour);
        EXPECT_EQ(d.minute, c.date.minute);
        EXPECT_EQ(d.second, c.date.second);
        EXPECT_EQ(d.dayOfWeek, c.date.dayOfWeek) << c.secs;
        uint32_t back = 1;
        Date2Secs(&c.date, &back);
        EXPECT_EQ(back, c.secs);
    }
    // Years up to 1900 count from 1900.
    DateTimeRec shortYear = {124, 2, 29, 12, 34, 56, 0};
    uint32_t secs = 0;
    Date2Secs(&shortYear, &secs);
    EXPECT_EQ(secs, 1709210096u + 2082844800u);
}

// In a zone with summer time, a summer date converts back to the same
// second (the C library decides whether summer time applies).
TEST(TimeManager, SummerDatesRoundTrip)
{
    SetZone("CET-1CEST,M3.5.0,M10.5.0/3");
    // 2024-07-14 10:00:00 UTC = 12:00 local summer time.
    const uint32_t summer = 1720951200u + 2082844800u;
    DateTimeRec d{};
    Secs2Date(summer, &d);
    EXPECT_EQ(d.hour, 12);
    uint32_t back = 0;
    Date2Secs(&d, &back);
    EXPECT_EQ(back, summer);
}

TEST(TimeManager, CurrentDateAgreesWithClock)
{
    SetZone("UTC");
    uint32_t now = 0;
    EXPECT_EQ(GetDateTime(&now), 0);
    EXPECT_NEAR(double(now), double(time(nullptr)) + 2082844800.0, 2.0);
    DateTimeRec fromSecs{}, fromTime{};
    Secs2Date(now, &fromSecs);
    GetTime(&fromTime);
    EXPECT_EQ(fromSecs.year, fromTime.year);
    EXPECT_EQ(fromSecs.month, fromTime.month);
    EXPECT_GE(fromSecs.dayOfWeek, 1);
    EXPECT_LE(fromSecs.dayOfWeek, 7);

    char text[256];
    DateString(2082844800u, 0, text);
    EXPECT_STREQ(text, "01/01/70");
}

}  // namespace time_manager_test
