// The keyed data cache: chains, age order and limits, the release callback,
// partial reads, and cache files (round trip, refusals, damaged files).
#include "DataCache.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstring>
#include <string>
#include <vector>

namespace data_cache_test {

namespace {

void Put(TeloCache *c, uint32_t hash, const std::string &key, const std::string &data)
{
    TeloSetCache(c, hash, (int32_t)key.size(), key.data(), (int32_t)data.size(), data.data());
}

std::string Get(TeloCache *c, uint32_t hash, const std::string &key)
{
    Ptr p = TeloGetCacheDataPtr(c, hash, (int32_t)key.size(), key.data());
    if (!p)
        return "<absent>";
    char buf[64];
    int32_t n = TeloGetCache(c, hash, (int32_t)key.size(), key.data(), sizeof buf, buf);
    return std::string(buf, std::min<size_t>((size_t)n, sizeof buf));
}

// Keys from the oldest entry to the newest.
std::vector<std::string> AgeOrder(const TeloCache *c)
{
    std::vector<std::string> keys;
    for (const TeloCacheEntry *e = c->oldest; e; e = e->newer)
        keys.emplace_back(e->key, (size_t)e->keyLength);
    return keys;
}

std::vector<std::string> Keys(std::initializer_list<const char *> list) { return {list.begin(), list.end()}; }

const char *gKept = nullptr;
int gOffers = 0;
// Refuses the entry whose data is gKept until it has been offered 3 times.
Boolean KeepOne(Ptr data)
{
    if (gKept && strncmp(data, gKept, strlen(gKept)) == 0)
        return ++gOffers > 3;
    return true;
}

} // namespace

TEST(DataCache, ChainsMatchKeysNotWholeHashes)
{
    TeloCache *c = TeloNewCache(0, -1, nullptr);
    ASSERT_NE(c, nullptr);
    Put(c, 0x00010005, "one", "first");
    Put(c, 0x00020005, "two", "second");
    Put(c, 0x00000005, "", "keyless");
    EXPECT_EQ(Get(c, 0x00010005, "one"), "first");
    EXPECT_EQ(Get(c, 0x00020005, "two"), "second");
    EXPECT_EQ(Get(c, 0x7FFF0005, "one"), "first"); // only the low 16 bits choose
    EXPECT_EQ(Get(c, 0x00000005, ""), "keyless");
    EXPECT_EQ(Get(c, 0x00000006, "one"), "<absent>");
    EXPECT_EQ(Get(c, 0x00010005, "on"), "<absent>");
    // An equal key stored again shadows the older entry.
    Put(c, 0x00010005, "one", "newer");
    EXPECT_EQ(Get(c, 0x00010005, "one"), "newer");
    EXPECT_EQ(c->count, 4);
    EXPECT_EQ(c->totalBytes, 3u + 5 + 3 + 6 + 0 + 7 + 3 + 5);
    TeloDisposeCache(c);
}

TEST(DataCache, LimitsEvictTheLeastRecentlyUsed)
{
    TeloCache *c = TeloNewCache(0, 2, nullptr);
    Put(c, 1, "a", "1");
    Put(c, 2, "b", "2");
    Put(c, 3, "c", "3"); // limits are checked before storing: three entries
    EXPECT_EQ(AgeOrder(c), Keys({"a", "b", "c"}));
    EXPECT_EQ(Get(c, 1, "a"), "1"); // found: becomes the newest
    Put(c, 4, "d", "4");            // evicts b, the oldest now
    EXPECT_EQ(AgeOrder(c), Keys({"c", "a", "d"}));
    EXPECT_EQ(Get(c, 2, "b"), "<absent>");
    TeloDisposeCache(c);

    c = TeloNewCache(10, -1, nullptr);
    Put(c, 1, "k1", "1234");
    Put(c, 2, "k2", "1234"); // 12 bytes now, over the limit
    Put(c, 3, "k3", "1");    // purges k1 first
    EXPECT_EQ(AgeOrder(c), Keys({"k2", "k3"}));
    EXPECT_EQ(c->totalBytes, 9u);
    TeloDisposeCache(c);
}

TEST(DataCache, ReleaseCallbackKeepsEntriesInUse)
{
    gKept = "busy";
    gOffers = -100; // refuse throughout the purges
    TeloCache *c = TeloNewCache(0, 1, KeepOne);
    Put(c, 1, "a", "busy");
    Put(c, 2, "b", "free");
    Put(c, 3, "c", "free"); // a refused and moved to the newest end; b evicted
    EXPECT_EQ(AgeOrder(c), Keys({"a", "c"}));
    Put(c, 4, "d", "free"); // c evicted, a passed over again
    EXPECT_EQ(AgeOrder(c), Keys({"a", "d"}));
    // Disposal offers the refused entry again until it is allowed.
    gOffers = 0;
    TeloDisposeCache(c);
    EXPECT_EQ(gOffers, 4);
}

std::vector<std::string> gOffered;
std::vector<std::string> gOfferedTwice;
// Refuses every entry and notes which data it was offered.
Boolean RefuseAll(Ptr data)
{
    gOffered.emplace_back(data, 1);
    return false;
}
// Refuses an entry the first time it is offered only.
Boolean RefuseFirstOffer(Ptr data)
{
    std::string d(data, 1);
    for (const std::string &o : gOfferedTwice)
        if (o == d)
            return true;
    gOfferedTwice.push_back(d);
    return false;
}

std::string Sized(char c, size_t n) { return std::string(n, c); }

TEST(DataCache, TrimEvictsOldestUntilWithinLimits)
{
    // Three 400-byte entries (keys included) under a 1000-byte limit: one
    // trim takes only the oldest.
    TeloCache *c = TeloNewCache(1000, 0, nullptr);
    Put(c, 1, "k1", Sized('a', 398));
    Put(c, 2, "k2", Sized('b', 398));
    Put(c, 3, "k3", Sized('c', 398));
    TeloTrimCache(c);
    EXPECT_EQ(AgeOrder(c), Keys({"k2", "k3"}));
    EXPECT_EQ(c->totalBytes, 800u);
    TeloDisposeCache(c);

    // Without limits nothing is ever trimmed.
    c = TeloNewCache(0, 0, nullptr);
    for (int i = 0; i < 50; i++)
        Put(c, (uint32_t)i, "k" + std::to_string(i), Sized('x', 100));
    TeloTrimCache(c);
    EXPECT_EQ(c->count, 50);
    TeloDisposeCache(c);
}

TEST(DataCache, TrimOffersEachRefusedEntryOnce)
{
    TeloCache *c = TeloNewCache(10, 0, RefuseAll);
    Put(c, 7, "k1", "1.");
    Put(c, 7, "k2", "2.");
    Put(c, 9, "k3", "3.");
    gOffered.clear();
    TeloTrimCache(c);
    EXPECT_EQ(gOffered, Keys({"1", "2", "3"}));
    EXPECT_EQ(AgeOrder(c), Keys({"k1", "k2", "k3"}));
    EXPECT_EQ(c->count, 3);
    EXPECT_EQ(Get(c, 7, "k1"), "1.");
    EXPECT_EQ(Get(c, 7, "k2"), "2.");
    c->release = nullptr; // the owner lets go of everything
    TeloDisposeCache(c);

    // A refused entry also comes to the front of its chain.
    c = TeloNewCache(0, 2, nullptr);
    Put(c, 7, "k1", "1");
    Put(c, 9, "k2", "2");
    Put(c, 7, "k3", "3");
    ASSERT_EQ(c->chainHead[7]->key[1], '3');
    c->release = RefuseFirstOffer;
    gOfferedTwice = {"2"};
    TeloTrimCache(c);
    EXPECT_EQ(AgeOrder(c), Keys({"k3", "k1"}));
    EXPECT_EQ(c->chainHead[7]->key[1], '1');
    EXPECT_EQ(c->chainTail[7]->key[1], '3');
    TeloDisposeCache(c);

    // An eviction starts the count of refusals again: entries refused once
    // are offered again after the eviction, and go.
    c = TeloNewCache(0, 1, nullptr);
    Put(c, 1, "k1", "1");
    Put(c, 2, "k2", "2");
    Put(c, 3, "k3", "3");
    c->release = RefuseFirstOffer;
    gOfferedTwice = {"3"}; // k3 has had its refusal
    TeloTrimCache(c);
    // k1 and k2 refused, k3 evicted, then k1 taken; k2 stays alone.
    EXPECT_EQ(AgeOrder(c), Keys({"k2"}));
    TeloDisposeCache(c);
}

TEST(DataCache, PartialAndOffsetReads)
{
    TeloCache *c = TeloNewCache(0, -1, nullptr);
    Put(c, 9, "k", "0123456789");
    char buf[16];
    memset(buf, '.', sizeof buf);
    EXPECT_EQ(TeloGetCache(c, 9, 1, "k", 4, buf), 10);
    EXPECT_EQ(std::string(buf, 5), "0123.");
    memset(buf, '.', sizeof buf);
    EXPECT_EQ(TeloGetCacheOffset(c, 9, 1, "k", 3, buf, 6), 4);
    EXPECT_EQ(std::string(buf, 4), "678.");
    EXPECT_EQ(TeloGetCacheOffset(c, 9, 1, "k", 16, buf, 10), 0);
    EXPECT_EQ(TeloGetCacheOffset(c, 9, 1, "k", 16, buf, 11), 0);
    EXPECT_EQ(TeloGetCacheOffset(c, 9, 1, "k", 16, buf, -1), 0);
    EXPECT_EQ(TeloGetCacheOffset(c, 9, 1, "x", 16, buf, 0), 0);

    // Pieces are concatenated; the ending pair's length stays reserved.
    TeloSetCacheMultiple(c, 5, 1, "m", (int32_t)3, "abc", (int32_t)0, "zzz", (int32_t)2, "de", (int32_t)4,
                         (const void *)nullptr);
    EXPECT_EQ(TeloGetCache(c, 5, 1, "m", 5, buf), 9);
    EXPECT_EQ(std::string(buf, 5), "abcde");
    TeloDisposeCache(c);
}

TEST(DataCache, FileRoundTripKeepsAgeOrder)
{
    TeloCache *c = TeloNewCache(5000, 50, nullptr);
    Put(c, 0x10001, "alpha", "A");
    Put(c, 0x20002, "beta", std::string(300, 'b'));
    Put(c, 0x10001, "gamma", "");
    Get(c, 0x10001, "alpha"); // alpha becomes the newest
    std::string path = TestPath("cache.dat");
    ASSERT_TRUE(TeloSaveCacheFile(path.c_str(), 7, c));
    TeloDisposeCache(c);

    // Header words in host order: magic, version, total, limits, count.
    std::vector<unsigned char> bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 24u + (12 + 4 + 300) + (12 + 5 + 0) + (12 + 5 + 1));
    uint32_t header[6];
    memcpy(header, bytes.data(), sizeof header);
    EXPECT_EQ(header[0], 0xABCD0001u);
    EXPECT_EQ(header[1], 7u);
    EXPECT_EQ(header[2], 4u + 300 + 5 + 0 + 5 + 1);
    EXPECT_EQ(header[3], 5000u);
    EXPECT_EQ(header[4], 3u);
    EXPECT_EQ(header[5], 50u);

