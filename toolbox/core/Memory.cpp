// The allocator: raw blocks, the master-pointer engine, the core Memory
// Manager calls and the tagged layer in its four modes. The master-pointer
// chain, its free lists and raw allocations are guarded by the memory
// section (1); the tagged layer's reads and the C-heap forms of modes 1 and 3
// take no lock. A failed resize never loses a block: the old data and size
// stay and MemError reads -108.
#include "Memory.h"
#include "MemoryBatch.h"

#include "CriticalSections.h"
#include "Diagnostics.h"
#include "MemoryPrivate.h"
#include "WinterSysMemory.h"

#include <atomic>
#include <cstring>

extern "C" {
// Gives out pointers and handles whose layout depends on one mode number: plain blocks in mode 0,
// C-heap blocks in mode 1, a size and tag header before the data in mode 2, header plus guard
// zones in mode 3. The calls read the mode afresh, so it has to stay the same from a block's
// allocation to its release. Handles of modes 0 and 2 are records in the master-pointer chain, and
// membership of that chain tells them from C-heap cells. Resizes and appends meet in a few shared
// functions that leave their outcome in one error code.
uint32_t TeloMemMode = 0;
// Head of the chain. New blocks are hung on the tail and none is unlinked here, so the address of
// a record stays recognisable after its handle is disposed of.
MasterPointerBlock *PremierBlockHandle = nullptr;
// Number of records, not bytes, in the first block; the next variable gives it for later blocks.
// Both are read at the moment a block is made.
int32_t TeloTaillePremierBlockHandle = 65000;
int32_t TeloTailleBlockHandle = 20000;
}

