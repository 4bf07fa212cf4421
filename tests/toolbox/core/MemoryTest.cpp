// The allocator in its four memory modes: layouts, guard zones, resizes,
// failed allocations and the master-pointer blocks. The memory mode is a
// process global; every TEST runs in its own process, so each sets it first.
#include "Memory.h"
#include "MemoryBatch.h"

#include "TimeManager.h"
#include "WinterSysErrorBox.h"
#include "WinterSysMemory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace memory_test {

namespace {

const OSType kTag = TELO_FOURCC('T', 'e', 's', 't');

std::atomic<int> gBoxCount{0};
void CountBox(const char *) { gBoxCount++; }

// Silences the error box and counts it.
void QuietBox()
{
    gBoxCount = 0;
    WinterSysSetErrorBoxProc(CountBox);
}

bool AllBytesAre(const void *p, size_t n, uint8_t value)
{
    const uint8_t *b = (const uint8_t *)p;
    for (size_t i = 0; i < n; i++)
        if (b[i] != value)
            return false;
    return true;
}

std::string HandleBytes(Handle h)
{
    return std::string(*h, (size_t)GetTailleHandle(h));
}

} // namespace

// Pre-guard P and post-guard Q for the example sizes: below 1600 bytes
// P = 256q and Q = 512q - size with q = (size + 100) / 100; from 1600 on
// P = 4096 and Q = 8192 - size % 4096.
TEST(Memory, GuardZonesSurroundDebugBlocks)
{
    TeloMemMode = 3;
    struct Case {
        Size size;
        int32_t pre, post;
    } cases[] = {{0, 256, 512}, {99, 256, 413}, {100, 512, 924}, {1599, 4096, 6593}, {1600, 4096, 6592}, {5000, 4096, 7288}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        Ptr p = NewPtrMem(c.size, kTag);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(GetTaillePtr(p), c.size);
        EXPECT_EQ(GetTagPtr(p), kTag);
        char *raw = p - 8 - c.pre;
        EXPECT_EQ(WinterSysBlockSize(raw), c.pre + 8 + c.size + c.post);
        EXPECT_TRUE(AllBytesAre(raw, c.pre, 0xDC));
        EXPECT_TRUE(AllBytesAre(p + c.size, c.post, 0xDC));
        DisposePtrMem(p);
    }
}

TEST(Memory, DebugHandleResizesInPlaceInsideItsBracket)
{
    TeloMemMode = 3;
    Handle h = NewHandleMem(10, kTag);
    memcpy(*h, "0123456789", 10);
    Ptr block = *h;

    RetailleHandle(h, 90);
    EXPECT_EQ(*h, block);
    EXPECT_EQ(GetTailleHandle(h), 90);
    EXPECT_TRUE(AllBytesAre(*h + 10, 80, 0xDC));
    memset(*h + 10, 'x', 80);

    RetailleHandle(h, 10);
    EXPECT_EQ(*h, block);
    EXPECT_TRUE(AllBytesAre(*h + 10, 80, 0xDC));

    RetailleHandle(h, 150);
    EXPECT_NE(*h, block);
    EXPECT_EQ(GetTailleHandle(h), 150);
    EXPECT_EQ(GetTagHandle(h), kTag);
    EXPECT_EQ(std::string(*h, 10), "0123456789");
    DisposeHandleMem(h);
}