    TeloCache *back = TeloNewCache(0, -1, nullptr);
    Put(back, 77, "already", "here");
    ASSERT_TRUE(TeloLoadCacheFile(path.c_str(), 7, back));
    EXPECT_EQ(AgeOrder(back), Keys({"already", "beta", "gamma", "alpha"}));
    EXPECT_EQ(back->byteLimit, 5000);
    EXPECT_EQ(back->entryLimit, 50);
    EXPECT_EQ(Get(back, 0x20002, "beta"), std::string(300, 'b').substr(0, 64));
    EXPECT_EQ(Get(back, 0x10001, "alpha"), "A");

    TeloCache *other = TeloNewCache(0, -1, nullptr);
    EXPECT_FALSE(TeloLoadCacheFile(path.c_str(), 8, other));
    EXPECT_EQ(other->count, 0);
    EXPECT_EQ(other->entryLimit, -1);
    bytes[0] ^= 1;
    WriteFileBytes(path, bytes.data(), bytes.size());
    EXPECT_FALSE(TeloLoadCacheFile(path.c_str(), 7, other));
    EXPECT_EQ(other->count, 0);
    TeloDisposeCache(other);
    TeloDisposeCache(back);
}

TEST(DataCache, DamagedFilesLoadOnlyWholeEntries)
{
    TeloCache *c = TeloNewCache(0, -1, nullptr);
    Put(c, 1, "first", "11111");
    Put(c, 2, "second", "22222");
    std::string path = TestPath("cache.dat");
    ASSERT_TRUE(TeloSaveCacheFile(path.c_str(), 1, c));
    TeloDisposeCache(c);
    const std::vector<unsigned char> whole = ReadFileBytes(path);
    const size_t firstEnd = 24 + 12 + 5 + 5;

    // Cut inside the second entry, as a crash during a plain write would.
    for (size_t cut : {whole.size() - 1, firstEnd + 6, firstEnd + 2, size_t(30)}) {
        SCOPED_TRACE(cut);
        WriteFileBytes(path, whole.data(), cut);
        TeloCache *back = TeloNewCache(0, -1, nullptr);
        EXPECT_FALSE(TeloLoadCacheFile(path.c_str(), 1, back));
        EXPECT_EQ(back->count, cut >= firstEnd ? 1 : 0);
        TeloDisposeCache(back);
    }

    // Lengths larger than the file, or negative, are refused before reading.
    struct Patch {
        size_t at;
        uint32_t value;
    } patches[] = {{16, 0x10000000}, {24 + 4, 0x7FFFFFF0}, {24 + 4, 0xFFFFFFFF}, {24 + 13, 0x7FFFFFF0}};
    for (const Patch &p : patches) {
        SCOPED_TRACE(p.at);
        std::vector<unsigned char> bad = whole;
        memcpy(&bad[p.at], &p.value, 4);
        WriteFileBytes(path, bad.data(), bad.size());
        TeloCache *back = TeloNewCache(0, -1, nullptr);
        EXPECT_FALSE(TeloLoadCacheFile(path.c_str(), 1, back));
        EXPECT_EQ(back->count, 0);
        TeloDisposeCache(back);
    }
}

