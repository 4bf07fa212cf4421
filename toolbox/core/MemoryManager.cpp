// The rest of the classic Memory Manager over the master-pointer engine:
// cleared allocations, handle recovery and state, copies into handles and
// the fixed answers of the size queries (there is no heap zone, no purging
// and no compaction). Calls that allocate take the memory section; the
// chain walks take none, as blocks are only ever appended.
#include "Memory.h"

#include "CriticalSections.h"
#include "Diagnostics.h"
#include "BitmapFonts.h"
#include "MemoryPrivate.h"
#include "WinterSysMemory.h"

#include <cstring>

extern "C" {
// SysEnvirons copies whatever this writable record holds at the time of the call, so a change made
// here shows in later answers.
SysEnvRec theWorldPc = {0, 10, 0x0410, 0, 1, 1, 5, 0, 0};
}

namespace {

constexpr Size kFreeMemory = 16000000;
constexpr Size kLargestBlock = 0x40000000;
constexpr Size kApplLimit = 200000;

MasterPointer *FirstRecord(MasterPointerBlock *block) { return (MasterPointer *)(block + 1); }

// Rounds size up to a multiple of granule (a power of two), when it fits.
Size RoundUp(Size size, int64_t granule)
{
    // The sum is taken in 64 bits so that a size near INT32_MAX cannot overflow: 257 with granule
    // 256 gives 512 / 256 * 256 = 512. Zero, negative sizes and results past INT32_MAX come back
    // as the size passed in.
    int64_t rounded = ((int64_t)size + granule - 1) / granule * granule;
    return rounded <= INT32_MAX && size > 0 ? (Size)rounded : size;
}

} // namespace

extern "C" {

Ptr NewPtrClear(Size size)
{
    Ptr p = NewPtr(size);
    // A negative size must not reach memset, where the cast to size_t would make it huge.
    if (p && size > 0)
        memset(p, 0, (size_t)size);
    return p;
}

Handle NewHandleClear(Size size)
{
    StartMemoryCriticalSection();
    Handle h = NewMasterPointer(size);
    EndMemoryCriticalSection();
    if (h && *h && size > 0)
        memset(*h, 0, (size_t)size);
    return h;
}

// Matches only the exact data pointer of a master pointer in use; an address further inside a
// block, or the data of a heap cell from modes 1 and 3, gives null with MemError still noErr.
Handle RecoverHandle(Ptr p)
{
    MemSetError(noErr);
    if (!p)
        return nullptr;
    for (MasterPointerBlock *block = PremierBlockHandle; block; block = block->next) {
        MasterPointer *records = FirstRecord(block);
        for (uint32_t i = 0; i < block->count; i++) {
            // The flag is tested because a free record's data field holds a free-list link, not a
            // block.
            if ((records[i].flags & kMasterPointerInUse) && records[i].data == p)
                return (Handle)&records[i];
        }
    }
    return nullptr;
}

void HLock(Handle h)
{
    // Nothing is pinned: a later resize may still move the data. The guard check comes first, so
    // MemError ends as noErr.
    MemCheckHandleGuards(h);
    MemSetError(noErr);
}

void HUnlock(Handle h)
{
    MemCheckHandleGuards(h);
    MemSetError(noErr);
}

SignedByte HGetState(Handle h)
{
    HLock(h);
    return 0;
}

void HSetState(Handle h, SignedByte state)
{
    (void)state;
    MemCheckHandleGuards(h);
}

OSErr PtrToHand(const void *src, Handle *h, Size n)
{
    StartMemoryCriticalSection();
    Handle made = NewMasterPointer(n);
    // Read before the section ends, while other calls that take it are still held out.
    OSErr err = MemError();
    EndMemoryCriticalSection();
    if (h)
        *h = made;
    if (!made)
        return err != noErr ? err : (OSErr)memFullErr;  // a silent raw failure still fails
    if (err != noErr)
        return err;
    BlockMove(src, *made, n);
    return noErr;
}

OSErr PtrToXHand(const void *src, Handle h, Size n)
{
    if (n < 0) {
        TeloErreur("BlockMove negatif");
        return MemError();
    }
    StartMemoryCriticalSection();
    MemSetError(noErr);
    if (!h)
        MemSetError(nilHandleErr);
    else
        MemResizeHandleData(h, n);
    OSErr err = MemError();
    EndMemoryCriticalSection();
    if (err != noErr)
        return err;
    // *h is read again only here, since the resize may have moved the block; on failure the old
    // data was kept and this is not reached.
    if (n > 0)
        BlockMove(src, *h, n);
    return noErr;
}

OSErr PurgeSpace(Size *total, Size *contig)
{
    MemSetError(noErr);
    if (total)
        *total = kFreeMemory;
    if (contig)
        *contig = kLargestBlock;
    return noErr;
}

Size MaxMem(Size *grow)
{
    MemSetError(noErr);
    PurgeFontes();
    if (grow)
        *grow = kFreeMemory;
    return kLargestBlock;
}

Size FreeMem(void) { return kFreeMemory; }
Size StackSpace(void) { return kFreeMemory; }
Size TeloGetTotalLeft(void) { return kFreeMemory; }
Size MaxBlock(void) { return kLargestBlock; }
// Unlike MaxBlock, this asks the platform layer on each call.
Size LargestFreeBlock(void) { return SystemDependantLargestMemoryBlock(); }
Size GetApplLimit(void) { return kApplLimit; }
void *ApplicZone(void) { return nullptr; }

OSErr SysEnvirons(int16_t version, SysEnvRec *rec)
{
    (void)version;
    if (rec)
        *rec = theWorldPc;
    return noErr;
}

void TeloCalculeNbHandle(int32_t *blocks, int32_t *handles)
{
    int32_t nBlocks = 0, nHandles = 0;
    for (MasterPointerBlock *block = PremierBlockHandle; block; block = block->next) {
        nBlocks++;
        MasterPointer *records = FirstRecord(block);
        for (uint32_t i = 0; i < block->count; i++) {
            if (records[i].flags & kMasterPointerInUse)
                nHandles++;
        }
    }
    if (blocks)
        *blocks = nBlocks;
    if (handles)
        *handles = nHandles;
}

// The tests run from coarsest to finest. At level 3, kind 255 turns size 1 into 65536, while kind
// 30 falls to the second test and turns 10000 into 16384. Kind 15 is rounded at level 1 only, as
// the last test wants exactly that level.
Size TeloGetTailleHandleGranuleuse(uint8_t kind, int16_t level, Size size)
{
    if (level >= 3 && kind == 255)
        return RoundUp(size, 65536);
    if (level >= 2 && kind >= 21)
        return RoundUp(size, 8192);
    if (level == 1 && kind >= 11)
        return RoundUp(size, 256);
    return size;
}

// This call and the two below change neither the heap nor MemError.
void SetMaxHeapSize(Size size) { (void)size; }
void MoveHHi(Handle h) { (void)h; }
void MoreMasters(void) {}

} // extern "C"
