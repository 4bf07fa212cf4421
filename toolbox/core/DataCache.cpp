// Keyed data cache. Every entry sits in exactly one hash chain (newest at
// the head) and in the age list (oldest to newest); a stored or found entry
// becomes the newest of both. Cache files are host-order 32-bit words and
// come from disk, so their lengths are checked against what the file holds.
#include "DataCache.h"

#include "Folders.h"
#include "Memory.h"
#include "Paths.h"
#include "WinterSysFiles.h"

#include <stdarg.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

const OSType kTagCache = TELO_FOURCC('A', 'c', 'H', '1');
const OSType kTagEntry = TELO_FOURCC('a', 'c', 'h', '1');
const OSType kTagKey = TELO_FOURCC('a', 'c', 'h', '2');
const OSType kTagData = TELO_FOURCC('a', 'c', 'h', '3');
const OSType kTagReadKey = TELO_FOURCC('A', 'c', 'h', '1');
const OSType kTagReadData = TELO_FOURCC('A', 'c', 'h', '2');

// Room added to the data scratch handle while reading, so that entries of
// similar sizes reuse it without growing it each time.
const int32_t kReadDataSlack = 1000;
// A callback that still refuses after this many offers at disposal keeps
// its data block: freeing it under the owner would leave a dangling pointer.
const int kDisposeOffers = 1000;

inline uint16_t ChainOf(uint32_t hash) { return (uint16_t)(hash & 0xFFFF); }

void UnlinkChain(TeloCache *c, TeloCacheEntry *e)
{
    uint16_t chain = ChainOf(e->hash);
    if (e->chainPrev)
        e->chainPrev->chainNext = e->chainNext;
    else
        c->chainHead[chain] = e->chainNext;
    if (e->chainNext)
        e->chainNext->chainPrev = e->chainPrev;
    else
        c->chainTail[chain] = e->chainPrev;
    e->chainPrev = e->chainNext = nullptr;
}

void LinkChainHead(TeloCache *c, TeloCacheEntry *e)
{
    uint16_t chain = ChainOf(e->hash);
    e->chainPrev = nullptr;
    e->chainNext = c->chainHead[chain];
    if (e->chainNext)
        e->chainNext->chainPrev = e;
    else
        c->chainTail[chain] = e;
    c->chainHead[chain] = e;
}

void UnlinkAge(TeloCache *c, TeloCacheEntry *e)
{
    if (e->older)
        e->older->newer = e->newer;
    else
        c->oldest = e->newer;
    if (e->newer)
        e->newer->older = e->older;
    else
        c->newest = e->older;
    e->older = e->newer = nullptr;
}

void LinkAgeNewest(TeloCache *c, TeloCacheEntry *e)
{
    e->newer = nullptr;
    e->older = c->newest;
    if (c->newest)
        c->newest->newer = e;
    else
        c->oldest = e;
    c->newest = e;
}

void FreeEntry(TeloCacheEntry *e, bool freeData)
{
    if (e->key)
        DisposePtrMem(e->key);
    if (freeData && e->data)
        DisposePtrMem(e->data);
    DisposePtrMem((Ptr)e);
}

void Evict(TeloCache *c, TeloCacheEntry *e, bool freeData = true)
{
    UnlinkChain(c, e);
    UnlinkAge(c, e);
    c->totalBytes -= (uint32_t)e->keyLength + (uint32_t)e->dataLength;
    c->count--;
    FreeEntry(e, freeData);
}

bool OverLimits(const TeloCache *c)
{
    return (c->byteLimit > 0 && c->totalBytes > (uint32_t)c->byteLimit) ||
           (c->entryLimit >= 1 && c->count > c->entryLimit);
}

