// The numbered recursive locks: created on first use, recursive per thread,
// exclusive between threads.
#include "WinterSysLocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace winter_sys_locks_test {

namespace {

// True when another thread manages to enter section n within a short wait.
bool OtherThreadEnters(int16_t n)
{
    // Shared with the thread, which may outlive this call while it waits.
    auto entered = std::make_shared<std::atomic<bool>>(false);
    std::thread t([=] {
        SystemDependantStartCriticalSection(n);
        *entered = true;
        SystemDependantEndCriticalSection(n);
    });
    // Up to a second, so that a loaded machine does not starve the thread.
    for (int i = 0; i < 500 && !*entered; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    bool result = *entered;
    if (!result)
        t.detach();  // still waiting for the lock; it ends once the caller leaves
    else
        t.join();
    return result;
}

} // namespace

TEST(WinterSysLocks, NeverCreatedSectionIsCreatedOnEntryAndIgnoredOnExit)
{
    WinterSysEndCriticalSection(300);  // never created: nothing happens
    WinterSysStartCriticalSection(300);
    EXPECT_FALSE(OtherThreadEnters(300));
    WinterSysEndCriticalSection(300);
    EXPECT_TRUE(OtherThreadEnters(300));

    WinterSysDeleteCriticalSection(300);
    WinterSysEndCriticalSection(300);
    WinterSysStartCriticalSection(511);
    WinterSysEndCriticalSection(511);
    WinterSysStartCriticalSection(512);  // outside the table: ignored
    WinterSysEndCriticalSection(-1);
}

TEST(WinterSysLocks, SectionIsHeldUntilEveryEntryIsLeft)
{
    SystemDependantNewCriticalSection(1);
    for (int i = 0; i < 3; i++)
        SystemDependantStartCriticalSection(1);
    SystemDependantEndCriticalSection(1);
    SystemDependantEndCriticalSection(1);
    EXPECT_FALSE(OtherThreadEnters(1));
    SystemDependantEndCriticalSection(1);
    EXPECT_TRUE(OtherThreadEnters(1));
}

// Both threads take 256 then 257, each nesting 257 twice, and update shared
// counters that only the locks protect. Neither section exists before the
// threads start, so both race to create it on first entry.
TEST(WinterSysLocks, TwoThreadsNestingLocksExcludeEachOther)
{
    constexpr int kRounds = 20000;
    long shared = 0;
    long sharedInner = 0;
    auto work = [&] {
        for (int i = 0; i < kRounds; i++) {
            SystemDependantStartCriticalSection(256);
            long v = shared;
            SystemDependantStartCriticalSection(257);
            SystemDependantStartCriticalSection(257);
            sharedInner = sharedInner + 1;
            SystemDependantEndCriticalSection(257);
            SystemDependantEndCriticalSection(257);
            shared = v + 1;
            SystemDependantEndCriticalSection(256);
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(shared, 2L * kRounds);
    EXPECT_EQ(sharedInner, 2L * kRounds);
    EXPECT_TRUE(OtherThreadEnters(256));
    EXPECT_TRUE(OtherThreadEnters(257));
}

}  // namespace winter_sys_locks_test