namespace {

constexpr uint8_t kGuardByte = 0xDC;
constexpr Size kMaxSize = INT32_MAX;
constexpr const char *kOutOfMemoryText = "NewPtr: plus de place memoire";
constexpr const char *kNegativeMoveText = "BlockMove negatif";

const OSType kTagData = TELO_FOURCC('d', 'a', 't', 'a');
const OSType kTagZelPtr = TELO_FOURCC('a', 'p', 'd', '1');
const OSType kTagZelPtrClear = TELO_FOURCC('A', 'p', 'D', '1');
// Mark in a master pointer's reserved field: a mode-2 handle of the tagged
// layer, whose block holds the header in front of the data.
const uint16_t kTaggedMaster = 1;

// One code shared by all threads. It is atomic because calls that hold no memory section read and
// write it as well.
std::atomic<int16_t> gMemError{0};
std::atomic<Boolean> gMemErrorBox{1};

// Mode 1 handle: a C-heap record holding the data pointer and its size.
struct HeapHandle {
    // Has to stay the first field: a Handle points at this record, and *h reads the data pointer
    // through it.
    Ptr data;
    uint32_t size;
};

// Mode 3 handle: a C-heap cell holding only the data pointer of a guarded
// block.
struct GuardedCell {
    Ptr data;
};

// ---------------------------------------------------------------- guards

// Pre- and post-guard lengths of a mode-3 block of `size` data bytes. Below
// 1600 bytes both grow with the 100-byte bracket; from 1600 on the raw
// length only changes every 4096 bytes, so resizes inside a bracket stay in
// place.
void GuardSizes(Size size, int64_t *pre, int64_t *post)
{
    // For 250 bytes q is 3, so 768 bytes go in front and 1286 behind; with the data that makes
    // 2304, the same for every size from 200 to 299. For 5000 bytes the zones are 4096 and 7288.
    int64_t q = ((int64_t)size + 100) / 100;
    if (256 * q <= 4096) {
        *pre = 256 * q;
        *post = 512 * q - size;
    } else {
        *pre = 4096;
        *post = 8192 - (int64_t)size % 4096;
    }
}

// Two sizes with the same raw length fit the same block with the same leading zone, which is what
// ResizeGuardedCell tests before it resizes in place.
int64_t GuardedRawLength(Size size)
{
    int64_t pre, post;
    GuardSizes(size, &pre, &post);
    return pre + (int64_t)sizeof(MemBlockHeader) + size + post;
}

MemBlockHeader *HeaderOf(Ptr p) { return (MemBlockHeader *)(p - sizeof(MemBlockHeader)); }

// Works back from the data pointer to the address the platform gave out. The leading zone is
// computed from the size in the header, so that field must never be changed to a size of another
// raw length.
char *GuardedRawStart(Ptr p)
{
    int64_t pre, post;
    GuardSizes((Size)HeaderOf(p)->size, &pre, &post);
    return p - sizeof(MemBlockHeader) - pre;
}

Ptr GuardedNew(Size size, OSType tag)
{
    if (size < 0)
        return nullptr;
    int64_t pre, post;
    GuardSizes(size, &pre, &post);
    int64_t length = pre + (int64_t)sizeof(MemBlockHeader) + size + post;
    // The sum is made in 64 bits, so a size near INT32_MAX is refused here instead of wrapping
    // when it is narrowed for the platform call.
    if (length > kMaxSize)
        return nullptr;
    char *raw = (char *)SystemDependantAlloc((int32_t)length);
    if (!raw)
        return nullptr;
    memset(raw, kGuardByte, pre);
    MemBlockHeader *header = (MemBlockHeader *)(raw + pre);
    header->size = (uint32_t)size;
    header->tag = tag;
    Ptr data = raw + pre + sizeof(MemBlockHeader);
    // The trailing zone starts at the very next byte after the data, without rounding, so an
    // overrun by a single byte already lands in it.
    memset(data + size, kGuardByte, post);
    return data;
}

// Releases a guarded block without checking it again.
void GuardedFree(Ptr p)
{
    if (p)
        SystemDependantFree(GuardedRawStart(p));
}

// ---------------------------------------------------------------- raw blocks

void RawAllocationFailed()
{
    if (gMemErrorBox.load()) {
        TeloErreur("%s", kOutOfMemoryText);
        gMemError = memFullErr;
    }
}

MasterPointer *AsMaster(Handle h) { return (MasterPointer *)h; }

MasterPointer *FirstRecord(MasterPointerBlock *block) { return (MasterPointer *)(block + 1); }

// The block whose in-range records include h, or null.
MasterPointerBlock *BlockHolding(Handle h)
{
    // Only addresses are compared and nothing is read through h, so a C-heap cell can be asked
    // about too. The remainder test rejects an address that falls inside a record.
    const char *addr = (const char *)h;
    for (MasterPointerBlock *block = PremierBlockHandle; block; block = block->next) {
        const char *first = (const char *)FirstRecord(block);
        const char *last = (const char *)(FirstRecord(block) + block->count - 1);
        if (addr >= first && addr <= last && (addr - first) % sizeof(MasterPointer) == 0)
            return block;
    }
    return nullptr;
}

MasterPointerBlock *NewMasterPointerBlock(int32_t count)
{
    if (count <= 0)
        return nullptr;
    // One record more than count is allocated and zeroed; it is never linked into the free list,
    // and the range in BlockHolding ends before it.
    int64_t bytes = (int64_t)sizeof(MasterPointerBlock) + ((int64_t)count + 1) * (int64_t)sizeof(MasterPointer);
    if (bytes > kMaxSize)
        return nullptr;
    MasterPointerBlock *block = (MasterPointerBlock *)InternalNewPtr((Size)bytes);
    if (!block)
        return nullptr;
    memset((void *)block, 0, (size_t)bytes);
    block->count = (uint32_t)count;
    MasterPointer *records = FirstRecord(block);
    for (int32_t i = 0; i < count; i++) {
        // While a record is free its data field holds the next free record, not a data block. With
        // three records the links run 0 to 1 to 2 to null, and prevFree runs the other way.
        records[i].data = i + 1 < count ? (Ptr)&records[i + 1] : nullptr;
        records[i].prevFree = i > 0 ? &records[i - 1] : nullptr;
    }
    block->freeList = records;
    // Blocks are appended at the tail, so NewMasterPointer, which searches from the head, fills
    // older blocks first.
    if (!PremierBlockHandle) {
        PremierBlockHandle = block;
    } else {
        MasterPointerBlock *tail = PremierBlockHandle;
        while (tail->next)
            tail = tail->next;
        tail->next = block;
    }
    return block;
}

// ---------------------------------------------------------------- heap cells

Size HeapCellSize(Handle h)
{
    if (MemCurrentMode() == 1)
        return (Size)((HeapHandle *)h)->size;
    Ptr data = ((GuardedCell *)h)->data;
    return data ? (Size)HeaderOf(data)->size : 0;
}

bool ResizeHeapHandle(HeapHandle *rec, Size size)
{
    if (size < 0)
        return false;
    if (rec->data && (Size)rec->size == size)
        return true;
    if (size == 0) {
        SystemDependantFree(rec->data);
        rec->data = nullptr;
        rec->size = 0;
        return true;
    }
    // The result goes into a local first: when the resize fails, the record still holds its old
    // pointer and size.
    Ptr p = (Ptr)SystemDependantRealloc(rec->data, size);
    if (!p)
        return false;
    rec->data = p;
    rec->size = (uint32_t)size;
    return true;
}

bool ResizeGuardedCell(GuardedCell *cell, Size size)
{
    Ptr old = cell->data;
    if (size < 0)
        return false;
    if (!old) {
        // An empty handle always gets a block of its own, whatever the bracket.
        Ptr p = GuardedNew(size, 0);
        if (!p)
            return false;
        cell->data = p;
        return true;
    }
    // The check comes before any change, because a shrink repaints part of the zone behind the
    // data and a move discards both zones, and either would wipe out the traces of an overrun.
    TeloDebugCheckPtr(old);
    MemBlockHeader *header = HeaderOf(old);
    Size oldSize = (Size)header->size;
    // Going from 1500 to 4000 bytes stays in place: both sizes have 4096 bytes in front and 12288
    // in all besides the header. Bytes gained this way still hold the guard value until the caller
    // writes them.
    if (GuardedRawLength(oldSize) == GuardedRawLength(size)) {
        header->size = (uint32_t)size;
        // The bytes given up now belong to the trailing zone and must carry the guard value, or
        // the next check would report them as damage.
        if (size < oldSize)
            memset(old + size, kGuardByte, oldSize - size);
        return true;
    }
    Ptr p = GuardedNew(size, header->tag);
    if (!p)
        return false;
    // Only the smaller of the two sizes is copied, and the old block is freed after the copy, so a
    // failed allocation above leaves the cell untouched.
    memcpy(p, old, size < oldSize ? size : oldSize);
    GuardedFree(old);
    cell->data = p;
    return true;
}

// Appends n bytes to a handle of any form. A source inside the handle's own
// data is read again after the resize, which may move it.
bool AppendToHandle(Handle h, const void *src, Size n)
{
    if (n <= 0)
        return true;
    Size old = GetTailleHandle(h);
    // Added in 64 bits, since two valid sizes can exceed INT32_MAX together.
    if ((int64_t)old + n > kMaxSize) {
        MemSetError(memFullErr);
        return false;
    }
    const char *from = (const char *)src;
    int64_t inside = -1;
    // The source is remembered as an offset. If it starts 40 bytes into a 100-byte handle, it is
    // read from 40 bytes into the block's new place after the resize.
    if (*h && from >= *h && from < *h + old)
        inside = from - *h;
    RetailleHandle(h, old + n);
    // RetailleHandle returns nothing, so the size is read back to learn whether it worked; on
    // failure nothing has been written.
    if (GetTailleHandle(h) != old + n)
        return false;
    if (inside >= 0)
        from = *h + inside;
    memmove(*h + old, from, (size_t)n);
    return true;
}

// Resizes the data of a tagged mode-2 handle, keeping its header: the
// block is resized from its real start, never from the data pointer.
bool ResizeTaggedMaster(MasterPointer *mp, Size size)
{
    // The limit leaves room for the header, so that the sum passed on below cannot overflow.
    if (size < 0 || size > kMaxSize - (Size)sizeof(MemBlockHeader)) {
        gMemError = memFullErr;
        return false;
    }
    OSType tag = HeaderOf(mp->data)->tag;
    // For the length of the resize the record points at the real start of its block. Its size
    // field counts the header too, so both values MemResizeMasterPointer works with describe the
    // whole block.
    mp->data -= sizeof(MemBlockHeader);
    bool ok = MemResizeMasterPointer(mp, size + (Size)sizeof(MemBlockHeader));
    if (ok) {
        MemBlockHeader *header = (MemBlockHeader *)mp->data;
        header->size = (uint32_t)size;
        header->tag = tag;
    }
    // Runs after a failure as well: the old block is then still in place, and the handle must
    // point at its data again. Even a size of 0 keeps the header, so the data pointer is never
    // null here.
    mp->data += sizeof(MemBlockHeader);
    return ok;
}

} // namespace