// A debug block keeps its place while its raw length (the 100-byte bracket
// below 1600, the 4096-byte bracket above) does not change.
TEST(Memory, DebugHandleMovesOnlyAcrossBrackets)
{
    TeloMemMode = 3;
    struct Case {
        Size from, to;
        bool inPlace;
    } cases[] = {{10, 99, true},       {99, 100, false},    {250, 201, true},    {250, 199, false},
                 {1550, 1650, true},   {2000, 4095, true},  {4095, 4096, false}, {0, 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Handle h = NewHandleMem(c.from, kTag);
        Ptr block = *h;
        RetailleHandle(h, c.to);
        EXPECT_EQ(*h == block, c.inPlace);
        EXPECT_EQ(GetTailleHandle(h), c.to);
        EXPECT_TRUE(AllBytesAre(*h + c.to, 64, 0xDC));
        DisposeHandleMem(h);
    }
}

TEST(Memory, DebugChecksReportCorruptedGuards)
{
    TeloMemMode = 3;
    QuietBox();
    Ptr p = NewPtrMem(40, kTag);
    p[40] = 0;  // one byte past the data
    testing::internal::CaptureStdout();
    DisposePtrMem(p);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "TeloErreur:[MEM ERROR: CORRUPTED POST-BLOCK! (3)]\n");

    Handle h = NewHandleMem(40, kTag);
    (*h)[-9] = 0;  // last byte of the pre-guard, just before the header
    testing::internal::CaptureStdout();
    EXPECT_EQ(GetHandleSize(h), 40);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "TeloErreur:[MEM ERROR: CORRUPTED PRE-BLOCK! (2)]\n");
    (*h)[-9] = (char)0xDC;
    testing::internal::CaptureStdout();
    DisposeHandleMem(h);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// The same life of a pointer and a handle in every mode.
class MemoryModes : public testing::TestWithParam<uint32_t> {
protected:
    void SetUp() override
    {
        TeloMemMode = GetParam();
        QuietBox();
    }
    bool Tagged() const { return GetParam() == 2 || GetParam() == 3; }
};

TEST_P(MemoryModes, PointersAndHandlesKeepDataSizeAndTag)
{
    Ptr p = NewPtrMemClear(100, kTag);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(AllBytesAre(p, 100, 0));
    EXPECT_EQ(GetTaillePtr(p), Tagged() ? 100 : 0);
    EXPECT_EQ(GetTagPtr(p), Tagged() ? kTag : 0u);
    memset(p, 7, 100);
    p = ReallocPtrMem(p, 200, kTag);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(AllBytesAre(p, 100, 7));
    EXPECT_TRUE(AllBytesAre(p + 100, 100, 0));
    DisposePtrMem(p);

    Handle h = NewHandleMem(3, kTag);
    ASSERT_NE(h, nullptr);
    memcpy(*h, "abc", 3);
    EXPECT_EQ(PtrAndHandMem("defg", h, 4), noErr);
    EXPECT_EQ(HandleBytes(h), "abcdefg");
    EXPECT_EQ(GetTagHandle(h), Tagged() ? kTag : 0u);

    Handle copy = HandToHandMem(h, TELO_FOURCC('C', 'o', 'p', 'y'));
    EXPECT_EQ(HandleBytes(copy), "abcdefg");
    EXPECT_EQ(HandAndHandMem(h, copy), noErr);
    EXPECT_EQ(HandleBytes(copy), "abcdefgabcdefg");
    HandAndHandMem(copy, copy);
    EXPECT_EQ(HandleBytes(copy), std::string("abcdefgabcdefg") + "abcdefgabcdefg");

    RetailleHandle(h, 2);
    EXPECT_EQ(HandleBytes(h), "ab");
    EXPECT_EQ(GetTagHandle(h), Tagged() ? kTag : 0u);
    RetailleHandle(h, 5000);
    EXPECT_EQ(GetTailleHandle(h), 5000);
    EXPECT_EQ(std::string(*h, 2), "ab");
    DisposeHandleMem(h);
    DisposeHandleMem(copy);
    DisposeHandleMem(nullptr);
    DisposePtrMem(nullptr);
}

