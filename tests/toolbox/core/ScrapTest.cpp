// The scrap: typed entries in memory and in "ClpBoard.srp", the same
// bytes in both.
#include "AllocationFailures.h"
#include "Memory.h"
#include "Scrap.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace scrap_test {

namespace {

// Checks the scrap by building the expected bytes with EntryBytes and comparing them with the
// memory handle or the scrap file. The calls share one scrap, seen through InfoScrap(), so the
// tests that put entries empty it with ZeroScrap() first. The fresh-scrap test does not, and needs
// a scrap that holds no entries yet. Later tests move the entries to the file and back, damage the
// file, and make allocations fail during a purge.
const ResType kTEXT = TELO_FOURCC('T', 'E', 'X', 'T');
const ResType kStyl = TELO_FOURCC('s', 't', 'y', 'l');

std::string ScrapFile() { return std::string(getenv("HOME")) + "/.config/TELOPREF/ClpBoard.srp"; }

// One entry in host order: type, length + 4, length, the bytes.
std::vector<unsigned char> EntryBytes(ResType type, const std::string &data)
{
    // The second word counts the length word as well as the data: "abc" gives type, 7, 3.
    int32_t words[3] = {(int32_t)type, (int32_t)data.size() + 4, (int32_t)data.size()};
    std::vector<unsigned char> b((unsigned char *)words, (unsigned char *)words + 12);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(Scrap, FreshScrapHasNothing)
{
    // Preset to 5 so that the -1 below must have been written by the failing lookup.
    int32_t offset = 5;
    int16_t count = InfoScrap()->count;
    EXPECT_EQ(GetScrap(nullptr, kTEXT, &offset), noTypeErr);
    EXPECT_EQ(offset, -1);
    EXPECT_EQ(InfoScrap()->count, count + 1);
    EXPECT_EQ(InfoScrap()->state, kScrapStateLoaded);
    EXPECT_EQ(PreserveScrap(), nullptr);
}

TEST(Scrap, EntriesFollowEachOtherWithoutPadding)
{
    ZeroScrap();
    EXPECT_EQ(PutScrap(3, kTEXT, "abc"), 0);
    EXPECT_EQ(PutScrap(2, kStyl, "st"), 0);
    EXPECT_EQ(PutScrap(3, kTEXT, "xyz"), 0);
    auto want = EntryBytes(kTEXT, "abc");
    auto second = EntryBytes(kStyl, "st");
    auto third = EntryBytes(kTEXT, "xyz");
    want.insert(want.end(), second.begin(), second.end());
    want.insert(want.end(), third.begin(), third.end());
    ASSERT_EQ(InfoScrap()->size, (int32_t)want.size());
    EXPECT_EQ(std::vector<unsigned char>(*InfoScrap()->data, *InfoScrap()->data + want.size()), want);

    // Starts empty, so GetScrap has to grow it before three bytes can be read back.
    Handle dest = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    int32_t offset;
    EXPECT_EQ(GetScrap(dest, kTEXT, &offset), 3) << "the first entry of the type";
    EXPECT_EQ(offset, 12);
    EXPECT_EQ(std::string(*dest, 3), "abc");
    EXPECT_EQ(GetScrap(nullptr, kStyl, &offset), 2);
    // Offsets point at the data, past the 12-byte header: the first entry takes 12 + 3 = 15 bytes,
    // so the second one's data is at 15 + 12 = 27.
    EXPECT_EQ(offset, 27);
    TeloPurgeScrap(kTEXT);
    // Both TEXT entries must go; had only "abc" been purged, "xyz" would answer here.
    EXPECT_EQ(GetScrap(nullptr, kTEXT, &offset), noTypeErr);
    EXPECT_EQ(GetScrap(nullptr, kStyl, &offset), 2);
    DisposeHandleMem(dest);
}

TEST(Scrap, UnloadedScrapLivesInItsFile)
{
    ZeroScrap();
    PutScrap(5, kTEXT, "hello");
    EXPECT_EQ(UnloadScrap(), 0);
    EXPECT_EQ(InfoScrap()->state, kScrapStateUnloaded);
    EXPECT_EQ(InfoScrap()->data, nullptr);
    EXPECT_EQ(ReadFileBytes(ScrapFile()), EntryBytes(kTEXT, "hello"));
    // The size, 12 + 5, stays known while the data handle is null.
    EXPECT_EQ(InfoScrap()->size, 17);

    EXPECT_EQ(GetScrap(nullptr, kTEXT, nullptr), 5);
    EXPECT_EQ(InfoScrap()->state, kScrapStateUnloaded) << "read, answered and unloaded again";
    // A put on an unloaded scrap must reach the file, after the entry already there.
    EXPECT_EQ(PutScrap(1, kStyl, "s"), 0);
    auto want = EntryBytes(kTEXT, "hello");
    auto more = EntryBytes(kStyl, "s");
    want.insert(want.end(), more.begin(), more.end());
    EXPECT_EQ(ReadFileBytes(ScrapFile()), want);

    EXPECT_EQ(LoadScrap(), 0);
    EXPECT_EQ(InfoScrap()->state, kScrapStateLoaded);
    EXPECT_EQ(GetScrap(nullptr, kStyl, nullptr), 1);
}

TEST(Scrap, PreserveAndRestore)
{
    ZeroScrap();
    PutScrap(4, kTEXT, "keep");
    Handle saved = PreserveScrap();
    ASSERT_NE(saved, nullptr);
    ZeroScrap();
    EXPECT_EQ(GetScrap(nullptr, kTEXT, nullptr), noTypeErr);
    // Read after ZeroScrap, so the difference below measures RestoreScrap alone.
    int16_t count = InfoScrap()->count;
    RestoreScrap(saved);
    EXPECT_EQ(InfoScrap()->count, count + 1);
    EXPECT_EQ(GetScrap(nullptr, kTEXT, nullptr), 4);
    // Restoring null empties the scrap, matching the null PreserveScrap gives for an empty one.
    RestoreScrap(nullptr);
    EXPECT_EQ(InfoScrap()->size, 0);
}

// A scrap file whose stored length runs past its end is not read beyond.
TEST(Scrap, DamagedScrapFileIsNotOverread)
{
    ZeroScrap();
    PutScrap(1, kStyl, "s");
    // Unloading first makes the lookup below read the damaged file, not entries in memory.
    UnloadScrap();
    auto bytes = EntryBytes(kTEXT, "abcd");
    int32_t huge = 0x7FFFFFF0;
    // Byte 8 is the length word. The type still matches, so only the length can make the lookup
    // fail.
    memcpy(bytes.data() + 8, &huge, 4);
    ASSERT_TRUE(WriteFileBytes(ScrapFile(), bytes.data(), bytes.size()));
    EXPECT_EQ(GetScrap(nullptr, kTEXT, nullptr), noTypeErr);
}

} // namespace

// Purging a flavour rebuilds the scrap in a new handle; when memory runs
// short on the way the scrap stays whole, the stale flavour included,
// rather than losing the entries not yet copied.
TEST(Scrap, PurgeIsWholeOrLeavesTheScrap)
{
    ZeroScrap();
    std::vector<unsigned char> before;
    for (int i = 0; i < 40; i++) {
        std::string data(100 + i, (char)('a' + i % 26));
        // Every fourth entry, ten in total, is stale and lies between others that must survive.
        ResType type = i % 4 == 0 ? kStyl : TELO_FOURCC('f', 'l', 'v', (char)('0' + i % 10));
        ASSERT_EQ(PutScrap((int32_t)data.size(), type, data.data()), 0);
    }
    before.assign(*InfoScrap()->data, *InfoScrap()->data + InfoScrap()->size);
    int failures = 0;
    ForEachAllocationFailure([&] { TeloPurgeScrap(kStyl); },
                             [&](int k, bool) {
                                 // With the flavour gone the purge succeeded; otherwise the bytes
                                 // must equal the snapshot.
                                 if (GetScrap(nullptr, kStyl, nullptr) == noTypeErr)
                                     return;
                                 failures++;
                                 EXPECT_EQ(std::vector<unsigned char>(*InfoScrap()->data, *InfoScrap()->data + InfoScrap()->size), before) << k;
                             });
    // Without failed purges the comparison above would never run.
    EXPECT_GT(failures, 1);
    // First 'flv1' entry is i = 1, hence 101 bytes.
    EXPECT_EQ(GetScrap(nullptr, TELO_FOURCC('f', 'l', 'v', '1'), nullptr), 101);
    // 5260 bytes less ten headers (120) and their data (1180) leaves 3960.
    EXPECT_EQ(InfoScrap()->size, (int32_t)before.size() - 10 * 12 - (100 + 104 + 108 + 112 + 116 + 120 + 124 + 128 + 132 + 136));
}

}  // namespace scrap_test
