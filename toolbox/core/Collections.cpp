// Collection Manager. A collection is a cleared Ptr block ('AcO1') holding an
// owner count, a handle ('Acl1') of item records sorted by (tag, id) and the
// default attributes; each item owns a Ptr copy of its data ('aco2', or
// 'aco1' when written by ReplaceIndexedCollectionItem). Pointers into the
// item handle are re-read after every resize. Main thread only.
#include "Collections.h"

#include "Diagnostics.h"
#include "Memory.h"

#include <string.h>

#pragma pack(push, 1)
struct CollectionRecord {
    uint32_t owners;
    Handle items; // null while the collection holds no item
    uint32_t defaultAttributes;
};

struct CollectionItem {
    int32_t tag;
    int32_t id;
    uint32_t size;
    Ptr data; // null when size is 0
    uint32_t attributes;
};
#pragma pack(pop)

static const OSType kTagCollection = TELO_FOURCC('A', 'c', 'O', '1');
static const OSType kTagItemList = TELO_FOURCC('A', 'c', 'l', '1');
static const OSType kTagItemData = TELO_FOURCC('a', 'c', 'o', '2');
static const OSType kTagReplacedData = TELO_FOURCC('a', 'c', 'o', '1');
static const char kUnimplemented[] = "UNIMPLEMENTED !";

static void FreeData(Ptr p)
{
    if (p)
        DisposePtrMem(p);
}

static int32_t ItemCount(Collection c)
{
    if (!c || !c->items)
        return 0;
    return GetTailleHandle(c->items) / (int32_t)sizeof(CollectionItem);
}

static CollectionItem *Items(Collection c)
{
    return (CollectionItem *)*c->items;
}