// ---------------------------------------------------------------- shared

uint32_t MemCurrentMode(void)
{
    // Any value other than 1, 2 or 3 counts as mode 0.
    uint32_t mode = TeloMemMode;
    return mode == 1 || mode == 2 || mode == 3 ? mode : 0;
}

void MemSetError(OSErr code) { gMemError = code; }

bool MemIsMasterPointer(Handle h) { return h && BlockHolding(h); }

bool MemIsHeapCell(Handle h)
{
    // Master pointers are excluded because NewHandle makes them whatever the mode is, and they may
    // turn up beside C-heap cells in modes 1 and 3.
    uint32_t mode = MemCurrentMode();
    return h && (mode == 1 || mode == 3) && !BlockHolding(h);
}

void MemCheckHandleGuards(Handle h)
{
    if (MemCurrentMode() == 3 && MemIsHeapCell(h) && *h)
        TeloDebugCheckPtr(*h);
}

bool MemResizeMasterPointer(MasterPointer *mp, Size size)
{
    // Sizes here are those of the whole block, header included for a tagged handle whose data
    // pointer has been moved back by the caller.
    if ((Size)mp->size == size)
        return true;
    Ptr p;
    if (!mp->data) {
        p = InternalNewPtr(size);
        // InternalNewPtr also answers null for size 0, so null alone does not mean failure.
        if (!p && size != 0) {
            gMemError = memFullErr;
            return false;
        }
    } else if (size == 0) {
        InternalDisposePtr(mp->data);
        p = nullptr;
    } else {
        // A failed reallocation leaves the old block alone, and the record is written only after
        // the last exit for failure, so pointer and size always match.
        p = TeloReallocPtr(mp->data, size, 0);
        if (!p) {
            gMemError = memFullErr;
            return false;
        }
    }
    mp->data = p;
    mp->size = (uint32_t)size;
    mp->sizeCopy = size;
    return true;
}

bool MemIsTaggedMaster(Handle h)
{
    // The mode is tested before the record is read: in modes 1 and 3 the handle may be a C-heap
    // cell, which has no flags or reserved field to look at.
    if (!h || MemCurrentMode() != 2)
        return false;
    const MasterPointer *mp = AsMaster(h);
    return (mp->flags & kMasterPointerInUse) && mp->reserved == kTaggedMaster && mp->data;
}

