// Raw blocks of the C heap for the toolbox's Memory Manager. Every block
// carries a hidden 16-byte prefix with its requested size, so the toolbox can
// learn a block's size (needed when a plain block is reallocated). Blocks
// from here must be released and resized only through these calls.
// Thread-safe: the C heap locks itself.
#pragma once

#include "TeloTypes.h"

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

} // extern "C"
