// The tagged allocator and the Memory Manager: Ptr and Handle blocks in the
// four memory modes, master-pointer blocks, MemError. Memory Manager calls
// take critical section 1; the tagged layer's own reads take no lock.
#pragma once

#include "TeloTypes.h"

extern "C" {

// Process-wide memory mode (0 by default); fixed once blocks exist.
extern uint32_t TeloMemMode;
// Head of the chain of master-pointer blocks (null until the first handle).
extern void *PremierBlockHandle;
// Master pointers per block: the first block, then every later one.
extern int32_t TeloTaillePremierBlockHandle;
extern int32_t TeloTailleBlockHandle;

// Raw blocks and the Memory Manager core.
Ptr InternalNewPtr(Size size);
void InternalDisposePtr(Ptr p);
Ptr NewPtr(Size size);
void DisposePtr(Ptr p);
Ptr TeloReallocPtr(Ptr p, Size size, int32_t flag);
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

} // extern "C"