TEST_P(MemoryModes, ZelHelpersBuildAHandleByteByByte)
{
    Handle h = ZelNewEmptyHandle();
    ZelAddLongGrandBoutienToHandle(h, 0x01020304);
    ZelAddCarToHandle(h, 'A');
    ZelAddShortToHandle(h, 0x10005);  // low 16 bits, host order
    ZelAddLongToHandle(h, -2);
    ZelPtrAndHand("xy", h, 2);
    ZelTerminateHandle(h);
    int16_t s = 5;
    int32_t l = -2;
    std::string expected("\x01\x02\x03\x04" "A", 5);
    expected.append((const char *)&s, 2).append((const char *)&l, 4).append("xy", 3);
    EXPECT_EQ(ZelGetHandleSize(h), (Size)expected.size());
    EXPECT_EQ(HandleBytes(h), expected);

    Handle tail = ZelNewHandle(2);
    memcpy(*tail, "zz", 2);
    ZelSetHandleSize(h, 4);
    ZelHandAndHandAndFree(tail, h);
    Ptr text = ZelHandleToString(h);
    EXPECT_STREQ(text, "\x01\x02\x03\x04zz");
    ZelFreePtr(&text);
    EXPECT_EQ(text, nullptr);

    Ptr copy = ZelAllocString("brevano");
    EXPECT_STREQ(copy, "brevano");
    ZelFreePtr(&copy);
    Handle none = nullptr;
    ZelFreeHandle(&none);
}

TEST_P(MemoryModes, FailedGrowthKeepsTheOldBlockAndSize)
{
    Handle h = NewHandleMem(10, kTag);
    memcpy(*h, "0123456789", 10);
    Ptr block = *h;
    TeloClearMemCodeErreur();
    WinterSysFailAllocations(0, 2);
    EXPECT_EQ(PtrAndHandMem(std::string(3000, 'x').data(), h, 3000), noErr);  // always 0: callers check the size
    WinterSysFailAllocations(0, 0);
    EXPECT_EQ(MemError(), memFullErr);
    EXPECT_EQ(*h, block);
    EXPECT_EQ(GetTailleHandle(h), 10);
    EXPECT_EQ(GetTagHandle(h), Tagged() ? kTag : 0u);
    EXPECT_EQ(HandleBytes(h), "0123456789");
    DisposeHandleMem(h);
}

// The checked append says whether the bytes went in; when they did not,
// the handle is exactly as before, empty handles included.
TEST_P(MemoryModes, CheckedAppendReportsFailureAndKeepsTheHandle)
{
    const std::string big(3000, 'x');
    Handle h = NewHandleMem(10, kTag);
    memcpy(*h, "0123456789", 10);
    Handle empty = NewHandleMem(0, kTag);
    for (Handle target : {h, empty}) {
        const std::string before = HandleBytes(target);
        WinterSysFailAllocations(0, 2);  // the request and its one retry
        EXPECT_FALSE(TeloAppendPtrToHandle(big.data(), target, (Size)big.size()));
        WinterSysFailAllocations(0, 0);
        EXPECT_EQ(MemError(), memFullErr);
        EXPECT_EQ(HandleBytes(target), before);
        if (GetTailleHandle(target) > 0) {
            EXPECT_EQ(GetTagHandle(target), Tagged() ? kTag : 0u);
        }
    }
    EXPECT_TRUE(TeloAppendPtrToHandle(big.data(), empty, 3));
    EXPECT_EQ(HandleBytes(empty), "xxx");
    EXPECT_TRUE(TeloAppendPtrToHandle(*h + 2, h, 3)) << "a source inside the handle is read after the move";
    EXPECT_EQ(HandleBytes(h), "0123456789234");
    EXPECT_TRUE(TeloAppendPtrToHandle("", h, 0));
    EXPECT_FALSE(TeloAppendPtrToHandle("a", nullptr, 1));
    EXPECT_FALSE(TeloAppendPtrToHandle("a", h, -1));
    EXPECT_EQ(HandleBytes(h), "0123456789234");
    DisposeHandleMem(h);
    DisposeHandleMem(empty);
}

TEST_P(MemoryModes, FailedTaggedAllocationReturnsNull)
{
    WinterSysFailAllocations(0, 2);
    EXPECT_EQ(NewPtrMem(64, kTag), nullptr);
    WinterSysFailAllocations(0, 0);
}

