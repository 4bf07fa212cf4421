// The click step on hand-made records: counts by time and distance, the
// held and released states, and its place inside the queue's critical
// section (the timer thread posts while the main thread counts).
#include "ClickCount.h"
#include "CriticalSections.h"
#include "EventWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace click_count_test {

namespace {

EventRecord Make(uint16_t what, uint32_t when, int16_t h, int16_t v)
{
    EventRecord e{};
    e.what = what;
    e.when = when;
    e.where = Point{v, h};
    return e;
}

} // namespace

// The double-click time is 15 ticks here (250 ms); each row is stamped in
// turn, counts and states as the click step leaves them.
TEST(ClickCount, SequencesFollowTimeDistanceAndTheButton)
{
    ASSERT_EQ(15, GetDblTime());
    struct Row {
        uint16_t what;
        uint32_t when;
        int16_t h;
        uint16_t count;
        int16_t state;
    } rows[] = {
        {mouseDown, 1000, 100, 1, -1},
        {mouseDown, 1010, 103, 2, -1}, // 3 pixels, 10 ticks: a double click
        {mouseDown, 1020, 108, 1, -1}, // 5 pixels from the last: a new sequence
        {nullEvent, 1050, 108, 0, 1},  // held past the double-click time
        {mouseDown, 2000, 100, 1, -1},
        {mouseUp, 2005, 100, 1, -1},   // the up carries the pending state ...
        {nullEvent, 2006, 100, 1, 0},  // ... which it ends
    };
    for (const Row &r : rows) {
        EventRecord e = Make(r.what, r.when, r.h, 100);
        TeloCompteClics(&e);
        EXPECT_EQ(r.count, e.clickCount) << "t " << r.when;
        EXPECT_EQ(r.state, e.clickState) << "t " << r.when;
    }
    EXPECT_EQ(1, TeloGetClickState().lastCount);
}

// While another thread holds critical section 0 the click step waits for
// it; it never runs beside a post.
TEST(ClickCount, RunsInsideTheQueueCriticalSection)
{
    std::atomic<bool> held{false}, release{false}, counted{false};
    std::thread holder([&] {
        StartTimerCriticalSection();
        held = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EndTimerCriticalSection();
    });
    while (!held)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::thread counter([&] {
        EventRecord e = Make(mouseDown, 5000, 10, 10);
        TeloCompteClics(&e);
        counted = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(counted) << "the click step ran while the queue was locked";
    release = true;
    holder.join();
    counter.join();
    EXPECT_TRUE(counted);
}

}  // namespace click_count_test
