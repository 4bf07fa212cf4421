// The classic Memory Manager calls over the master-pointer engine.
#include "Memory.h"

#include "WinterSysErrorBox.h"
#include "WinterSysMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace memory_manager_test {

namespace {
// Installed in place of the error box; the messages still reach stdout, which is why the tests
// below capture it.
void SilentBox(const char *) {}
} // namespace

TEST(MemoryManager, RecoverHandleFindsOnlyLiveHandles)
{
    // Starting from -1 proves that the zeros were written by the call. They also need a process in
    // which no handle has been made yet, since the first handle opens a block of master pointers.
    int32_t blocks = -1, handles = -1;
    TeloCalculeNbHandle(&blocks, &handles);
    EXPECT_EQ(blocks, 0);
    EXPECT_EQ(handles, 0);

    Handle h = NewHandleClear(16);
    EXPECT_TRUE(std::all_of(*h, *h + 16, [](char c) { return c == 0; }));
    TeloCalculeNbHandle(&blocks, &handles);
    EXPECT_EQ(blocks, 1);
    EXPECT_EQ(handles, 1);

    // Kept because *h can't be relied on after the release; only the address is looked up again,
    // never read through.
    Ptr data = *h;
    // A stale error is planted so that noErr below shows RecoverHandle resets the code, even when
    // it finds nothing.
    TeloSetMemCodeErreur(memFullErr);
    EXPECT_EQ(RecoverHandle(data), h);
    EXPECT_EQ(MemError(), noErr);
    DisposeHandle(h);
    EXPECT_EQ(RecoverHandle(data), nullptr);
    Ptr stray = NewPtrClear(4);
    EXPECT_EQ(RecoverHandle(stray), nullptr);
    EXPECT_EQ(MemError(), noErr);
    DisposePtr(stray);
}

TEST(MemoryManager, PtrToHandAndPtrToXHandCopyIntoHandles)
{
    Handle h = nullptr;
    EXPECT_EQ(PtrToHand("hello", &h, 5), noErr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetHandleSize(h), 5);
    EXPECT_EQ(memcmp(*h, "hello", 5), 0);

    // The contents are replaced, not appended to: 5 bytes become 8, not 13.
    EXPECT_EQ(PtrToXHand("bye!!!!!", h, 8), noErr);
    EXPECT_EQ(GetHandleSize(h), 8);
    EXPECT_EQ(memcmp(*h, "bye!!!!!", 8), 0);
    // Size 0 drops the data but keeps the master pointer, so the same handle can be filled again.
    EXPECT_EQ(PtrToXHand("x", h, 0), noErr);
    EXPECT_EQ(*h, nullptr);
    EXPECT_EQ(GetHandleSize(h), 0);
    EXPECT_EQ(PtrToXHand("again", h, 5), noErr);
    EXPECT_EQ(memcmp(*h, "again", 5), 0);
    DisposeHandle(h);
}

TEST(MemoryManager, FailedCopiesReportOutOfMemory)
{
    WinterSysSetErrorBoxProc(SilentBox);
    testing::internal::CaptureStdout();
    // A non-null start value shows that a failed PtrToHand itself sets the handle to null.
    Handle h = (Handle)1;
    // With the box off a failed block of master pointers leaves MemError 0,
    // yet the copy must not claim success.
    TeloSetMemErrorBox(0);
    // The arguments are how many allocations to let through, then how many to fail. Two must fail
    // because a new block is tried once more before giving up.
    WinterSysFailAllocations(0, 2);
    EXPECT_EQ(PtrToHand("hello", &h, 5), memFullErr);
    EXPECT_EQ(h, nullptr);
    TeloSetMemErrorBox(1);

    WinterSysFailAllocations(1, 2);  // the block of master pointers, then the data
    EXPECT_EQ(PtrToHand("hello", &h, 5), memFullErr);
    EXPECT_EQ(h, nullptr);
    WinterSysFailAllocations(0, 0);

    ASSERT_EQ(PtrToHand("abc", &h, 3), noErr);
    // One failure is enough here: growing an existing block is not retried. The old size and bytes
    // must survive.
    WinterSysFailAllocations(0, 1);
    EXPECT_EQ(PtrToXHand("0123456789", h, 10), memFullErr);
    WinterSysFailAllocations(0, 0);
    EXPECT_EQ(GetHandleSize(h), 3);
    EXPECT_EQ(memcmp(*h, "abc", 3), 0);
    testing::internal::GetCapturedStdout();
}