// The classic calls on handles of the tagged layer see the data only: in
// mode 2 they must resize and release the block from its header, never from
// the data pointer inside it.
TEST_P(MemoryModes, ClassicCallsWorkOnTaggedHandles)
{
    Handle h = NewHandleMem(10, kTag);
    ASSERT_NE(h, nullptr);
    memcpy(*h, "0123456789", 10);
    EXPECT_EQ(GetHandleSize(h), 10);
    SetHandleSize(h, 5000);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(GetHandleSize(h), 5000);
    EXPECT_EQ(GetTailleHandle(h), 5000);
    EXPECT_EQ(std::string(*h, 10), "0123456789");
    EXPECT_EQ(PtrAndHand("abcd", h, 4), noErr);
    EXPECT_EQ(GetHandleSize(h), 5004);
    EXPECT_EQ(std::string(*h + 5000, 4), "abcd");

    Handle tail = NewHandleMem(3, kTag);
    memcpy(*tail, "xyz", 3);
    EXPECT_EQ(HandAndHand(tail, h), noErr);
    EXPECT_EQ(GetHandleSize(h), 5007);
    EXPECT_EQ(std::string(*h + 5004, 3), "xyz");
    EXPECT_EQ(PtrToXHand("PQ", tail, 2), noErr);
    EXPECT_EQ(HandleBytes(tail), "PQ");
    EXPECT_EQ(GetTagHandle(h), Tagged() ? kTag : 0u);
    EXPECT_EQ(GetTagHandle(tail), Tagged() ? kTag : 0u);
    SetHandleSize(h, 0);
    EXPECT_EQ(GetHandleSize(h), 0);
    DisposeHandle(h);
    DisposeHandle(tail);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(gBoxCount, 0);
}

// Several threads and a Time Manager task allocate, grow, shrink and release
// at once; every block keeps exactly the bytes its owner wrote and no guard
// zone is ever touched.
namespace {

const int kStressThreads = 4;
// 8000 rounds rather than 20000 keep the debug mode, whose every block
// carries up to 12 KB of guard zones to fill and check, within a few
// seconds under the sanitizers.
const int kStressRounds = 8000;
std::atomic<int> gStressFaults{0};
std::atomic<int> gTaskRounds{0};

// Contents are windows of one fixed noise table, so that writing and
// checking a block are single copies and compares.
const uint8_t *Noise()
{
    static uint8_t table[8192];
    static std::once_flag once;
    std::call_once(once, [] {
        uint32_t x = 2463534242u;
        for (uint8_t &b : table) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            b = (uint8_t)x;
        }
    });
    return table;
}

bool Holds(Handle h, const uint8_t *pattern, Size size)
{
    return GetTailleHandle(h) == size && memcmp(*h, pattern, (size_t)size) == 0;
}

// One round: a handle filled with a known pattern, grown by an append,
// shrunk, checked at every step; a pointer reallocated beside it.
void StressRound(uint32_t seed)
{
    const uint8_t *pattern = Noise() + seed % 4096;
    // Sizes reach past 1600 bytes, where the debug guard zones change form.
    Size size = 1 + (Size)(seed % 1700), more = 1 + (Size)(seed % 61);
    Handle h = NewHandleMem(size, kTag);
    if (!h || GetTailleHandle(h) != size) {
        gStressFaults++;
        return;
    }
    memcpy(*h, pattern, (size_t)size);
    PtrAndHandMem(pattern + size, h, more);
    Size shrunk = (size + more) / 2;
    if (!Holds(h, pattern, size + more))
        gStressFaults++;
    RetailleHandle(h, shrunk);
    if (!Holds(h, pattern, shrunk) || (GetTagHandle(h) != kTag && (TeloMemMode == 2 || TeloMemMode == 3)))
        gStressFaults++;
    Ptr p = NewPtrMem(more, kTag);
    if (p) {
        memcpy(p, pattern, (size_t)more);
        p = ReallocPtrMem(p, more * 2, kTag);
        if (!p || memcmp(p, pattern, (size_t)more) != 0)
            gStressFaults++;
        DisposePtrMem(p);
    }
    DisposeHandleMem(h);
}

