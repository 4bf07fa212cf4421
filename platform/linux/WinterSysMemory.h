// Raw blocks of the C heap for the toolbox's Memory Manager. Every block
// carries a hidden 16-byte prefix with its requested size, so the toolbox can
// learn a block's size (needed when a plain block is reallocated). Blocks
// from here must be released and resized only through these calls.
// Thread-safe: the C heap locks itself.
// Besides, whole regions of anonymous pages straight from the system, for
// callers that build large structures and free them in one piece.
#pragma once

#include "TeloTypes.h"

#include <stddef.h>

extern "C" {

// malloc/free/realloc semantics; sizes below 0 fail with null.
void *SystemDependantAlloc(int32_t size);
void SystemDependantFree(void *block);
// Contents are kept up to the smaller size; on failure null is returned and
// the old block is untouched. A null block allocates.
void *SystemDependantRealloc(void *block, int32_t size);
// Memory-mode hook, called before each tagged allocation: nothing to do here.
void SystemDependantInitMemoryManager(uint32_t mode);
void SystemDependantInitMemory(void);
// Answers a fixed 16000000 bytes.
int32_t SystemDependantLargestMemoryBlock(void);

// Size requested for a block of SystemDependantAlloc/Realloc; 0 for null.
int32_t WinterSysBlockSize(const void *block);

// Test hook: after `skip` more successful allocations or reallocations, make
// the next `count` of them fail. (0, 0) switches it off.
void WinterSysFailAllocations(int32_t skip, int32_t count);
// How many of those failures are still to come: a test learns from it
// whether the operation it ran reached the failing request.
int32_t WinterSysPendingAllocationFailures(void);

// A region of `size` fresh zeroed read-write private pages starting on a
// multiple of `alignment` (a power of two, at least the page size; size a
// multiple of the page size), marked for huge pages when `hugePages` is
// true (advice only: where the system refuses, the pages stay ordinary).
// Nothing is written into it, so pages not touched cost address space only.
// Null when the arguments are not so or the system refuses the mapping.
void *WinterSysMapRegion(size_t size, size_t alignment, Boolean hugePages);
// Faults in the pages of [offset, offset + length) of a region as a write
// would, in one call rather than one fault per page; the contents stay as
// they are. True when the system did it; false for a null region, an empty
// or overflowing range, or a system that cannot (an older kernel), and the
// pages then fault in on first use as usual.
Boolean WinterSysPrefaultRegion(void *region, size_t offset, size_t length);
// Gives a region of WinterSysMapRegion back to the system; `size` is the
// size it was mapped with. True when done; false for a null region, a size
// of 0 or a range the system refuses.
Boolean WinterSysUnmapRegion(void *region, size_t size);

} // extern "C"