TeloCacheEntry *Find(TeloCache *c, uint32_t hash, int32_t keyLength, const void *key)
{
    if (!c || keyLength < 0 || (keyLength > 0 && !key))
        return nullptr;
    for (TeloCacheEntry *e = c->chainHead[ChainOf(hash)]; e; e = e->chainNext) {
        if (e->keyLength != keyLength || (keyLength && memcmp(e->key, key, (size_t)keyLength) != 0))
            continue;
        UnlinkChain(c, e);
        LinkChainHead(c, e);
        UnlinkAge(c, e);
        LinkAgeNewest(c, e);
        return e;
    }
    return nullptr;
}

// Makes the entry and its blocks; the data block is left uninitialised.
TeloCacheEntry *Store(TeloCache *c, uint32_t hash, int32_t keyLength, const void *key, int32_t dataLength)
{
    if (!c || keyLength < 0 || dataLength < 0 || (keyLength > 0 && !key))
        return nullptr;
    TeloTrimCache(c);
    TeloCacheEntry *e = (TeloCacheEntry *)NewPtrMemClear(sizeof(TeloCacheEntry), kTagEntry);
    if (!e)
        return nullptr;
    e->hash = hash;
    e->keyLength = keyLength;
    e->dataLength = dataLength;
    if (keyLength > 0) {
        e->key = NewPtrMem(keyLength, kTagKey);
        if (!e->key) {
            FreeEntry(e, true);
            return nullptr;
        }
        memcpy(e->key, key, (size_t)keyLength);
    }
    // An empty data block is a null pointer, as a zero-size Ptr is.
    if (dataLength > 0) {
        e->data = NewPtrMem(dataLength, kTagData);
        if (!e->data) {
            FreeEntry(e, true);
            return nullptr;
        }
    }
    LinkChainHead(c, e);
    LinkAgeNewest(c, e);
    c->totalBytes += (uint32_t)keyLength + (uint32_t)dataLength;
    c->count++;
    return e;
}

bool WriteWord(FILE *f, uint32_t v) { return fwrite(&v, 4, 1, f) == 1; }

bool ReadWord(FILE *f, uint32_t *v) { return fread(v, 4, 1, f) == 1; }

// Bytes between the stream's position and the end of its file, or -1 when
// the stream is not a regular file.
int64_t BytesLeft(FILE *f)
{
    struct stat st;
    long at = ftell(f);
    if (at < 0 || fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return st.st_size >= at ? (int64_t)st.st_size - at : 0;
}

// Reads one stored length: non-negative, and within the bytes the file
// still holds when that is known.
bool ReadLength(FILE *f, int64_t *left, int32_t *length)
{
    uint32_t v;
    if (!ReadWord(f, &v))
        return false;
    *length = (int32_t)v;
    if (*left >= 0)
        *left -= 4;
    return *length >= 0 && (*left < 0 || *length <= *left);
}

bool ReadInto(FILE *f, int64_t *left, Handle h, int32_t length)
{
    if (length && fread(*h, 1, (size_t)length, f) != (size_t)length)
        return false;
    if (*left >= 0)
        *left -= length;
    return true;
}

bool GrowTo(Handle h, Size size)
{
    if (GetTailleHandle(h) >= size)
        return true;
    RetailleHandle(h, size);
    return GetTailleHandle(h) >= size;
}

// A bare file name stands for that file in the preferences folder, where
// owners keep their caches between runs; a path with a folder is kept.
std::string CacheFilePath(const char *path)
{
    if (strchr(path, '/'))
        return path;
    int16_t volume = 0;
    int32_t folder = 0;
    char buffer[1100];
    if (FindFolder(0, TELO_FOURCC('p', 'r', 'e', 'f'), 1, &volume, &folder) == noErr && TeloGetNomChemin(folder, buffer))
        return std::string(buffer) + path;
    return path;
}

} // namespace