void StressTask(TMTaskPtr task)
{
    StressRound(0x9E3779B9u + (uint32_t)gTaskRounds++);
    PrimeTime(task, 1);
}

} // namespace

TEST_P(MemoryModes, ThreadsAndATimerTaskShareTheAllocator)
{
    TeloStartTimer1000();
    TMTask task{};
    task.tmAddr = StressTask;
    PrimeTime(&task, 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kStressThreads; t++)
        threads.emplace_back([t] {
            for (int r = 0; r < kStressRounds / kStressThreads; r++)
                StressRound((uint32_t)(t * 1000003 + r));
        });
    for (std::thread &th : threads)
        th.join();
    RmvTime(&task);
    TeloStopTimer1000();
    EXPECT_GT(gTaskRounds.load(), 0);
    EXPECT_EQ(gStressFaults.load(), 0);
    EXPECT_EQ(gBoxCount, 0);  // no guard message, no failed allocation
}

// Handles made at once are each what NewHandleMemClear makes: cleared, of
// their size and tag, resized and released on their own; when memory runs
// out midway the ones made are answered and stay good.
TEST_P(MemoryModes, HandlesMadeAtOnceAreEachAnOrdinaryHandle)
{
    Handle h[6] = {};
    ASSERT_EQ(NewHandlesMemClear(40, kTag, h, 6), 6);
    for (int k = 0; k < 6; k++) {
        ASSERT_NE(h[k], nullptr);
        EXPECT_EQ(GetTailleHandle(h[k]), 40);
        EXPECT_EQ(GetTagHandle(h[k]), Tagged() ? kTag : 0u);
        EXPECT_TRUE(AllBytesAre(*h[k], 40, 0));
        for (int j = 0; j < k; j++)
            EXPECT_NE(h[j], h[k]);
        memset(*h[k], k + 1, 40);
    }
    RetailleHandle(h[2], 3000);
    EXPECT_EQ(GetTailleHandle(h[2]), 3000);
    EXPECT_TRUE(AllBytesAre(*h[2], 40, 3));
    DisposeHandleMem(h[3]);
    for (int k : {0, 1, 4, 5})
        EXPECT_TRUE(AllBytesAre(*h[k], 40, (uint8_t)(k + 1)));
    Handle vide[2] = {};
    ASSERT_EQ(NewHandlesMemClear(0, kTag, vide, 2), 2);
    EXPECT_EQ(GetTailleHandle(vide[0]), 0);
    EXPECT_EQ(NewHandlesMemClear(40, kTag, vide, 0), 0);
    EXPECT_EQ(NewHandlesMemClear(40, kTag, nullptr, 3), 0);

    Handle some[8] = {};
    WinterSysFailAllocations(4, 1000);
    const int32_t made = NewHandlesMemClear(16, kTag, some, 8);
    WinterSysFailAllocations(0, 0);
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 8);
    for (int32_t k = 0; k < made; k++) {
        EXPECT_EQ(GetTailleHandle(some[k]), 16);
        EXPECT_TRUE(AllBytesAre(*some[k], 16, 0));
        DisposeHandleMem(some[k]);
    }
    for (int k : {0, 1, 2, 4, 5})
        DisposeHandleMem(h[k]);
    DisposeHandleMem(vide[0]);
    DisposeHandleMem(vide[1]);
}

INSTANTIATE_TEST_SUITE_P(AllModes, MemoryModes, testing::Values(0u, 1u, 2u, 3u));