bool MemResizeHandleData(Handle h, Size size)
{
    // The C-heap test has to come first. The last branch writes the fields of a master pointer,
    // which a cell does not have.
    if (MemIsHeapCell(h))
        return MemResizeHeapCell(h, size);
    if (MemIsTaggedMaster(h))
        return ResizeTaggedMaster(AsMaster(h), size);
    return MemResizeMasterPointer(AsMaster(h), size);
}

bool MemResizeHeapCell(Handle h, Size size)
{
    bool ok = MemCurrentMode() == 1 ? ResizeHeapHandle((HeapHandle *)h, size)
                                    : ResizeGuardedCell((GuardedCell *)h, size);
    if (!ok)
        gMemError = memFullErr;
    return ok;
}

extern "C" {

// ---------------------------------------------------------------- core

Ptr InternalNewPtr(Size size)
{
    // The code is cleared on entry, so a null result for size 0 reads as noErr. The callers in
    // this allocator hold the memory section around this call.
    gMemError = noErr;
    if (size == 0)
        return nullptr;
    Ptr p = (Ptr)SystemDependantAlloc(size);
    if (!p) {
        // CompactMem frees nothing, so the second attempt simply puts the same request to the
        // platform again.
        CompactMem(size);
        p = (Ptr)SystemDependantAlloc(size);
    }
    if (!p)
        RawAllocationFailed();
    return p;
}

void InternalDisposePtr(Ptr p)
{
    gMemError = p ? noErr : memWZErr;
    SystemDependantFree(p);
}

Ptr NewPtr(Size size)
{
    StartMemoryCriticalSection();
    Ptr p = InternalNewPtr(size);
    EndMemoryCriticalSection();
    return p;
}

void DisposePtr(Ptr p)
{
    StartMemoryCriticalSection();
    InternalDisposePtr(p);
    EndMemoryCriticalSection();
}

// Sets no error code; a caller that gets null has to record the failure itself.
Ptr TeloReallocPtr(Ptr p, Size size, int32_t flag)
{
    (void)flag;
    return (Ptr)SystemDependantRealloc(p, size);
}

// The caller holds the memory section, since the chain and the free lists change here without a
// lock of their own. Size 0 gives a valid handle whose data pointer is null.
Handle NewMasterPointer(Size size)
{
    MasterPointerBlock *block = PremierBlockHandle;
    while (block && !block->freeList)
        block = block->next;
    if (!block) {
        block = NewMasterPointerBlock(PremierBlockHandle ? TeloTailleBlockHandle : TeloTaillePremierBlockHandle);
        if (!block)
            return nullptr;
    }
    MasterPointer *mp = block->freeList;
    // The data is allocated before the record leaves the free list, so a failure needs nothing
    // undone.
    Ptr data = InternalNewPtr(size);
    if (!data && size != 0) {
        gMemError = memFullErr;
        return nullptr;
    }
    // The link to the next free record sits in the data field and must be taken out before that
    // field is overwritten.
    MasterPointer *next = (MasterPointer *)mp->data;
    block->freeList = next;
    if (next)
        next->prevFree = nullptr;
    mp->data = data;
    mp->size = (uint32_t)size;
    mp->flags = kMasterPointerInUse;
    mp->reserved = 0;
    mp->sizeCopy = size;
    return (Handle)mp;
}

Handle NewHandle(Size size)
{
    StartMemoryCriticalSection();
    Handle h = NewMasterPointer(size);
    EndMemoryCriticalSection();
    return h;
}

void DisposeHandle(Handle h)
{
    // DisposeHandleMem makes the same test and releases cells itself, so the two functions do not
    // call each other in a circle.
    if (MemIsHeapCell(h)) {
        DisposeHandleMem(h);
        return;
    }
    StartMemoryCriticalSection();
    if (!h) {
        gMemError = memWZErr;
        EndMemoryCriticalSection();
        return;
    }
    MasterPointer *mp = AsMaster(h);
    MasterPointerBlock *block = BlockHolding(h);
    if (!block || !(mp->flags & kMasterPointerInUse)) {
        // Not one of ours, or already free (its data field is then a
        // free-list link): nothing may be written or released through it.
        gMemError = memWZErr;
        EndMemoryCriticalSection();
        return;
    }
    if (mp->reserved == kTaggedMaster && mp->data)
        mp->data -= sizeof(MemBlockHeader); // release the block, not its data
    if (mp->data)
        InternalDisposePtr(mp->data);
    // Clearing the flag is what makes a second disposal fail the test above. The record goes to
    // the front of its block's free list and may be the next one given out; from then on an old
    // copy of the handle passes the test again.
    mp->flags = 0;
    mp->reserved = 0;
    MasterPointer *head = block->freeList;
    mp->prevFree = nullptr;
    mp->data = (Ptr)head;
    if (head)
        head->prevFree = mp;
    block->freeList = mp;
    EndMemoryCriticalSection();
}

Size GetHandleSize(Handle h)
{
    if (!h)
        return 0;
    if (MemIsHeapCell(h)) {
        // Asking for the size also checks the guard zones in mode 3, which GetTailleHandle does
        // not do.
        MemCheckHandleGuards(h);
        return HeapCellSize(h);
    }
    if (MemIsTaggedMaster(h))
        return (Size)AsMaster(h)->size - (Size)sizeof(MemBlockHeader);
    // Reads the record without looking it up in the chain, so h must be a live handle.
    return (Size)AsMaster(h)->size;
}

void SetHandleSize(Handle h, Size size)
{
    StartMemoryCriticalSection();
    // Cleared first, so that MemError afterwards speaks of this resize and not of an earlier call.
    gMemError = noErr;
    if (!h)
        gMemError = nilHandleErr;
    else
        MemResizeHandleData(h, size);
    EndMemoryCriticalSection();
}

OSErr PtrAndHand(const void *p, Handle h, Size n)
{
    StartMemoryCriticalSection();
    gMemError = noErr;
    if (n == 0)
        MemCheckHandleGuards(h);  // a growing cell is checked by its resize
    if (!h) {
        gMemError = nilHandleErr;
    } else if (n < 0) {
        TeloErreur("%s", kNegativeMoveText);
    } else if (MemIsHeapCell(h) || MemIsTaggedMaster(h)) {
        // The result can be dropped because a failed append leaves its reason in the error code,
        // which is returned below.
        AppendToHandle(h, p, n);
    } else {
        MasterPointer *mp = AsMaster(h);
        Size old = (Size)mp->size;
        const char *from = (const char *)p;
        // Like AppendToHandle, this keeps an offset when the source lies in the handle's own data,
        // because the resize may move the block. An empty handle gives -1.
        int64_t inside = mp->data && from >= mp->data && from < mp->data + old ? from - mp->data : -1;
        if ((int64_t)old + n > kMaxSize)
            gMemError = memFullErr;
        else if (MemResizeMasterPointer(mp, old + n) && n > 0) {
            if (inside >= 0)
                from = mp->data + inside;
            if (mp->data + old != from)
                memmove(mp->data + old, from, (size_t)n);
        }
    }
    // Copied while the section is still held, before another guarded call can replace it.
    OSErr err = gMemError;
    EndMemoryCriticalSection();
    return err;
}

OSErr HandAndHand(Handle a, Handle b)
{
    if (!a || !b) {
        gMemError = nilHandleErr;
        return nilHandleErr;
    }
    // A's data is passed by address; PtrAndHand reads it again when a and b
    // are the same handle and the block moves.
    StartMemoryCriticalSection();
    // The section is held across both steps so that no guarded call of another thread moves a's
    // block after its address is read. PtrAndHand enters the section again, so it has to allow
    // nested entry by the same thread.
    OSErr err = PtrAndHand(*a, b, GetHandleSize(a));
    EndMemoryCriticalSection();
    return err;
}

void BlockMove(const void *src, void *dst, Size n)
{
    if (n < 0) {
        TeloErreur("%s", kNegativeMoveText);
        return;
    }
    // With nothing to move the pointers are not looked at, so HandToHandMem can pass the null data
    // of an empty handle.
    if (n == 0 || src == dst)
        return;
    memmove(dst, src, (size_t)n);
}

OSErr MemError(void) { return gMemError; }

Size CompactMem(Size n)
{
    (void)n;
    return 1;
}

void TeloClearMemCodeErreur(void) { gMemError = noErr; }
void TeloSetMemCodeErreur(OSErr code) { gMemError = code; }
void TeloSetMemErrorBox(Boolean on) { gMemErrorBox = on; }
Boolean TeloGetMemErrorBox(void) { return gMemErrorBox; }

// ---------------------------------------------------------------- tagged layer

Ptr NewPtrMem(Size size, OSType tag)
{
    // Size 0 depends on the mode: null in mode 0, but a real pointer in modes 2 and 3, where the
    // header needs a block anyway.
    uint32_t mode = MemCurrentMode();
    SystemDependantInitMemoryManager(mode);
    switch (mode) {
    case 1:
        return (Ptr)SystemDependantAlloc(size);
    case 2: {
        if (size < 0 || size > kMaxSize - (Size)sizeof(MemBlockHeader)) {
            gMemError = noErr;
            RawAllocationFailed();
            return nullptr;
        }
        Ptr raw = NewPtr(size + (Size)sizeof(MemBlockHeader));
        if (!raw)
            return nullptr;
        MemBlockHeader *header = (MemBlockHeader *)raw;
        header->size = (uint32_t)size;
        header->tag = tag;
        return raw + sizeof(MemBlockHeader);
    }
    case 3:
        return GuardedNew(size, tag);
    default:
        return NewPtr(size);
    }
}

Ptr NewPtrMemClear(Size size, OSType tag)
{
    Ptr p = NewPtrMem(size, tag);
    if (p && size > 0)
        memset(p, 0, (size_t)size);
    return p;
}

Size GetTaillePtr(Ptr p)
{
    uint32_t mode = MemCurrentMode();
    // A size is on record only where a header stands before the data; modes 0 and 1 answer 0 for
    // every pointer. p must come from the tagged layer, or the bytes before it are no header.
    return p && (mode == 2 || mode == 3) ? (Size)HeaderOf(p)->size : 0;
}

OSType GetTagPtr(Ptr p)
{
    uint32_t mode = MemCurrentMode();
    return p && (mode == 2 || mode == 3) ? HeaderOf(p)->tag : 0;
}

void DisposePtrMem(Ptr p)
{
    if (!p)
        return;
    switch (MemCurrentMode()) {
    case 1:
        SystemDependantFree(p);
        break;
    case 2:
        // The platform knows the block by the start of its header, not by the pointer the caller
        // holds.
        DisposePtr(p - sizeof(MemBlockHeader));
        break;
    case 3:
        TeloDebugCheckPtr(p);
        GuardedFree(p);
        break;
    default:
        DisposePtr(p);
        break;
    }
}

Ptr ReallocPtrMem(Ptr p, Size size, OSType tag)
{
    if (!p)
        return NewPtrMemClear(size, tag);
    uint32_t mode = MemCurrentMode();
    if (mode == 3)
        TeloDebugCheckPtr(p);
    // A new block is always made, so the address changes even when shrinking, and null leaves p
    // valid and still the caller's. The new block carries the tag given here, not the old one.
    Ptr q = NewPtrMem(size, tag);
    if (!q)
        return nullptr;
    // Modes 0 and 1 keep no header: the platform block knows its size.
    Size old = mode == 2 || mode == 3 ? (Size)HeaderOf(p)->size : WinterSysBlockSize(p);
    // Clearing the whole block first leaves the part beyond the old data zero: growing from 10 to
    // 16 bytes ends in six zero bytes.
    memset(q, 0, (size_t)size);
    memcpy(q, p, (size_t)(old < size ? old : size));
    // The guards were checked on entry, so the block is freed directly instead of being scanned a
    // second time by DisposePtrMem.
    if (mode == 3)
        GuardedFree(p);
    else
        DisposePtrMem(p);
    return q;
}

Handle NewHandleMem(Size size, OSType tag)
{
    uint32_t mode = MemCurrentMode();
    SystemDependantInitMemoryManager(mode);
    switch (mode) {
    case 1: {
        HeapHandle *rec = (HeapHandle *)SystemDependantAlloc((int32_t)sizeof(HeapHandle));
        if (!rec)
            return nullptr;
        // If the data cannot be had, the handle is still returned, empty and with size 0. A caller
        // that needs the bytes must look at *h or at the size, not only at the handle.
        rec->data = size > 0 ? (Ptr)SystemDependantAlloc(size) : nullptr;
        rec->size = rec->data ? (uint32_t)size : 0;
        return (Handle)rec;
    }
    case 2: {
        if (size < 0 || size > kMaxSize - (Size)sizeof(MemBlockHeader)) {
            RawAllocationFailed();
            gMemError = memFullErr;
            return nullptr;
        }
        Handle h = NewHandle(size + (Size)sizeof(MemBlockHeader));
        if (!h)
            return nullptr;
        MemBlockHeader *header = (MemBlockHeader *)*h;
        header->size = (uint32_t)size;
        header->tag = tag;
        *h += sizeof(MemBlockHeader);
        // This mark tells the size, resize and dispose calls that a header stands before the data.
        // Without it they would count the header as data and release the wrong address.
        AsMaster(h)->reserved = kTaggedMaster;
        return h;
    }
    case 3: {
        GuardedCell *cell = (GuardedCell *)SystemDependantAlloc((int32_t)sizeof(GuardedCell));
        if (!cell)
            return nullptr;
        // As in mode 1, a failed data block leaves a handle whose data pointer is null.
        cell->data = GuardedNew(size, tag);
        return (Handle)cell;
    }
    default:
        return NewHandle(size);
    }
}

Handle NewHandleMemClear(Size size, OSType tag)
{
    Handle h = NewHandleMem(size, tag);
    if (h && *h && size > 0)
        memset(*h, 0, (size_t)size);
    return h;
}

int32_t NewHandlesMemClear(Size size, OSType tag, Handle *handles, int32_t n)
{
    if (!handles || n <= 0)
        return 0;
    const uint32_t mode = MemCurrentMode();
    int32_t k = 0;
    // The size test also protects the addition of the header below from overflowing.
    if (mode == 1 || mode == 3 || size < 0 || size > kMaxSize - (Size)sizeof(MemBlockHeader)) {
        // No master pointers, or a size NewHandleMem refuses: one at a time.
        for (; k < n; k++) {
            Handle h = NewHandleMemClear(size, tag);
            if (!h)
                break;
            handles[k] = h;
        }
        return k;
    }
    SystemDependantInitMemoryManager(mode);
    const Size brut = mode == 2 ? size + (Size)sizeof(MemBlockHeader) : size;
    // The section is entered once for the whole batch, and NewMasterPointer is called directly
    // because it relies on its caller for the lock.
    StartMemoryCriticalSection();
    for (; k < n; k++) {
        Handle h = NewMasterPointer(brut);
        if (!h)
            break;
        if (mode == 2) {
            MemBlockHeader *header = (MemBlockHeader *)*h;
            header->size = (uint32_t)size;
            header->tag = tag;
            *h += sizeof(MemBlockHeader);
            AsMaster(h)->reserved = kTaggedMaster;
        }
        handles[k] = h;
    }
    EndMemoryCriticalSection();
    // Clearing waits until the section is left, to hold it for less time. Each stored handle has
    // data when size is above 0. If the fourth of ten fails, the answer is 3 and only the first
    // three entries are written.
    if (size > 0)
        for (int32_t j = 0; j < k; j++)
            memset(*handles[j], 0, (size_t)size);
    return k;
}

// Asked for again and again while a score is drawn (every bar table and
// region lookup): the mode is read once and the tests of MemIsHeapCell and
// MemIsTaggedMaster made here, without their calls.
Size GetTailleHandle(Handle h)
{
    if (!h || !*h)
        return 0;
    const uint32_t mode = TeloMemMode;
    // Unknown mode values need no mapping here: they match none of the tests and take the plain
    // path, as mode 0 does.
    if ((mode == 1 || mode == 3) && !BlockHolding(h)) {
        if (mode == 1)
            return (Size)((HeapHandle *)h)->size;
        Ptr data = ((GuardedCell *)h)->data;
        return data ? (Size)HeaderOf(data)->size : 0;
    }
    const MasterPointer *mp = AsMaster(h);
    if (mode == 2 && (mp->flags & kMasterPointerInUse) && mp->reserved == kTaggedMaster && mp->data)
        return (Size)mp->size - (Size)sizeof(MemBlockHeader);
    return (Size)mp->size;
}

OSType GetTagHandle(Handle h)
{
    if (!h || !*h)
        return 0;
    // Modes 0 and 1 keep no tag, so the answer there is 0, the same as for an empty handle.
    if (MemIsTaggedMaster(h) || (MemCurrentMode() == 3 && MemIsHeapCell(h)))
        return HeaderOf(*h)->tag;
    return 0;
}

void RetailleHandle(Handle h, Size size)
{
    // A null handle is ignored without an error, whereas SetHandleSize records nilHandleErr for
    // it.
    if (!h)
        return;
    if (MemIsHeapCell(h)) {
        gMemError = noErr;
        MemResizeHeapCell(h, size);
        return;
    }
    // SetHandleSize keeps the header of a tagged mode-2 handle.
    SetHandleSize(h, size);
}

Handle HandToHandMem(Handle h, OSType tag)
{
    if (!h)
        return nullptr;
    Size size = GetTailleHandle(h);
    Handle copy = NewHandleMem(size, tag);
    if (!copy)
        return nullptr;
    // In modes 1 and 3 a handle can come back without its data, so the size is compared before
    // copying and an incomplete copy is released.
    if (size > 0 && GetTailleHandle(copy) != size) {
        DisposeHandleMem(copy);
        return nullptr;
    }
    BlockMove(*h, *copy, size);
    return copy;
}

OSErr HandAndHandMem(Handle src, Handle dst)
{
    if (!src)
        return noErr;
    if (MemCurrentMode() == 0) {
        HandAndHand(src, dst);
        return noErr;
    }
    Size n = GetTailleHandle(src);
    if (!*src || n == 0 || !dst)
        return noErr;
    Size old = GetTailleHandle(dst);
    // The return value is noErr even here; a failed append shows only in MemError and in the
    // unchanged size of dst.
    if ((int64_t)old + n > kMaxSize) {
        gMemError = memFullErr;
        return noErr;
    }
    RetailleHandle(dst, old + n);
    if (GetTailleHandle(dst) == old + n)
        memmove(*dst + old, *src, (size_t)n);  // src is read after the resize: it may be dst
    return noErr;
}

OSErr PtrAndHandMem(const void *p, Handle h, Size n)
{
    if (!h || n == 0)
        return noErr;
    if (n < 0) {
        TeloErreur("%s", kNegativeMoveText);
        return noErr;
    }
    // Returns noErr whatever the append does. Callers that must know the outcome use
    // TeloAppendPtrToHandle, which takes the same two routes and passes their result on.
    if (MemCurrentMode() == 0)
        PtrAndHand(p, h, n);
    else
        AppendToHandle(h, p, n);
    return noErr;
}

Boolean TeloAppendPtrToHandle(const void *p, Handle h, Size n)
{
    if (!h || n < 0)
        return false;
    if (n == 0)
        return true;
    if (MemCurrentMode() == 0)
        return PtrAndHand(p, h, n) == noErr;
    return AppendToHandle(h, p, n);
}

void DisposeHandleMem(Handle h)
{
    if (!h)
        return;
    if (MemIsHeapCell(h)) {
        if (MemCurrentMode() == 1) {
            // The data goes before the record, since the record holds the only pointer to it.
            SystemDependantFree(((HeapHandle *)h)->data);
        } else if (*h) {
            TeloDebugCheckPtr(*h);
            GuardedFree(*h);
        }
        SystemDependantFree(h);
        return;
    }
    DisposeHandle(h); // a tagged mode-2 handle releases its whole block
}

void TeloDebugCheckPtr(Ptr p)
{
    if (!p || MemCurrentMode() != 3)
        return;
    // Both zones are located from this field, so it is tested before anything else is computed
    // from it.
    int32_t size = (int32_t)HeaderOf(p)->size;
    if (size < 0) {
        // Without a size the zones cannot be located: nothing more to check.
        TeloErreur("MEM ERROR: CORRUPTED PRE-BLOCK! (1)");
        return;
    }
    int64_t pre, post;
    GuardSizes(size, &pre, &post);
    // For a block of 250 bytes this scans the 768 bytes before the header, then the 1286 after the
    // data. The first wrong byte is reported and ends the check; nothing is repaired.
    const uint8_t *preGuard = (const uint8_t *)p - sizeof(MemBlockHeader) - pre;
    for (int64_t i = 0; i < pre; i++) {
        if (preGuard[i] != kGuardByte) {
            TeloErreur("MEM ERROR: CORRUPTED PRE-BLOCK! (2)");
            return;
        }
    }
    const uint8_t *postGuard = (const uint8_t *)p + size;
    for (int64_t i = 0; i < post; i++) {
        if (postGuard[i] != kGuardByte) {
            TeloErreur("MEM ERROR: CORRUPTED POST-BLOCK! (3)");
            return;
        }
    }
}

// ---------------------------------------------------------------- Zel helpers

Handle ZelNewHandle(Size size) { return NewHandleMem(size, kTagData); }
Handle ZelNewHandleClear(Size size) { return NewHandleMemClear(size, kTagData); }
Handle ZelNewEmptyHandle(void) { return NewHandleMem(0, kTagData); }
Ptr ZelNewPtr(Size size) { return NewPtrMem(size, kTagZelPtr); }
Ptr ZelNewPtrClear(Size size) { return NewPtrMemClear(size, kTagZelPtrClear); }

// Takes the address of the caller's variable and sets it to null, so a repeated call does nothing.
// Other copies of the pointer are not changed.
void ZelFreePtr(Ptr *p)
{
    if (p && *p) {
        DisposePtrMem(*p);
        *p = nullptr;
    }
}

void ZelFreeHandle(Handle *h)
{
    if (h && *h) {
        DisposeHandleMem(*h);
        *h = nullptr;
    }
}

void ZelHandAndHand(Handle src, Handle dst)
{
    if (src)
        HandAndHandMem(src, dst);
}

void ZelHandAndHandAndFree(Handle src, Handle dst)
{
    if (!src)
        return;
    // src is released whether or not the append succeeded, so it must not be the same handle as
    // dst.
    HandAndHandMem(src, dst);
    DisposeHandleMem(src);
}

void ZelPtrAndHand(const void *p, Handle h, Size n) { PtrAndHandMem(p, h, n); }

// Appends the four bytes in the machine's own order; the next function fixes the order instead.
void ZelAddLongToHandle(Handle h, int32_t v) { PtrAndHandMem(&v, h, sizeof v); }

void ZelAddLongGrandBoutienToHandle(Handle h, int32_t v)
{
    uint32_t u = (uint32_t)v;
    // The highest byte goes first on every machine: 0x01020304 is appended as 01 02 03 04.
    uint8_t bytes[4] = {(uint8_t)(u >> 24), (uint8_t)(u >> 16), (uint8_t)(u >> 8), (uint8_t)u};
    PtrAndHandMem(bytes, h, sizeof bytes);
}

void ZelAddShortToHandle(Handle h, int32_t v)
{
    // Only the low 16 bits are kept, so 65537 is appended as 1.
    int16_t s = (int16_t)v;
    PtrAndHandMem(&s, h, sizeof s);
}

void ZelAddCarToHandle(Handle h, int32_t c)
{
    uint8_t b = (uint8_t)c;
    PtrAndHandMem(&b, h, 1);
}

// The zero byte counts in the handle's size, and each call adds another one.
void ZelTerminateHandle(Handle h) { ZelAddCarToHandle(h, 0); }
Size ZelGetHandleSize(Handle h) { return GetTailleHandle(h); }
void ZelSetHandleSize(Handle h, Size size) { RetailleHandle(h, size); }
void ZelBlockMove(const void *src, void *dst, Size n) { BlockMove(src, dst, n); }

Ptr ZelAllocString(const char *s)
{
    if (!s)
        return nullptr;
    size_t length = strlen(s);
    // Keeps the length plus its terminator within a Size: "abc" takes 4 bytes.
    if (length >= (size_t)kMaxSize)
        return nullptr;
    Ptr p = NewPtrMem((Size)length + 1, kTagZelPtr);
    if (p)
        memcpy(p, s, length + 1);
    return p;
}

Ptr ZelHandleToString(Handle h)
{
    Size size = GetTailleHandle(h);
    // The extra byte is already zero and ends the string. A null or empty handle gives an empty
    // string.
    Ptr p = size < kMaxSize ? NewPtrMemClear(size + 1, kTagZelPtrClear) : nullptr;
    if (p && size > 0)
        memcpy(p, *h, (size_t)size);
    // The handle is consumed even when no string could be made, so the caller must not use it
    // afterwards.
    DisposeHandleMem(h);
    return p;
}

void ZelWritePtrToFile(const void *p, Size n, const char *path)
{
    (void)p;
    (void)n;
    (void)path;
}

void ZelWriteHandleToFile(Handle h, const char *path)
{
    (void)h;
    (void)path;
}

void ZelWriteHandleToTextFile(Handle h, const char *path)
{
    (void)h;
    (void)path;
}

} // extern "C"
