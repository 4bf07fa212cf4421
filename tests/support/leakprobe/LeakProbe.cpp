// Tests of the test main's leak check (run by ctest as LeakCheck.*): a block
// that only a global of the program or of the toolbox library still points
// at is no leak, and a block nothing points at is one, reported with its
// allocation and failing its test.
#include "Memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <link.h>
#include <utility>
#include <vector>

// Bounds of the program's sanitizer records, set by the link.
extern "C" char __brevano_sanitizer_records_begin[] __attribute__((weak));
extern "C" char __brevano_sanitizer_records_end[] __attribute__((weak));

namespace {

void *gKeptInZeroedData;                     // zero-initialised data
void *gKeptInInitialisedData = &gKeptInZeroedData; // initialised data

void *Block(size_t size)
{
    void *p = malloc(size);
    memset(p, 0x5a, size);
    return p;
}

} // namespace

TEST(LeakProbe, BlocksThatGlobalsOfTheProgramHoldAreNoLeak)
{
    gKeptInZeroedData = Block(40);
    gKeptInInitialisedData = Block(56);
    ASSERT_NE(gKeptInZeroedData, nullptr);
}

TEST(LeakProbe, BlocksThatTheToolboxLibraryHoldsAreNoLeak)
{
    // The handle's master pointer block is held by the Memory Manager's
    // globals alone.
    Handle h = NewHandle(64);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(*h, nullptr);
}

// The program's writable segments as the sanitizer runtime sees them.
static int AddProgramData(struct dl_phdr_info *info, size_t, void *out)
{
    if (info->dlpi_name && *info->dlpi_name)
        return 0;
    auto *ranges = (std::vector<std::pair<uintptr_t, uintptr_t>> *)out;
    for (int i = 0; i < info->dlpi_phnum; i++) {
        const ElfW(Phdr) &ph = info->dlpi_phdr[i];
        if (ph.p_type == PT_LOAD && (ph.p_flags & PF_W))
            ranges->push_back({info->dlpi_addr + ph.p_vaddr, info->dlpi_addr + ph.p_vaddr + ph.p_memsz});
    }
    return 0;
}

TEST(LeakProbe, TheScannedDataLeavesOutTheSanitizerRecordsOnly)
{
    std::vector<std::pair<uintptr_t, uintptr_t>> ranges;
    dl_iterate_phdr(AddProgramData, &ranges);
    auto scanned = [&](const void *p) {
        for (const auto &r : ranges)
            if ((uintptr_t)p >= r.first && (uintptr_t)p < r.second)
                return true;
        return false;
    };
    EXPECT_TRUE(scanned(&gKeptInZeroedData));
    EXPECT_TRUE(scanned(&gKeptInInitialisedData));
#if defined(__SANITIZE_ADDRESS__)
    ASSERT_NE(__brevano_sanitizer_records_begin, nullptr);
    ASSERT_LT(__brevano_sanitizer_records_begin, __brevano_sanitizer_records_end);
    EXPECT_FALSE(scanned(__brevano_sanitizer_records_begin));
    EXPECT_FALSE(scanned(__brevano_sanitizer_records_end - 1));
#endif
}

// A block allocated and dropped in frames of their own, as a test's deep
// calls drop theirs: copies of its address stay behind in the dead stack
// below the test, over more than the leak check's frames will later cover.
namespace {

__attribute__((noinline)) void LeaveCopiesBelow(void *p)
{
    void *copies[8192];
    for (void *&c : copies)
        c = p;
    asm volatile("" : : "r"(copies) : "memory");
}

__attribute__((noinline)) void LoseABlock()
{
    LeaveCopiesBelow(Block(24));
}

} // namespace

// Run on purpose only (LeakCheck.FindsABlockNothingPointsAt): the stale
// copies are no reference, and the block is reported where it was made.
TEST(LeakProbe, DISABLED_ABlockNothingPointsAtIsALeak)
{
    LoseABlock();
}