// Position of (tag, id) or, when absent, where it would be inserted: the
// first item whose (tag, id) is not smaller.
static int32_t FindItem(Collection c, CollectionTag tag, int32_t id, bool *found)
{
    int32_t lo = 0, hi = ItemCount(c);
    int32_t t = (int32_t)tag;
    *found = false;
    while (lo < hi) {
        int32_t mid = lo + (hi - lo) / 2;
        const CollectionItem *it = &Items(c)[mid];
        if (it->tag < t || (it->tag == t && it->id < id)) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    if (lo < ItemCount(c)) {
        const CollectionItem *it = &Items(c)[lo];
        *found = it->tag == t && it->id == id;
    }
    return lo;
}

// Makes the private copy of an item's data. Nothing to copy gives a null
// block and size 0; false when the copy cannot be allocated.
static bool CopyItemData(const void *data, int32_t size, OSType tag, Ptr *copy, uint32_t *copySize)
{
    *copy = nullptr;
    *copySize = 0;
    if (size <= 0 || !data)
        return true;
    Ptr p = NewPtrMem(size, tag);
    if (!p)
        return false;
    memcpy(p, data, (size_t)size);
    *copy = p;
    *copySize = (uint32_t)size;
    return true;
}

// Opens an empty record at pos; false (and nothing changed) when the item
// handle cannot grow.
static bool InsertRecord(Collection c, int32_t pos)
{
    int32_t n = ItemCount(c);
    int32_t want = (n + 1) * (int32_t)sizeof(CollectionItem);
    if (!c->items) {
        c->items = NewHandleMem(want, kTagItemList);
        if (!c->items)
            return false;
    } else {
        RetailleHandle(c->items, want);
    }
    if (!*c->items || GetTailleHandle(c->items) != want) {
        if (n == 0 && c->items) {
            DisposeHandleMem(c->items);
            c->items = nullptr;
        }
        return false;
    }
    CollectionItem *items = Items(c);
    memmove(&items[pos + 1], &items[pos], (size_t)(n - pos) * sizeof(CollectionItem));
    memset(&items[pos], 0, sizeof(CollectionItem));
    return true;
}

// Frees the item's data and closes its record; the last item takes the
// handle with it.
static void RemoveRecord(Collection c, int32_t pos)
{
    int32_t n = ItemCount(c);
    CollectionItem *items = Items(c);
    FreeData(items[pos].data);
    if (n == 1) {
        DisposeHandleMem(c->items);
        c->items = nullptr;
        return;
    }
    memmove(&items[pos], &items[pos + 1], (size_t)(n - pos - 1) * sizeof(CollectionItem));
    RetailleHandle(c->items, (n - 1) * (int32_t)sizeof(CollectionItem));
}

// Copies an item's data out: at most *size bytes when size is given and
// positive, the whole item when it is missing or 0; then *size = item size.
static void CopyItemOut(const CollectionItem *it, int32_t *size, void *data)
{
    if (data && it->data) {
        uint32_t n = it->size;
        if (size && *size != 0)
            n = *size < 0 ? 0 : ((uint32_t)*size < n ? (uint32_t)*size : n);
        memcpy(data, it->data, n);
    }
    if (size)
        *size = (int32_t)it->size;
}

// Fills the optional outputs of the info calls.
static void ItemInfo(const CollectionItem *it, int32_t *id, int32_t *size, uint32_t *attributes)
{
    if (id)
        *id = it->id;
    if (size)
        *size = (int32_t)it->size;
    if (attributes)
        *attributes = it->attributes;
}

// Index from 1 to a record position, or -1 when out of range.
static int32_t IndexToPos(Collection c, int32_t index)
{
    return index >= 1 && index <= ItemCount(c) ? index - 1 : -1;
}

// Places a copy of the data under (tag, id) with the default attributes,
// allocating before changing anything. A locked item gives -5750 unless
// skipLocked, when it is passed over with no error. With keepGoing, a data
// copy that cannot be allocated leaves the item without data.
static OSStatus PutItem(Collection c, CollectionTag tag, int32_t id, int32_t size, const void *data, bool skipLocked,
                        bool keepGoing)
{
    bool found;
    int32_t pos = FindItem(c, tag, id, &found);
    if (found && (Items(c)[pos].attributes & kCollectionLockMask))
        return skipLocked ? (OSStatus)noErr : (OSStatus)collectionItemLockedErr;
    Ptr copy;
    uint32_t copySize;
    if (!CopyItemData(data, size, kTagItemData, &copy, &copySize) && !keepGoing)
        return memFullErr;
    if (!found && !InsertRecord(c, pos)) {
        FreeData(copy);
        return memFullErr;
    }
    CollectionItem *it = &Items(c)[pos];
    if (found)
        FreeData(it->data);
    it->tag = (int32_t)tag;
    it->id = id;
    it->size = copySize;
    it->data = copy;
    it->attributes = c->defaultAttributes;
    return noErr;
}

extern "C" {

Collection NewCollection(void)
{
    Collection c = (Collection)NewPtrMemClear((Size)sizeof(CollectionRecord), kTagCollection);
    if (c)
        c->owners = 1;
    return c;
}

Collection CloneCollection(Collection c)
{
    if (!c)
        return NewCollection();
    c->owners++;
    return c;
}

int32_t CountCollectionOwners(Collection c)
{
    return c ? (int32_t)c->owners : 0;
}

void EmptyCollection(Collection c)
{
    if (!c || !c->items)
        return;
    int32_t n = ItemCount(c);
    for (int32_t i = 0; i < n; i++)
        FreeData(Items(c)[i].data);
    DisposeHandleMem(c->items);
    c->items = nullptr;
}

void DisposeCollection(Collection c)
{
    if (!c)
        return;
    if (c->owners > 1) {
        c->owners--;
        return;
    }
    EmptyCollection(c);
    DisposePtrMem((Ptr)c);
}

Collection CopyCollection(Collection source, Collection destination)
{
    if (!destination) {
        destination = NewCollection();
        if (!destination)
            return nullptr;
    }
    if (!source || ItemCount(source) == 0)
        return destination;
    destination->defaultAttributes = source->defaultAttributes;
    // Read each source item afresh: when source and destination are one
    // collection, PutItem may move its records.
    for (int32_t i = 0; i < ItemCount(source); i++) {
        CollectionItem it = Items(source)[i];
        PutItem(destination, (CollectionTag)it.tag, it.id, (int32_t)it.size, it.data, true, true);
    }
    return destination;
}

uint32_t GetCollectionDefaultAttributes(Collection c)
{
    return c ? c->defaultAttributes : 0;
}

void SetCollectionDefaultAttributes(Collection c, uint32_t whichAttributes, uint32_t newAttributes)
{
    if (c)
        c->defaultAttributes = (c->defaultAttributes & ~whichAttributes) | newAttributes;
}

void PurgeCollection(Collection c, uint32_t whichAttributes, uint32_t matchingAttributes)
{
    if (!c)
        return;
    for (int32_t i = ItemCount(c) - 1; i >= 0; i--)
        if ((Items(c)[i].attributes & whichAttributes) == matchingAttributes)
            RemoveRecord(c, i);
}

OSStatus AddCollectionItem(Collection c, CollectionTag tag, int32_t id, int32_t size, const void *data)
{
    if (!c)
        return paramErr;
    return PutItem(c, tag, id, size, data, false, false);
}

OSStatus GetCollectionItem(Collection c, CollectionTag tag, int32_t id, int32_t *size, void *data)
{
    bool found;
    int32_t pos = c ? FindItem(c, tag, id, &found) : 0;
    if (!c || !found)
        return collectionItemNotFoundErr;
    CopyItemOut(&Items(c)[pos], size, data);
    return noErr;
}

OSStatus RemoveCollectionItem(Collection c, CollectionTag tag, int32_t id)
{
    bool found;
    int32_t pos = c ? FindItem(c, tag, id, &found) : 0;
    if (!c || !found)
        return collectionItemNotFoundErr;
    RemoveRecord(c, pos);
    return noErr;
}

OSStatus SetCollectionItemInfo(Collection c, CollectionTag tag, int32_t id, uint32_t whichAttributes,
                               uint32_t newAttributes)
{
    bool found;
    int32_t pos = c ? FindItem(c, tag, id, &found) : 0;
    if (!c || !found)
        return collectionItemNotFoundErr;
    // Keeps the bits of whichAttributes (the default-attribute call clears
    // them instead).
    CollectionItem *it = &Items(c)[pos];
    it->attributes = (it->attributes & whichAttributes) | newAttributes;
    return noErr;
}

OSStatus GetCollectionItemInfo(Collection c, CollectionTag tag, int32_t id, int32_t *index, int32_t *size,
                               uint32_t *attributes)
{
    bool found;
    int32_t pos = c ? FindItem(c, tag, id, &found) : 0;
    if (!c || !found)
        return collectionItemNotFoundErr;
    if (index)
        *index = pos;
    ItemInfo(&Items(c)[pos], nullptr, size, attributes);
    return noErr;
}

int32_t CountCollectionItems(Collection c)
{
    return ItemCount(c);
}

OSStatus GetIndexedCollectionItem(Collection c, int32_t index, int32_t *size, void *data)
{
    int32_t pos = IndexToPos(c, index);
    if (pos < 0)
        return collectionIndexRangeErr;
    CopyItemOut(&Items(c)[pos], size, data);
    return noErr;
}

OSStatus ReplaceIndexedCollectionItem(Collection c, int32_t index, int32_t size, const void *data)
{
    int32_t pos = IndexToPos(c, index);
    if (pos < 0)
        return collectionIndexRangeErr;
    if (Items(c)[pos].attributes & kCollectionLockMask)
        return collectionItemLockedErr;
    Ptr copy;
    uint32_t copySize;
    if (!CopyItemData(data, size, kTagReplacedData, &copy, &copySize))
        return memFullErr;
    CollectionItem *it = &Items(c)[pos];
    FreeData(it->data);
    it->data = copy;
    it->size = copySize;
    return noErr;
}

OSStatus RemoveIndexedCollectionItem(Collection c, int32_t index)
{
    int32_t pos = IndexToPos(c, index);
    if (pos < 0)
        return collectionIndexRangeErr;
    RemoveRecord(c, pos);
    return noErr;
}

OSStatus SetIndexedCollectionItemInfo(Collection c, int32_t index, uint32_t whichAttributes, uint32_t newAttributes)
{
    int32_t pos = IndexToPos(c, index);
    if (pos < 0)
        return collectionIndexRangeErr;
    CollectionItem *it = &Items(c)[pos];
    it->attributes = (it->attributes & whichAttributes) | newAttributes;
    return noErr;
}

OSStatus GetIndexedCollectionItemInfo(Collection c, int32_t index, CollectionTag *tag, int32_t *id, int32_t *size,
                                      uint32_t *attributes)
{
    int32_t pos = IndexToPos(c, index);
    if (pos < 0)
        return collectionIndexRangeErr;
    const CollectionItem *it = &Items(c)[pos];
    if (tag)
        *tag = (CollectionTag)it->tag;
    ItemInfo(it, id, size, attributes);
    return noErr;
}

Boolean CollectionTagExists(Collection c, CollectionTag tag)
{
    // The first item of a tag is where the smallest id of that tag would go.
    bool found;
    int32_t pos = c ? FindItem(c, tag, INT32_MIN, &found) : 0;
    return c && pos < ItemCount(c) && Items(c)[pos].tag == (int32_t)tag;
}

int32_t CountCollectionTags(Collection c)
{
    int32_t n = ItemCount(c);
    if (n == 0)
        return 0;
    int32_t tags = 1;
    for (int32_t i = 1; i < n; i++)
        if (Items(c)[i].tag != Items(c)[i - 1].tag)
            tags++;
    return tags;
}

int32_t CountTaggedCollectionItems(Collection c, CollectionTag tag)
{
    if (!c)
        return 0;
    bool found;
    int32_t n = ItemCount(c);
    int32_t count = 0;
    // Ids are sorted within a tag: the ids of 0 or more come last.
    for (int32_t i = FindItem(c, tag, 0, &found); i < n && Items(c)[i].tag == (int32_t)tag; i++)
        count++;
    return count;
}

OSStatus GetTaggedCollectionItemInfo(Collection c, CollectionTag tag, int32_t whichItem, int32_t *id, int32_t *index,
                                     int32_t *size, uint32_t *attributes)
{
    if (!c || whichItem < 1 || whichItem > CountTaggedCollectionItems(c, tag))
        return collectionIndexRangeErr;
    bool found;
    int32_t pos = FindItem(c, tag, 0, &found) + whichItem - 1;
    if (index)
        *index = pos;
    ItemInfo(&Items(c)[pos], id, size, attributes);
    return noErr;
}

OSStatus GetIndexedCollectionTag(Collection c, int32_t tagIndex, CollectionTag *tag)
{
    (void)c;
    (void)tagIndex;
    (void)tag;
    TeloErreur("%s", kUnimplemented);
    return collectionIndexRangeErr;
}

OSStatus GetTaggedCollectionItem(Collection c, CollectionTag tag, int32_t whichItem, int32_t *size, void *data)
{
    (void)c;
    (void)tag;
    (void)whichItem;
    (void)size;
    (void)data;
    TeloErreur("%s", kUnimplemented);
    return collectionIndexRangeErr;
}

void PurgeCollectionTag(Collection c, CollectionTag tag)
{
    (void)c;
    (void)tag;
    TeloErreur("%s", kUnimplemented);
}

} // extern "C"
