// Collections: order by (tag, id), replacement and locking, the result codes,
// indexed and tagged access, owners, copying and purging. Leak checking of
// the test build catches items whose data is not freed.
#include "Collections.h"

#include "Memory.h"
#include "WinterSysErrorBox.h"
#include "WinterSysMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace collections_test {

// The two plain tags sort as aaaa before abcd; tests add them the other way round to show that
// order comes from the keys and not from insertion.
static const CollectionTag kAbcd = TELO_FOURCC('a', 'b', 'c', 'd');
static const CollectionTag kAaaa = TELO_FOURCC('a', 'a', 'a', 'a');
// Top bit set: negative as a signed tag, so it sorts before all others.
static const CollectionTag kHigh = TELO_FOURCC(0xA5, 'x', 'y', 'z');

// Tag and id together identify an item. The equality operator lets whole key lists be compared in
// one expectation.
struct Key {
    CollectionTag tag;
    int32_t id;
    bool operator==(const Key &o) const { return tag == o.tag && id == o.id; }
};

// Lists the keys in stored order through the indexed calls, which count from 1 up to and including
// the item count. Size and attributes are not wanted, so null is passed for them.
static std::vector<Key> Order(Collection c)
{
    std::vector<Key> keys;
    for (int32_t i = 1; i <= CountCollectionItems(c); i++) {
        Key k{};
        EXPECT_EQ(GetIndexedCollectionItemInfo(c, i, &k.tag, &k.id, nullptr, nullptr), 0);
        keys.push_back(k);
    }
    return keys;
}

// Gives "<missing>" when the lookup fails, so a missing item can be told from one that exists with
// no data, which gives an empty string.
static std::string ItemText(Collection c, CollectionTag tag, int32_t id)
{
    char buf[64] = {};
    // A size of 0 asks for the whole item, so the buffer sets the limit: items read through this
    // helper must not exceed 64 bytes. On return the size is the item's own and gives the string
    // its length.
    int32_t size = 0;
    if (GetCollectionItem(c, tag, id, &size, buf) != 0)
        return "<missing>";
    return std::string(buf, size_t(size));
}

static void Add(Collection c, CollectionTag tag, int32_t id, const char *text)
{
    // The length leaves out the terminating zero, so expected sizes count letters only. A failed
    // assertion leaves this helper but not the calling test.
    ASSERT_EQ(AddCollectionItem(c, tag, id, int32_t(strlen(text)), text), 0);
}

