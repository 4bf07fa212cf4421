// The player and audio-data locks: recursive on one thread, exclusive
// between threads.
#include "BreVerrous.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace bre_verrous_test {

TEST(BreVerrous, NestedEntriesOnOneThreadDoNotBlock)
{
    CreeSectionsLecture();
    EntreSectionLecteur();
    EntreSectionAudio();
    EntreSectionLecteur();
    EntreSectionAudio();
    SortSectionAudio();
    SortSectionLecteur();
    SortSectionAudio();
    SortSectionLecteur();
    SUCCEED();
}

TEST(BreVerrous, AnotherThreadWaitsForTheOutermostLeave)
{
    std::atomic<bool> entre{false};
    EntreSectionLecteur();
    EntreSectionLecteur();
    std::thread autre([&] {
        EntreSectionLecteur();
        entre = true;
        SortSectionLecteur();
    });
    SortSectionLecteur();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entre);
    SortSectionLecteur();
    autre.join();
    EXPECT_TRUE(entre);
}

TEST(BreVerrous, FirstEntriesFromTwoThreadsShareOneLock)
{
    // Both threads enter the audio lock at once; the counter must never see
    // them inside together.
    std::atomic<int> dedans{0};
    std::atomic<bool> chevauchement{false};
    auto travail = [&] {
        for (int i = 0; i < 2000; i++) {
            EntreSectionAudio();
            if (++dedans > 1)
                chevauchement = true;
            --dedans;
            SortSectionAudio();
        }
    };
    std::thread a(travail), b(travail);
    a.join();
    b.join();
    EXPECT_FALSE(chevauchement);
}

}  // namespace bre_verrous_test