TEST(Memory, PlainModeTreatsZeroSizesAsEmpty)
{
    TeloMemMode = 0;
    TeloSetMemCodeErreur(memFullErr);
    EXPECT_EQ(NewPtrMem(0, kTag), nullptr);
    EXPECT_EQ(MemError(), noErr);

    Handle h = NewHandleMem(0, kTag);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(*h, nullptr);
    EXPECT_EQ(GetTailleHandle(h), 0);

    EXPECT_EQ(PtrAndHandMem("abc", h, 3), noErr);
    EXPECT_EQ(HandleBytes(h), "abc");
    RetailleHandle(h, 0);
    EXPECT_EQ(*h, nullptr);
    EXPECT_EQ(PtrAndHandMem("de", h, 2), noErr);
    EXPECT_EQ(HandleBytes(h), "de");
    EXPECT_EQ(PtrAndHandMem("zz", h, 0), noErr);
    EXPECT_EQ(PtrAndHandMem("zz", nullptr, 2), noErr);
    EXPECT_EQ(HandleBytes(h), "de");
    DisposeHandleMem(h);
}

TEST(Memory, EmptyDebugHandleGrowsIntoABlockOfItsOwn)
{
    TeloMemMode = 3;
    QuietBox();
    WinterSysFailAllocations(1, 1);
    Handle h = NewHandleMem(10, kTag);  // the cell is made, its data fails
    WinterSysFailAllocations(0, 0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(*h, nullptr);
    EXPECT_EQ(PtrAndHandMem("abc", h, 3), noErr);
    EXPECT_EQ(HandleBytes(h), "abc");
    DisposeHandleMem(h);
}

TEST(Memory, RawAllocationRetriesOnceThenReportsOutOfMemory)
{
    TeloMemMode = 0;
    QuietBox();
    WinterSysFailAllocations(0, 1);
    Ptr p = NewPtr(32);
    EXPECT_NE(p, nullptr);  // the retry after CompactMem succeeds
    DisposePtr(p);

    WinterSysFailAllocations(0, 2);
    testing::internal::CaptureStdout();
    EXPECT_EQ(NewPtr(32), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "TeloErreur:[NewPtr: plus de place memoire]\n");
    EXPECT_EQ(MemError(), memFullErr);
    EXPECT_EQ(gBoxCount, 1);

    TeloSetMemErrorBox(0);
    EXPECT_FALSE(TeloGetMemErrorBox());
    WinterSysFailAllocations(0, 2);
    testing::internal::CaptureStdout();
    EXPECT_EQ(NewPtr(32), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(gBoxCount, 1);
    WinterSysFailAllocations(0, 0);
}

TEST(Memory, FailedHandleResizesKeepTheOldBlockAndSize)
{
    TeloMemMode = 0;
    QuietBox();
    Handle h = NewHandle(4);
    memcpy(*h, "abcd", 4);
    Handle other = NewHandle(2000);
    Ptr block = *h;

    WinterSysFailAllocations(0, 1);
    SetHandleSize(h, 1000);
    EXPECT_EQ(MemError(), memFullErr);

    WinterSysFailAllocations(0, 1);
    EXPECT_EQ(PtrAndHand("efgh", h, 1000), memFullErr);

    WinterSysFailAllocations(0, 1);
    EXPECT_EQ(HandAndHand(other, h), memFullErr);
    WinterSysFailAllocations(0, 0);

    EXPECT_EQ(*h, block);
    EXPECT_EQ(GetHandleSize(h), 4);
    EXPECT_EQ(((MasterPointer *)h)->sizeCopy, 4);
    EXPECT_EQ(std::string(*h, 4), "abcd");

    EXPECT_EQ(PtrAndHand("ef", h, 2), noErr);
    EXPECT_EQ(HandAndHand(h, h), noErr);
    EXPECT_EQ(std::string(*h, (size_t)GetHandleSize(h)), "abcdefabcdef");
    DisposeHandle(h);
    DisposeHandle(other);
}

TEST(Memory, NegativeCountsCopyNothing)
{
    TeloMemMode = 0;
    QuietBox();
    char buf[8] = "abcdefg";
    testing::internal::CaptureStdout();
    BlockMove("xyz", buf, -1);
    Handle h = NewHandle(2);
    EXPECT_EQ(PtrAndHand("xyz", h, -3), noErr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "TeloErreur:[BlockMove negatif]\nTeloErreur:[BlockMove negatif]\n");
    EXPECT_STREQ(buf, "abcdefg");
    EXPECT_EQ(GetHandleSize(h), 2);

    BlockMove(buf, buf + 1, 5);  // overlapping ranges move as memmove does
    EXPECT_STREQ(buf, "aabcdeg");
    DisposeHandle(h);
}

TEST(Memory, ReleasingNothingOrForeignCellsIsError111)
{
    TeloMemMode = 0;
    DisposePtr(nullptr);
    EXPECT_EQ(MemError(), memWZErr);

    Handle h = NewHandle(8);
    DisposeHandle(h);
    EXPECT_EQ(MemError(), noErr);
    DisposeHandle(h);  // already free: its data field is a free-list link
    EXPECT_EQ(MemError(), memWZErr);

    Ptr cell[1] = {nullptr};
    DisposeHandle(cell);
    EXPECT_EQ(MemError(), memWZErr);

    // The freed record is still the one handed out next.
    EXPECT_EQ(NewHandle(4), h);
}

TEST(Memory, FailedHandleDataLeavesTheRecordFree)
{
    TeloMemMode = 0;
    QuietBox();
    TeloSetMemErrorBox(0);
    Handle first = NewHandle(1);
    WinterSysFailAllocations(0, 2);
    EXPECT_EQ(NewHandle(16), nullptr);
    WinterSysFailAllocations(0, 0);
    EXPECT_EQ(MemError(), memFullErr);  // whatever the error-box switch says
    int32_t blocks = 0, handles = 0;
    TeloCalculeNbHandle(&blocks, &handles);
    EXPECT_EQ(handles, 1);
    Handle next = NewHandle(16);
    EXPECT_EQ((char *)next - (char *)first, (long)sizeof(MasterPointer));
}

TEST(Memory, The65001stHandleOpensASecondBlock)
{
    TeloMemMode = 0;
    std::vector<Handle> handles(65001);
    for (int i = 0; i < 65000; i++)
        handles[i] = NewHandle(0);
    int32_t blocks = 0, live = 0;
    TeloCalculeNbHandle(&blocks, &live);
    EXPECT_EQ(blocks, 1);
    EXPECT_EQ(live, 65000);

    handles[65000] = NewHandle(0);
    TeloCalculeNbHandle(&blocks, &live);
    EXPECT_EQ(blocks, 2);
    EXPECT_EQ(live, 65001);
    ASSERT_NE(PremierBlockHandle->next, nullptr);
    EXPECT_EQ(PremierBlockHandle->count, 65000u);
    EXPECT_EQ(PremierBlockHandle->next->count, 20000u);

    DisposeHandle(handles[1234]);
    EXPECT_EQ(NewHandle(0), handles[1234]);
}

TEST(Memory, TaggedHandlesOfModeTwoAlwaysHoldTheirHeader)
{
    TeloMemMode = 2;
    Handle h = NewHandleMem(0, kTag);
    ASSERT_NE(*h, nullptr);
    EXPECT_EQ(GetHandleSize(h), 0);  // the header is not data
    EXPECT_EQ(GetTailleHandle(h), 0);
    EXPECT_EQ(RecoverHandle(*h), h);
    EXPECT_EQ(GetTagHandle(h), kTag);
    RetailleHandle(h, 12);
    EXPECT_EQ(GetHandleSize(h), 12);
    EXPECT_EQ(GetTagHandle(h), kTag);
    DisposeHandleMem(h);

    // A classic handle in the same mode has no header to keep.
    Handle plain = NewHandle(6);
    memcpy(*plain, "abcdef", 6);
    EXPECT_EQ(GetTailleHandle(plain), 6);
    EXPECT_EQ(GetTagHandle(plain), 0u);
    RetailleHandle(plain, 8);
    EXPECT_EQ(GetHandleSize(plain), 8);
    EXPECT_EQ(std::string(*plain, 6), "abcdef");
    DisposeHandleMem(plain);
    EXPECT_EQ(MemError(), noErr);
}

}  // namespace memory_test