TEST(Collections, ItemsSortByTagThenId)
{
    Collection c = NewCollection();
    Add(c, kAbcd, 2, "two");
    Add(c, kAbcd, 1, "one");
    Add(c, kAaaa, 9, "nine");
    Add(c, kHigh, 5, "high");
    Add(c, kAbcd, -4, "minus");
    EXPECT_EQ(Order(c), (std::vector<Key>{{kHigh, 5}, {kAaaa, 9}, {kAbcd, -4}, {kAbcd, 1}, {kAbcd, 2}}));
    EXPECT_EQ(ItemText(c, kAbcd, 1), "one");
    EXPECT_EQ(ItemText(c, kAbcd, -4), "minus");

    // The by-key info gives a zero-based index; the indexed calls count from 1.
    int32_t index = -1;
    EXPECT_EQ(GetCollectionItemInfo(c, kHigh, 5, &index, nullptr, nullptr), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(GetCollectionItemInfo(c, kAbcd, 2, &index, nullptr, nullptr), 0);
    // The last of five items: one under the high tag, one under aaaa, then ids -4, 1 and 2.
    EXPECT_EQ(index, 4);

    EXPECT_EQ(CountCollectionTags(c), 3);
    EXPECT_TRUE(CollectionTagExists(c, kAaaa));
    EXPECT_FALSE(CollectionTagExists(c, TELO_FOURCC('z', 'z', 'z', 'z')));

    EXPECT_EQ(RemoveCollectionItem(c, kAaaa, 9), 0);
    // With aaaa gone, index 1 is the item under the high tag, so only the three abcd items remain.
    EXPECT_EQ(RemoveIndexedCollectionItem(c, 1), 0);
    EXPECT_EQ(Order(c), (std::vector<Key>{{kAbcd, -4}, {kAbcd, 1}, {kAbcd, 2}}));
    DisposeCollection(c);
}

TEST(Collections, AddingAnExistingPairReplacesDataAndResetsAttributes)
{
    Collection c = NewCollection();
    // Makes the defaults nonzero, so a reset to them can be told from attributes that were merely
    // cleared.
    SetCollectionDefaultAttributes(c, 0, 0x10);
    Add(c, kAbcd, 1, "first");
    EXPECT_EQ(SetCollectionItemInfo(c, kAbcd, 1, 0, 0x7), 0);
    // The same pair again: the data changes from 5 to 6 bytes, the attributes return to the
    // default 0x10, and the count stays 1.
    Add(c, kAbcd, 1, "second");
    uint32_t attrs = 0;
    int32_t size = 0;
    EXPECT_EQ(GetCollectionItemInfo(c, kAbcd, 1, nullptr, &size, &attrs), 0);
    EXPECT_EQ(attrs, 0x10u);
    EXPECT_EQ(size, 6);
    EXPECT_EQ(ItemText(c, kAbcd, 1), "second");
    EXPECT_EQ(CountCollectionItems(c), 1);

    // Set keeps the bits of whichAttributes; the default call clears them.
    EXPECT_EQ(SetIndexedCollectionItemInfo(c, 1, 0x30, 0x1), 0);
    EXPECT_EQ(GetIndexedCollectionItemInfo(c, 1, nullptr, nullptr, nullptr, &attrs), 0);
    EXPECT_EQ(attrs, 0x11u);
    // Here the mask works the other way: 0x10 is taken out of the old default and 0x4 put in. Had
    // it been kept, the result would be 0x14.
    SetCollectionDefaultAttributes(c, 0x10, 0x4);
    EXPECT_EQ(GetCollectionDefaultAttributes(c), 0x4u);

    // An item without data.
    EXPECT_EQ(AddCollectionItem(c, kAaaa, 0, 5, nullptr), 0);
    EXPECT_EQ(GetCollectionItemInfo(c, kAaaa, 0, nullptr, &size, nullptr), 0);
    // With a null data pointer the given length of 5 is ignored.
    EXPECT_EQ(size, 0);
    DisposeCollection(c);
}

TEST(Collections, LockedItemsRefuseReplacementButCanBeRemoved)
{
    Collection c = NewCollection();
    Add(c, kAbcd, 1, "keep");
    EXPECT_EQ(SetCollectionItemInfo(c, kAbcd, 1, 0, kCollectionLockMask), 0);
    // The lock holds for both ways of replacing, by key and by index, and the old data stays
    // readable.
    EXPECT_EQ(AddCollectionItem(c, kAbcd, 1, 3, "new"), -5750);
    EXPECT_EQ(ReplaceIndexedCollectionItem(c, 1, 3, "new"), -5750);
    EXPECT_EQ(ItemText(c, kAbcd, 1), "keep");
    EXPECT_EQ(RemoveCollectionItem(c, kAbcd, 1), 0);
    EXPECT_EQ(CountCollectionItems(c), 0);

    // Unlocked, the indexed replacement keeps tag, id and attributes.
    Add(c, kAbcd, 3, "old");
    EXPECT_EQ(SetCollectionItemInfo(c, kAbcd, 3, 0, 0x2), 0);
    EXPECT_EQ(ReplaceIndexedCollectionItem(c, 1, 7, "renewed"), 0);
    uint32_t attrs = 0;
    EXPECT_EQ(GetCollectionItemInfo(c, kAbcd, 3, nullptr, nullptr, &attrs), 0);
    EXPECT_EQ(attrs, 0x2u);
    EXPECT_EQ(ItemText(c, kAbcd, 3), "renewed");
    // A length of 0 empties the item but does not remove it: the next read gives an empty string
    // and not "<missing>".
    EXPECT_EQ(ReplaceIndexedCollectionItem(c, 1, 0, "ignored"), 0);
    EXPECT_EQ(ItemText(c, kAbcd, 3), "");
    DisposeCollection(c);
}

TEST(Collections, ResultCodes)
{
    Collection c = NewCollection();
    Add(c, kAbcd, 1, "x");
    int32_t size = 0;
    uint32_t attrs = 0;
    // The calls run while the table is being filled, before the loop compares anything. A lookup
    // by key that misses gives -5751, a bad index or tagged position -5752. A null collection
    // gives -50 for an add, and otherwise the code of the kind of lookup used. The last two rows
    // name an existing position but pass no place for the tag or no id, and still expect -5752.
    struct {
        const char *what;
        OSStatus got, want;
    } cases[] = {
        {"add to null", AddCollectionItem(nullptr, kAbcd, 1, 1, "x"), -50},
        {"get missing", GetCollectionItem(c, kAbcd, 2, &size, nullptr), -5751},
        {"get from null", GetCollectionItem(nullptr, kAbcd, 1, &size, nullptr), -5751},
        {"remove missing", RemoveCollectionItem(c, kAaaa, 1), -5751},
        {"set info missing", SetCollectionItemInfo(c, kAbcd, 0, 0, 1), -5751},
        {"get info missing", GetCollectionItemInfo(c, kAbcd, 0, nullptr, nullptr, nullptr), -5751},
        {"get index 0", GetIndexedCollectionItem(c, 0, &size, nullptr), -5752},
        {"get index count+1", GetIndexedCollectionItem(c, 2, &size, nullptr), -5752},
        {"replace index 2", ReplaceIndexedCollectionItem(c, 2, 1, "y"), -5752},
        {"remove index 0", RemoveIndexedCollectionItem(c, 0), -5752},
        {"set info index 2", SetIndexedCollectionItemInfo(c, 2, 0, 0), -5752},
        {"get info index -1", GetIndexedCollectionItemInfo(c, -1, nullptr, nullptr, nullptr, &attrs), -5752},
        {"indexed on null", GetIndexedCollectionItem(nullptr, 1, &size, nullptr), -5752},
        {"tagged item 2", GetTaggedCollectionItemInfo(c, kAbcd, 2, nullptr, nullptr, nullptr, nullptr), -5752},
        {"tagged item 0", GetTaggedCollectionItemInfo(c, kAbcd, 0, nullptr, nullptr, nullptr, nullptr), -5752},
        {"unprovided tag", GetIndexedCollectionTag(c, 1, nullptr), -5752},
        {"unprovided tagged", GetTaggedCollectionItem(c, kAbcd, 1, &size, nullptr), -5752},
    };
    for (auto &k : cases)
        EXPECT_EQ(k.got, k.want) << k.what;
    // None of the refused calls may have added or removed anything.
    EXPECT_EQ(CountCollectionItems(c), 1);
    EXPECT_EQ(CountCollectionItems(nullptr), 0);
    EXPECT_EQ(CountCollectionTags(nullptr), 0);
    EXPECT_FALSE(CollectionTagExists(nullptr, kAbcd));
    DisposeCollection(c);
}

TEST(Collections, CopyingOutHonoursTheGivenSize)
{
    Collection c = NewCollection();
    Add(c, kAbcd, 1, "abcdef");
    char buf[16];
    memset(buf, '.', sizeof buf);
    // The size works both ways: going in it limits the bytes copied, coming out it tells how long
    // the item is. Here 3 bytes are copied and 6 is reported, so a caller can notice the cut.
    int32_t size = 3;
    EXPECT_EQ(GetCollectionItem(c, kAbcd, 1, &size, buf), 0);
    EXPECT_EQ(std::string(buf, 7), "abc....");
    EXPECT_EQ(size, 6); // the item's own size comes back

    size = 0; // 0: the whole item
    EXPECT_EQ(GetIndexedCollectionItem(c, 1, &size, buf), 0);
    // The seventh byte is still a dot: no terminator is written after the data.
    EXPECT_EQ(std::string(buf, 7), "abcdef.");

    size = 0;
    // Without a buffer the call only reports the size.
    EXPECT_EQ(GetCollectionItem(c, kAbcd, 1, &size, nullptr), 0);
    EXPECT_EQ(size, 6);
    DisposeCollection(c);
}

TEST(Collections, TaggedAccessSkipsNegativeIds)
{
    Collection c = NewCollection();
    Add(c, kAaaa, 0, "other tag");
    Add(c, kAbcd, -2, "neg");
    Add(c, kAbcd, 0, "zero");
    Add(c, kAbcd, 7, "seven");
    // Only ids 0 and 7 count; id -2 is stored but cannot be reached by tagged position.
    EXPECT_EQ(CountTaggedCollectionItems(c, kAbcd), 2);
    int32_t id = -1, index = -1, size = -1;
    EXPECT_EQ(GetTaggedCollectionItemInfo(c, kAbcd, 1, &id, &index, &size, nullptr), 0);
    EXPECT_EQ(id, 0);
    // The collection holds aaaa 0, abcd -2, abcd 0, abcd 7. Tagged position 1 is therefore item 2
    // counted from zero, as the skipped negative id still takes a place.
    EXPECT_EQ(index, 2); // zero-based position in the whole collection
    EXPECT_EQ(size, 4);
    EXPECT_EQ(GetTaggedCollectionItemInfo(c, kAbcd, 2, &id, &index, nullptr, nullptr), 0);
    EXPECT_EQ(id, 7);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(GetTaggedCollectionItemInfo(c, kAbcd, 3, &id, nullptr, nullptr, nullptr), -5752);
    EXPECT_EQ(CountTaggedCollectionItems(c, kHigh), 0);
    DisposeCollection(c);
}

TEST(Collections, OwnersShareOneCollection)
{
    Collection c = NewCollection();
    EXPECT_EQ(CountCollectionOwners(c), 1);
    // A clone is the same collection with one more owner, not a copy, so changes made through
    // either reference are seen by both.
    EXPECT_EQ(CloneCollection(c), c);
    EXPECT_EQ(CountCollectionOwners(c), 2);
    Add(c, kAbcd, 1, "shared");
    // Gives up one of two ownerships; the items live on until the last owner disposes.
    DisposeCollection(c);
    EXPECT_EQ(CountCollectionOwners(c), 1);
    EXPECT_EQ(ItemText(c, kAbcd, 1), "shared");

    // Emptying keeps owners and default attributes.
    SetCollectionDefaultAttributes(c, 0, 0x8);
    EmptyCollection(c);
    EXPECT_EQ(CountCollectionItems(c), 0);
    EXPECT_EQ(CountCollectionOwners(c), 1);
    EXPECT_EQ(GetCollectionDefaultAttributes(c), 0x8u);
    DisposeCollection(c);

    // Cloning null makes a new collection with a single owner, which must be disposed of like any
    // other.
    Collection fresh = CloneCollection(nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(CountCollectionOwners(fresh), 1);
    EXPECT_EQ(CountCollectionOwners(nullptr), 0);
    DisposeCollection(fresh);
    DisposeCollection(nullptr);
}

TEST(Collections, CopyTakesDefaultsAndPassesOverLockedItems)
{
    Collection src = NewCollection();
    SetCollectionDefaultAttributes(src, 0, 0x1);
    Add(src, kAbcd, 1, "from source");
    Add(src, kAbcd, 2, "also source");
    EXPECT_EQ(SetCollectionItemInfo(src, kAbcd, 2, 0, 0x40), 0);
    // An item without data must be copied as well; it shows up in the merged order below.
    EXPECT_EQ(AddCollectionItem(src, kAaaa, 3, 0, nullptr), 0);

    Collection dst = NewCollection();
    // Has the same key as a source item but is locked, so the copy must pass over it and still
    // succeed as a whole.
    Add(dst, kAbcd, 1, "locked in dst");
    EXPECT_EQ(SetCollectionItemInfo(dst, kAbcd, 1, 0, kCollectionLockMask), 0);
    Add(dst, kHigh, 1, "dst only");

    EXPECT_EQ(CopyCollection(src, dst), dst);
    EXPECT_EQ(GetCollectionDefaultAttributes(dst), 0x1u);
    // The copy merges: items found only in the destination stay, and those from the source are
    // sorted in among them.
    EXPECT_EQ(Order(dst), (std::vector<Key>{{kHigh, 1}, {kAaaa, 3}, {kAbcd, 1}, {kAbcd, 2}}));
    EXPECT_EQ(ItemText(dst, kAbcd, 1), "locked in dst");
    EXPECT_EQ(ItemText(dst, kAbcd, 2), "also source");
    uint32_t attrs = 0;
    EXPECT_EQ(GetCollectionItemInfo(dst, kAbcd, 2, nullptr, nullptr, &attrs), 0);
    EXPECT_EQ(attrs, 0x1u); // the defaults, not the source item's 0x41

    // Into null: a new collection; onto itself: unchanged contents.
    Collection made = CopyCollection(src, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Order(made), Order(src));
    // Source and destination are one here, so items are replaced by their own data, which must not
    // be lost on the way.
    EXPECT_EQ(CopyCollection(src, src), src);
    EXPECT_EQ(ItemText(src, kAbcd, 1), "from source");
    // A null source is no error; the destination comes back.
    EXPECT_EQ(CopyCollection(nullptr, made), made);

    DisposeCollection(src);
    DisposeCollection(dst);
    DisposeCollection(made);
}

TEST(Collections, PurgeRemovesMatchingItems)
{
    Collection c = NewCollection();
    for (int32_t id = 0; id < 6; id++) {
        Add(c, kAbcd, id, "item");
        // Ids 0 to 5 get attributes 0, 1, 2, 0, 1, 2.
        EXPECT_EQ(SetCollectionItemInfo(c, kAbcd, id, 0, uint32_t(id % 3)), 0);
    }
    // An item goes when its attributes, masked with the first value, equal the second. With mask
    // 0x3 and value 0x1 those are the two items whose attributes are 1.
    PurgeCollection(c, 0x3, 0x1); // ids 1 and 4
    EXPECT_EQ(Order(c), (std::vector<Key>{{kAbcd, 0}, {kAbcd, 2}, {kAbcd, 3}, {kAbcd, 5}}));
    // Any attributes masked with 0 give 0, so the comparison holds for every item.
    PurgeCollection(c, 0, 0); // everything matches
    EXPECT_EQ(CountCollectionItems(c), 0);
    Add(c, kAbcd, 1, "again");
    EXPECT_EQ(CountCollectionItems(c), 1);
    DisposeCollection(c);
}

// Takes the place of the error box, so the failures forced below do not stop the run with a
// message.
static void NoBox(const char *) {}

// Failed allocations give -108 and leave the collection as it was; a copy
// whose data cannot be allocated goes on with an item without data.
TEST(Collections, FailedAllocationsChangeNothing)
{
    WinterSysSetErrorBoxProc(NoBox);
    TeloSetMemErrorBox(FALSE);
    Collection c = NewCollection();
    Add(c, kAbcd, 1, "old");
    // Each raw allocation is tried twice before it fails.
    WinterSysFailAllocations(0, 2); // the data copy of a new item
    EXPECT_EQ(AddCollectionItem(c, kAbcd, 2, 3, "new"), -108);
    WinterSysFailAllocations(1, 2); // the copy succeeds, the item list cannot grow
    EXPECT_EQ(AddCollectionItem(c, kAbcd, 3, 3, "new"), -108);
    WinterSysFailAllocations(0, 2); // the new data of an existing item
    // The old data may only be given up once the new copy exists; otherwise "old" would be lost
    // when this allocation fails.
    EXPECT_EQ(AddCollectionItem(c, kAbcd, 1, 3, "new"), -108);
    WinterSysFailAllocations(0, 2);
    EXPECT_EQ(ReplaceIndexedCollectionItem(c, 1, 3, "new"), -108);
    // Ends the forced failures before the contents are checked and the next part allocates again.
    WinterSysFailAllocations(0, 0);
    EXPECT_EQ(Order(c), (std::vector<Key>{{kAbcd, 1}}));
    EXPECT_EQ(ItemText(c, kAbcd, 1), "old");

    Add(c, kAbcd, 2, "two");
    Collection dst = NewCollection();
    WinterSysFailAllocations(0, 2); // the first item's data copy
    EXPECT_EQ(CopyCollection(c, dst), dst);
    WinterSysFailAllocations(0, 0);
    // Both keys arrive although the first item's data could not be allocated. The two failures are
    // spent on that item, so the second keeps its text.
    EXPECT_EQ(Order(dst), (std::vector<Key>{{kAbcd, 1}, {kAbcd, 2}}));
    int32_t size = -1;
    EXPECT_EQ(GetCollectionItemInfo(dst, kAbcd, 1, nullptr, &size, nullptr), 0);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(ItemText(dst, kAbcd, 2), "two");
    DisposeCollection(dst);
    DisposeCollection(c);
}

// The parameter is the memory mode; the instantiation at the end runs the test once for each value
// from 0 to 3.
class CollectionsInMode : public ::testing::TestWithParam<uint32_t> {};

// Many items of varied sizes added, replaced and removed under every memory
// mode; the guard zones of the debug mode catch writes past any block.
TEST_P(CollectionsInMode, ManyItemsKeepOrderAndData)
{
    // Set before the collection is made, so its first blocks are already allocated under the mode
    // being tested.
    TeloMemMode = GetParam();
    Collection c = NewCollection();
    for (int32_t i = 0; i < 200; i++) {
        // Ids run from -50 to 50 in scattered order: 0 gives -50, 1 gives -13, 2 gives 24. They
        // repeat after 101 steps, when i has changed parity and so uses the other tag; all 200
        // pairs are therefore different.
        int32_t id = (i * 37) % 101 - 50;
        // Lengths run from 0 to 8, so every ninth item is empty.
        std::string text(size_t(i % 9), char('a' + i % 26));
        ASSERT_EQ(AddCollectionItem(c, i % 2 ? kAbcd : kHigh, id, int32_t(text.size()), text.data()), 0);
    }
    for (int32_t i = 1; i < CountCollectionItems(c); i++) {
        Key a{}, b{};
        GetIndexedCollectionItemInfo(c, i, &a.tag, &a.id, nullptr, nullptr);
        GetIndexedCollectionItemInfo(c, i + 1, &b.tag, &b.id, nullptr, nullptr);
        // Tags compare as signed numbers, which puts the high tag first. The strict comparison
        // also rules out a pair stored twice.
        ASSERT_TRUE(int32_t(a.tag) < int32_t(b.tag) || (a.tag == b.tag && a.id < b.id)) << i;
    }
    // Removes from the middle, first item 100 of 200, so items on both sides must stay in order as
    // the list shrinks to three.
    while (CountCollectionItems(c) > 3)
        ASSERT_EQ(RemoveIndexedCollectionItem(c, CountCollectionItems(c) / 2), 0);
    // Index 2 is the middle one of the three items left, so a write outside its data could touch a
    // neighbour.
    ASSERT_EQ(ReplaceIndexedCollectionItem(c, 2, 5, "fresh"), 0);
    char buf[8] = {};
    int32_t size = 0;
    ASSERT_EQ(GetIndexedCollectionItem(c, 2, &size, buf), 0);
    EXPECT_EQ(std::string(buf, size_t(size)), "fresh");
    Collection copy = CopyCollection(c, nullptr);
    EXPECT_EQ(Order(copy), Order(c));
    DisposeCollection(copy);
    DisposeCollection(c);
}

INSTANTIATE_TEST_SUITE_P(AllModes, CollectionsInMode, ::testing::Values(0u, 1u, 2u, 3u));

}  // namespace collections_test
