// The toolbox's own sections: recursive, exclusive between threads.
#include "CriticalSections.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace critical_sections_test {

namespace {

// The sections are recursive, so the calling thread could enter one it already holds; only a
// second thread can show whether it is taken.
bool OtherThreadEnters(void (*start)(void), void (*end)(void))
{
    // Shared with the thread, which may outlive this call while it waits.
    auto entered = std::make_shared<std::atomic<bool>>(false);
    std::thread t([=] {
        start();
        *entered = true;
        end();
    });
    // Waits about 100 ms at least (50 x 2 ms) before the section counts as held.
    for (int i = 0; i < 50 && !*entered; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Read once, so that the answer and the choice below agree. Joining a thread still blocked on
    // a section the caller holds would deadlock; detached, it enters and leaves once the caller
    // lets go.
    bool result = *entered;
    if (result)
        t.join();
    else
        t.detach();
    return result;
}

} // namespace

TEST(CriticalSections, MemorySectionNestsThreeTimesOnOneThread)
{
    for (int i = 0; i < 3; i++)
        StartMemoryCriticalSection();
    EndMemoryCriticalSection();
    EndMemoryCriticalSection();
    // Three starts and two ends leave one level open, which must still keep other threads out.
    EXPECT_FALSE(OtherThreadEnters(StartMemoryCriticalSection, EndMemoryCriticalSection));
    EndMemoryCriticalSection();
    EXPECT_TRUE(OtherThreadEnters(StartMemoryCriticalSection, EndMemoryCriticalSection));
}

TEST(CriticalSections, SectionsAreIndependent)
{
    EndFileCriticalSection();  // never entered: nothing happens
    StartTimerCriticalSection();
    EXPECT_TRUE(OtherThreadEnters(StartFileCriticalSection, EndFileCriticalSection));
    EXPECT_TRUE(OtherThreadEnters(StartMemoryCriticalSection, EndMemoryCriticalSection));
    EXPECT_FALSE(OtherThreadEnters(StartTimerCriticalSection, EndTimerCriticalSection));
    EndTimerCriticalSection();
    EXPECT_TRUE(OtherThreadEnters(StartTimerCriticalSection, EndTimerCriticalSection));
}

}  // namespace critical_sections_test
