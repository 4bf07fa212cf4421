// The Collection Manager: keyed stores of tagged items, each a private copy
// of some data with a 32-bit attribute word, kept sorted by tag then id
// (both compared as signed 32-bit numbers). Shared by owner counting.
// Main thread only; no lock.
#pragma once

#include "TeloTypes.h"

extern "C" {

typedef struct CollectionRecord *Collection;
typedef FourCharCode CollectionTag;

// Attribute bit 31: the item cannot be replaced (removal ignores it).
static const uint32_t kCollectionLockMask = 0x80000000u;

enum {
    collectionItemLockedErr = -5750,
    collectionItemNotFoundErr = -5751,
    collectionIndexRangeErr = -5752
};

// Life cycle.
Collection NewCollection(void);
Collection CloneCollection(Collection c);
int32_t CountCollectionOwners(Collection c);
void DisposeCollection(Collection c);
void EmptyCollection(Collection c);
Collection CopyCollection(Collection source, Collection destination);
uint32_t GetCollectionDefaultAttributes(Collection c);
void SetCollectionDefaultAttributes(Collection c, uint32_t whichAttributes, uint32_t newAttributes);
void PurgeCollection(Collection c, uint32_t whichAttributes, uint32_t matchingAttributes);

// By tag and id. Sizes are in bytes; outputs given as null are skipped.
OSStatus AddCollectionItem(Collection c, CollectionTag tag, int32_t id, int32_t size, const void *data);
OSStatus GetCollectionItem(Collection c, CollectionTag tag, int32_t id, int32_t *size, void *data);
OSStatus RemoveCollectionItem(Collection c, CollectionTag tag, int32_t id);
OSStatus SetCollectionItemInfo(Collection c, CollectionTag tag, int32_t id, uint32_t whichAttributes,
                               uint32_t newAttributes);
// index is zero-based here, unlike the indexed calls.
OSStatus GetCollectionItemInfo(Collection c, CollectionTag tag, int32_t id, int32_t *index, int32_t *size,
                               uint32_t *attributes);

// By index, counting from 1.
int32_t CountCollectionItems(Collection c);
OSStatus GetIndexedCollectionItem(Collection c, int32_t index, int32_t *size, void *data);
OSStatus ReplaceIndexedCollectionItem(Collection c, int32_t index, int32_t size, const void *data);
OSStatus RemoveIndexedCollectionItem(Collection c, int32_t index);
OSStatus SetIndexedCollectionItemInfo(Collection c, int32_t index, uint32_t whichAttributes, uint32_t newAttributes);
OSStatus GetIndexedCollectionItemInfo(Collection c, int32_t index, CollectionTag *tag, int32_t *id, int32_t *size,
                                      uint32_t *attributes);

// By tag.
Boolean CollectionTagExists(Collection c, CollectionTag tag);
int32_t CountCollectionTags(Collection c);
int32_t CountTaggedCollectionItems(Collection c, CollectionTag tag);
OSStatus GetTaggedCollectionItemInfo(Collection c, CollectionTag tag, int32_t whichItem, int32_t *id, int32_t *index,
                                     int32_t *size, uint32_t *attributes);
// Not provided: each reports through TeloErreur; the first two answer -5752.
OSStatus GetIndexedCollectionTag(Collection c, int32_t tagIndex, CollectionTag *tag);
OSStatus GetTaggedCollectionItem(Collection c, CollectionTag tag, int32_t whichItem, int32_t *size, void *data);
void PurgeCollectionTag(Collection c, CollectionTag tag);

} // extern "C"