TEST(DataCache, FailedSaveKeepsThePreviousFile)
{
    TeloCache *c = TeloNewCache(0, -1, nullptr);
    Put(c, 1, "k", "v");
    EXPECT_FALSE(TeloSaveCacheFile(TestPath("missing/cache.dat").c_str(), 1, c));

    std::string path = TestPath("cache.dat");
    WriteFileBytes(path, "old", 3);
    // A stream that cannot be written reports it.
    FILE *readOnly = fopen(path.c_str(), "rb");
    EXPECT_FALSE(TeloWriteCache(readOnly, 1, c));
    fclose(readOnly);
    EXPECT_EQ(ReadFileBytes(path).size(), 3u);

    ASSERT_TRUE(TeloSaveCacheFile(path.c_str(), 1, c));
    // Nothing but the cache file is left beside it.
    DIR *dir = opendir(TestPath("").c_str());
    int files = 0;
    while (dirent *d = readdir(dir))
        files += d->d_name[0] != '.';
    closedir(dir);
    EXPECT_EQ(files, 1);
    TeloDisposeCache(c);
}

TEST(DataCache, BareNamesLiveInThePreferencesFolder)
{
    TeloCache *c = TeloNewCache(0, -1, nullptr);
    Put(c, 3, "icon", "zoomed");
    ASSERT_TRUE(TeloSaveCacheFile("Dock.cache", 2, c));
    TeloDisposeCache(c);
    std::string inPrefs = std::string(getenv("HOME")) + "/.config/TELOPREF/Dock.cache";
    EXPECT_EQ(ReadFileBytes(inPrefs).size(), 24u + 12 + 4 + 6);
    TeloCache *back = TeloNewCache(0, -1, nullptr);
    ASSERT_TRUE(TeloLoadCacheFile("Dock.cache", 2, back));
    EXPECT_EQ(Get(back, 3, "icon"), "zoomed");
    TeloDisposeCache(back);
}

}  // namespace data_cache_test