TEST(MemoryManager, StateCallsTouchOnlyTheErrorCode)
{
    Handle h = NewHandle(4);
    TeloSetMemCodeErreur(memFullErr);
    // HSetState leaves the planted error alone, while HLock and HGetState clear it. The 0x40 is
    // not kept either, as HGetState answers 0.
    HSetState(h, 0x40);
    EXPECT_EQ(MemError(), memFullErr);
    HLock(h);
    EXPECT_EQ(MemError(), noErr);
    TeloSetMemCodeErreur(memFullErr);
    EXPECT_EQ(HGetState(h), 0);
    EXPECT_EQ(MemError(), noErr);
    HUnlock(h);
    DisposeHandle(h);
}

TEST(MemoryManager, SizeQueriesAnswerFixedValues)
{
    Size total = 0, contig = 0, grow = 0;
    EXPECT_EQ(PurgeSpace(&total, &contig), noErr);
    EXPECT_EQ(total, 16000000);
    EXPECT_EQ(contig, 0x40000000);
    EXPECT_EQ(MaxMem(&grow), 0x40000000);
    EXPECT_EQ(grow, 16000000);
    EXPECT_EQ(FreeMem(), 16000000);
    EXPECT_EQ(StackSpace(), 16000000);
    EXPECT_EQ(TeloGetTotalLeft(), 16000000);
    EXPECT_EQ(LargestFreeBlock(), 16000000);
    EXPECT_EQ(MaxBlock(), 0x40000000);
    EXPECT_EQ(GetApplLimit(), 200000);
    EXPECT_EQ(ApplicZone(), nullptr);
    EXPECT_EQ(CompactMem(1000), 1);

    // The environment record, field by field in host order.
    SysEnvRec rec;
    // Filling with 0xFF means every zero expected below must have been written by the call.
    memset(&rec, 0xFF, sizeof rec);
    EXPECT_EQ(SysEnvirons(2, &rec), noErr);
    // The bytes assume a little-endian host: 0x10, 0x04 is the 16-bit value 0x0410.
    const uint8_t expected[16] = {0, 0, 10, 0, 0x10, 0x04, 0, 0, 1, 1, 5, 0, 0, 0, 0, 0};
    EXPECT_EQ(memcmp(&rec, expected, 16), 0);
}

TEST(MemoryManager, GranuleSizesRoundUpByKindAndLevel)
{
    // Kind 255 rounds to 256, 8192 or 65536 at levels 1, 2 and 3, so 8193 at level 2 would give
    // 16384. Lower kinds may stay exact: 10 at level 1 keeps 100, where 11 rounds 1 up to 256.
    // Size 0 stays 0.
    struct Case {
        uint8_t kind;
        int16_t level;
        Size size, expected;
    } cases[] = {{255, 3, 1, 65536}, {255, 3, 65536, 65536}, {30, 2, 8193, 16384}, {21, 5, 1, 8192},
                 {20, 2, 100, 100},  {11, 1, 1, 256},         {10, 1, 100, 100},   {255, 1, 100, 256},
                 {255, 2, 1, 8192},  {11, 0, 1, 1},           {11, 2, 300, 300},   {255, 3, 0, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(TeloGetTailleHandleGranuleuse(c.kind, c.level, c.size), c.expected)
            << int(c.kind) << "/" << c.level << "/" << c.size;
}

// In the debug mode the classic calls accept the tagged handles too, and
// check their guard zones.
TEST(MemoryManager, ClassicCallsWorkOnDebugHandles)
{
    // Set before the handle is made, since the mode decides whether its block gets guard zones.
    TeloMemMode = 3;
    WinterSysSetErrorBoxProc(SilentBox);
    Handle h = NewHandleMem(4, TELO_FOURCC('d', 'a', 't', 'a'));
    memcpy(*h, "abcd", 4);
    EXPECT_EQ(GetHandleSize(h), 4);
    EXPECT_EQ(PtrAndHand("ef", h, 2), noErr);
    // Shrinking from 6 to 5 turns the byte that held 'f' into the first byte of the post-guard,
    // the one damaged below.
    SetHandleSize(h, 5);
    EXPECT_EQ(GetTailleHandle(h), 5);
    EXPECT_EQ(memcmp(*h, "abcde", 5), 0);
    (*h)[5] = 'X';  // overwrites the post-guard
    testing::internal::CaptureStdout();
    HLock(h);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "TeloErreur:[MEM ERROR: CORRUPTED POST-BLOCK! (3)]\n");
    (*h)[5] = (char)0xDC;
    // The guard byte has its 0xDC back by now, so the release finds both zones intact.
    DisposeHandle(h);

    Handle plain = NewHandle(3);  // a master pointer: no guard zones to check
    testing::internal::CaptureStdout();
    EXPECT_EQ(GetHandleSize(plain), 3);
    DisposeHandle(plain);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace memory_manager_test