extern "C" {

TeloCache *TeloNewCache(int32_t byteLimit, int32_t entryLimit, TeloCacheReleaseProc release)
{
    TeloCache *c = (TeloCache *)NewPtrMemClear(sizeof(TeloCache), kTagCache);
    if (!c)
        return nullptr;
    c->byteLimit = byteLimit;
    c->entryLimit = entryLimit;
    c->release = release;
    return c;
}

void TeloDisposeCache(TeloCache *c)
{
    if (!c)
        return;
    while (TeloCacheEntry *e = c->oldest) {
        bool allowed = !c->release;
        for (int offer = 0; !allowed && offer < kDisposeOffers; offer++)
            allowed = c->release(e->data);
        Evict(c, e, allowed);
    }
    DisposePtrMem((Ptr)c);
}

void TeloTrimCache(TeloCache *c)
{
    if (!c)
        return;
    // Refusals in a row: once every entry has been offered and kept, the
    // cache stays over its limits until its owner lets go of something.
    int32_t refused = 0;
    while (OverLimits(c) && c->oldest && refused < c->count) {
        TeloCacheEntry *e = c->oldest;
        if (c->release && !c->release(e->data)) {
            UnlinkAge(c, e);
            LinkAgeNewest(c, e);
            UnlinkChain(c, e);
            LinkChainHead(c, e);
            refused++;
            continue;
        }
        Evict(c, e);
        refused = 0;
        if (c->count < 1)
            break;
    }
}

Ptr TeloGetCacheDataPtr(TeloCache *c, uint32_t hash, int32_t keyLength, const void *key)
{
    TeloCacheEntry *e = Find(c, hash, keyLength, key);
    return e ? e->data : nullptr;
}

int32_t TeloGetCache(TeloCache *c, uint32_t hash, int32_t keyLength, const void *key, int32_t bufferSize,
                     void *buffer)
{
    TeloCacheEntry *e = Find(c, hash, keyLength, key);
    if (!e)
        return 0;
    int32_t n = bufferSize < e->dataLength ? bufferSize : e->dataLength;
    if (n > 0 && buffer)
        memcpy(buffer, e->data, (size_t)n);
    return e->dataLength;
}

int32_t TeloGetCacheOffset(TeloCache *c, uint32_t hash, int32_t keyLength, const void *key, int32_t bufferSize,
                           void *buffer, int32_t offset)
{
    if (offset < 0)
        return 0;
    TeloCacheEntry *e = Find(c, hash, keyLength, key);
    if (!e || e->dataLength < offset)
        return 0;
    int32_t left = e->dataLength - offset;
    if (bufferSize > 0 && left > 0 && buffer)
        memcpy(buffer, e->data + offset, (size_t)(bufferSize < left ? bufferSize : left));
    return left;
}

void TeloSetCache(TeloCache *c, uint32_t hash, int32_t keyLength, const void *key, int32_t dataLength,
                  const void *data)
{
    TeloCacheEntry *e = Store(c, hash, keyLength, key, dataLength);
    if (e && data && dataLength)
        memcpy(e->data, data, (size_t)dataLength);
}

void TeloSetCacheMultiple(TeloCache *c, uint32_t hash, int32_t keyLength, const void *key, ...)
{
    va_list ap;
    va_start(ap, key);
    int64_t total = 0;
    while (true) {
        int32_t length = va_arg(ap, int32_t);
        const void *piece = va_arg(ap, const void *);
        if (length > 0)
            total += length;
        if (!piece)
            break;
    }
    va_end(ap);
    if (total > INT32_MAX)
        return;
    TeloCacheEntry *e = Store(c, hash, keyLength, key, (int32_t)total);
    if (!e)
        return;
    va_start(ap, key);
    int32_t at = 0;
    while (true) {
        int32_t length = va_arg(ap, int32_t);
        const void *piece = va_arg(ap, const void *);
        if (!piece)
            break;
        if (length > 0) {
            memcpy(e->data + at, piece, (size_t)length);
            at += length;
        }
    }
    va_end(ap);
}

Boolean TeloWriteCache(FILE *f, int32_t version, TeloCache *c)
{
    if (!f || !c)
        return false;
    bool ok = WriteWord(f, kTeloCacheFileMagic) && WriteWord(f, (uint32_t)version) && WriteWord(f, c->totalBytes) &&
              WriteWord(f, (uint32_t)c->byteLimit) && WriteWord(f, (uint32_t)c->count) &&
              WriteWord(f, (uint32_t)c->entryLimit);
    int32_t written = 0;
    for (TeloCacheEntry *e = c->oldest; ok && e; e = e->newer) {
        ok = WriteWord(f, e->hash) && WriteWord(f, (uint32_t)e->keyLength) &&
             (e->keyLength == 0 || fwrite(e->key, 1, (size_t)e->keyLength, f) == (size_t)e->keyLength) &&
             WriteWord(f, (uint32_t)e->dataLength) &&
             (e->dataLength == 0 || fwrite(e->data, 1, (size_t)e->dataLength, f) == (size_t)e->dataLength);
        if (ok)
            written++;
    }
    return ok && written == c->count;
}

// Entries are added to those the cache holds, in the file's age order. A
// file that ends early or holds impossible lengths stops the load: what was
// read completely stays, and the call answers false.
Boolean TeloReadCache(FILE *f, int32_t version, TeloCache *c)
{
    if (!f || !c)
        return false;
    uint32_t magic, storedVersion;
    if (!ReadWord(f, &magic) || magic != kTeloCacheFileMagic)
        return false;
    if (!ReadWord(f, &storedVersion) || storedVersion != (uint32_t)version)
        return false;
    uint32_t total, byteLimit, count, entryLimit;
    if (!ReadWord(f, &total) || !ReadWord(f, &byteLimit) || !ReadWord(f, &count) || !ReadWord(f, &entryLimit))
        return false;
    int64_t left = BytesLeft(f);
    // Each entry takes at least its three length and hash words.
    if ((int32_t)count < 0 || (left >= 0 && (int64_t)count * 12 > left))
        return false;
    c->byteLimit = (int32_t)byteLimit;
    c->entryLimit = (int32_t)entryLimit;

    Handle keys = NewHandleMem(0, kTagReadKey);
    Handle data = NewHandleMem(0, kTagReadData);
    bool ok = keys && data;
    for (uint32_t i = 0; ok && i < count; i++) {
        uint32_t hash;
        int32_t keyLength, dataLength;
        ok = ReadWord(f, &hash);
        if (ok && left >= 0)
            left -= 4;
        ok = ok && ReadLength(f, &left, &keyLength) && GrowTo(keys, keyLength) && ReadInto(f, &left, keys, keyLength);
        ok = ok && ReadLength(f, &left, &dataLength) && dataLength <= INT32_MAX - kReadDataSlack &&
             GrowTo(data, dataLength + kReadDataSlack) &&
             ReadInto(f, &left, data, dataLength);
        if (ok)
            TeloSetCache(c, hash, keyLength, *keys, dataLength, *data);
    }
    if (keys)
        DisposeHandleMem(keys);
    if (data)
        DisposeHandleMem(data);
    return ok;
}

Boolean TeloSaveCacheFile(const char *path, int32_t version, TeloCache *c)
{
    if (!path || !*path || !c)
        return false;
    std::string target = CacheFilePath(path);
    char temp[4096];
    FILE *f = WinterSysBeginReplaceFile(target.c_str(), temp, sizeof temp);
    if (!f)
        return false;
    bool ok = TeloWriteCache(f, version, c);
    return WinterSysEndReplaceFile(f, temp, target.c_str(), ok);
}

Boolean TeloLoadCacheFile(const char *path, int32_t version, TeloCache *c)
{
    if (!path || !*path || !c)
        return false;
    FILE *f = Telofopen(CacheFilePath(path).c_str(), "rb");
    if (!f)
        return false;
    Boolean ok = TeloReadCache(f, version, c);
    fclose(f);
    return ok;
}

} // extern "C"
