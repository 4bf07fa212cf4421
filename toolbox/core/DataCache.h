// Keyed data cache: byte strings keyed by byte strings, found through 65536
// hash chains chosen by a caller's 16-bit hash, evicted oldest first past a
// byte or entry limit unless the owner's release callback still needs an
// entry. No lock: each cache is used by one thread at a time, its owner's.
#pragma once

#include "TeloTypes.h"

#include <stdio.h>

extern "C" {

// Called with an entry's data before it is freed; false keeps the entry.
typedef Boolean (*TeloCacheReleaseProc)(Ptr data);

struct TeloCacheEntry {
    uint32_t hash; // as given; the low 16 bits choose the chain
    int32_t keyLength;
    Ptr key; // null when keyLength is 0
    int32_t dataLength;
    Ptr data;
    TeloCacheEntry *chainPrev;
    TeloCacheEntry *chainNext;
    TeloCacheEntry *older;
    TeloCacheEntry *newer;
};

enum { kTeloCacheChains = 65536 };

struct TeloCache {
    uint32_t totalBytes; // key and data bytes of all entries
    int32_t byteLimit;   // no limit when 0 or less
    int32_t count;
    int32_t entryLimit; // no limit below 1
    TeloCacheEntry *chainHead[kTeloCacheChains]; // the newest of each chain
    TeloCacheEntry *chainTail[kTeloCacheChains];
    TeloCacheEntry *oldest;
    TeloCacheEntry *newest;
    TeloCacheReleaseProc release; // null: every entry may be freed
};

enum : uint32_t { kTeloCacheFileMagic = 0xABCD0001u };

TeloCache *TeloNewCache(int32_t byteLimit, int32_t entryLimit, TeloCacheReleaseProc release);
void TeloDisposeCache(TeloCache *cache);
Ptr TeloGetCacheDataPtr(TeloCache *cache, uint32_t hash, int32_t keyLength, const void *key);
int32_t TeloGetCache(TeloCache *cache, uint32_t hash, int32_t keyLength, const void *key, int32_t bufferSize,
                     void *buffer);
int32_t TeloGetCacheOffset(TeloCache *cache, uint32_t hash, int32_t keyLength, const void *key,
                           int32_t bufferSize, void *buffer, int32_t offset);
// data may be null: the block is left for the caller to fill.
void TeloSetCache(TeloCache *cache, uint32_t hash, int32_t keyLength, const void *key, int32_t dataLength,
                  const void *data);
// Then pairs (int32_t length, const void *piece), ended by a pair whose
// piece is null; that last length stays reserved at the end of the data.
void TeloSetCacheMultiple(TeloCache *cache, uint32_t hash, int32_t keyLength, const void *key, ...);
// Evicts the least recently stored entries while a limit is passed. An
// entry the release callback keeps counts as just stored; the trim gives up
// once every entry in a row has been kept.
void TeloTrimCache(TeloCache *cache);
Boolean TeloWriteCache(FILE *stream, int32_t version, TeloCache *cache);
Boolean TeloReadCache(FILE *stream, int32_t version, TeloCache *cache);
// Whole-file forms for owners that keep a cache across runs: a bare name
// is a file of the preferences folder; the save goes through a temporary
// file beside it and a rename, so a crash leaves the previous file intact.
Boolean TeloSaveCacheFile(const char *path, int32_t version, TeloCache *cache);
Boolean TeloLoadCacheFile(const char *path, int32_t version, TeloCache *cache);

} // extern "C"
