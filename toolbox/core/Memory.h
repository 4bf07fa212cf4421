// The tagged allocator and the Memory Manager: Ptr and Handle blocks in the
// four memory modes, master-pointer blocks, MemError. Memory Manager calls
// take critical section 1; the tagged layer's own reads take no lock.
#pragma once

#include "TeloTypes.h"

extern "C" {

// The 8 bytes in front of a tagged block's data in modes 2 and 3; the size
// counts data bytes only.
struct MemBlockHeader {
    uint32_t size;
    uint32_t tag;
};
static_assert(sizeof(MemBlockHeader) == 8, "tagged block header is 8 bytes");

// The cell behind a Memory Manager handle; a Handle is its address. While
// the record is free, data links to the next free record and prevFree to
// the previous one.
struct MasterPointer {
    Ptr data;
    uint32_t size;
    uint32_t flags;     // kMasterPointerInUse while taken, 0 while free
    uint16_t reserved;
    union {
        int64_t sizeCopy;         // in use: equal to size
        MasterPointer *prevFree;  // free: null for the head of the free list
    };
};

enum { kMasterPointerInUse = 0x80 };

// One raw block of master pointers: this header, then count + 1 records of
// which the last is never handed out. Blocks are chained and never freed.
struct MasterPointerBlock {
    uint32_t count;
    MasterPointerBlock *next;
    MasterPointer *freeList;
};

// The classic environment record.
struct SysEnvRec {
    int16_t environsVersion;
    int16_t machineType;
    int16_t systemVersion;
    int16_t processor;
    uint8_t hasFPU;
    uint8_t hasColorQD;
    int16_t keyBoardType;
    int16_t atDrvrVersNum;
    int16_t sysVRefNum;
};
static_assert(sizeof(SysEnvRec) == 16, "environment record is 16 bytes");

// Process-wide memory mode (0 by default); fixed once blocks exist.
extern uint32_t TeloMemMode;
// Head of the chain of master-pointer blocks (null until the first handle).
extern MasterPointerBlock *PremierBlockHandle;
// Master pointers per block: the first block, then every later one.
extern int32_t TeloTaillePremierBlockHandle;
extern int32_t TeloTailleBlockHandle;

// Raw blocks and the Memory Manager core.
Ptr InternalNewPtr(Size size);
void InternalDisposePtr(Ptr p);
Ptr NewPtr(Size size);
void DisposePtr(Ptr p);
Ptr TeloReallocPtr(Ptr p, Size size, int32_t flag);
// Takes a master pointer with a data block of size bytes; the caller holds
// the memory section.
Handle NewMasterPointer(Size size);
Handle NewHandle(Size size);
void DisposeHandle(Handle h);
Size GetHandleSize(Handle h);
void SetHandleSize(Handle h, Size size);
OSErr PtrAndHand(const void *p, Handle h, Size n);
OSErr HandAndHand(Handle a, Handle b);
void BlockMove(const void *src, void *dst, Size n);
OSErr MemError(void);
Size CompactMem(Size n);
void TeloClearMemCodeErreur(void);
void TeloSetMemCodeErreur(OSErr code);
void TeloSetMemErrorBox(Boolean on);
Boolean TeloGetMemErrorBox(void);

// The tagged layer every module allocates through.
Ptr NewPtrMem(Size size, OSType tag);
Ptr NewPtrMemClear(Size size, OSType tag);
Ptr ReallocPtrMem(Ptr p, Size size, OSType tag);
void DisposePtrMem(Ptr p);
Size GetTaillePtr(Ptr p);
OSType GetTagPtr(Ptr p);
Handle NewHandleMem(Size size, OSType tag);
Handle NewHandleMemClear(Size size, OSType tag);
Size GetTailleHandle(Handle h);
OSType GetTagHandle(Handle h);
void RetailleHandle(Handle h, Size size);
Handle HandToHandMem(Handle h, OSType tag);
OSErr HandAndHandMem(Handle src, Handle dst);
OSErr PtrAndHandMem(const void *p, Handle h, Size n);
// Appends n bytes from p to h and tells whether it did: false for a null
// handle, a negative count or memory short (MemError -108), and then the
// handle keeps its old size and contents. p may point into h's own data.
// The checked form of PtrAndHandMem, whose result is always 0.
Boolean TeloAppendPtrToHandle(const void *p, Handle h, Size n);
void DisposeHandleMem(Handle h);
void TeloDebugCheckPtr(Ptr p);

// Handle helpers.
Handle ZelNewHandle(Size size);
Handle ZelNewHandleClear(Size size);
Handle ZelNewEmptyHandle(void);
Ptr ZelNewPtr(Size size);
Ptr ZelNewPtrClear(Size size);
void ZelFreePtr(Ptr *p);
void ZelFreeHandle(Handle *h);
void ZelHandAndHand(Handle src, Handle dst);
void ZelHandAndHandAndFree(Handle src, Handle dst);
void ZelPtrAndHand(const void *p, Handle h, Size n);
void ZelAddLongToHandle(Handle h, int32_t v);
void ZelAddLongGrandBoutienToHandle(Handle h, int32_t v);
void ZelAddShortToHandle(Handle h, int32_t v);
void ZelAddCarToHandle(Handle h, int32_t c);
void ZelTerminateHandle(Handle h);
Size ZelGetHandleSize(Handle h);
void ZelSetHandleSize(Handle h, Size size);
void ZelBlockMove(const void *src, void *dst, Size n);
Ptr ZelAllocString(const char *s);
Ptr ZelHandleToString(Handle h);
// Debugging dumps kept for callers; they write nothing.
void ZelWritePtrToFile(const void *p, Size n, const char *path);
void ZelWriteHandleToFile(Handle h, const char *path);
void ZelWriteHandleToTextFile(Handle h, const char *path);

// The rest of the classic Memory Manager.
Ptr NewPtrClear(Size size);
Handle NewHandleClear(Size size);
Handle RecoverHandle(Ptr p);
void HLock(Handle h);
void HUnlock(Handle h);
SignedByte HGetState(Handle h);
void HSetState(Handle h, SignedByte state);
OSErr PtrToHand(const void *src, Handle *h, Size n);
OSErr PtrToXHand(const void *src, Handle h, Size n);
OSErr PurgeSpace(Size *total, Size *contig);
Size MaxMem(Size *grow);
Size FreeMem(void);
Size StackSpace(void);
Size TeloGetTotalLeft(void);
Size MaxBlock(void);
Size LargestFreeBlock(void);
Size GetApplLimit(void);
void *ApplicZone(void);
void TeloCalculeNbHandle(int32_t *blocks, int32_t *handles);
Size TeloGetTailleHandleGranuleuse(uint8_t kind, int16_t level, Size size);
void SetMaxHeapSize(Size size);
void MoveHHi(Handle h);
void MoreMasters(void);
extern SysEnvRec theWorldPc;
OSErr SysEnvirons(int16_t version, SysEnvRec *rec);

} // extern "C"
