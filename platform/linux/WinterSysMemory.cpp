// Raw blocks of the C heap with a hidden size prefix; see WinterSysMemory.h.
// The failure hook counters are atomic because the timer thread allocates too.
// Mapped regions come straight from mmap and go back with munmap.
#include "WinterSysMemory.h"

#include <stdint.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

// 16 bytes keep the data as aligned as malloc's own result.
struct RawPrefix {
    int64_t size;
    int64_t reserved;
};
static_assert(sizeof(RawPrefix) == 16, "raw prefix keeps 16-byte alignment");

constexpr int32_t kLargestBlock = 16000000;

std::atomic<int32_t> gFailSkip{0};
std::atomic<int32_t> gFailCount{0};

// True when the failure hook says this request must fail.
bool InjectedFailure()
{
    if (gFailCount.load(std::memory_order_relaxed) <= 0)
        return false;
    if (gFailSkip.load(std::memory_order_relaxed) > 0) {
        gFailSkip.fetch_sub(1, std::memory_order_relaxed);
        return false;
    }
    gFailCount.fetch_sub(1, std::memory_order_relaxed);
    return true;
}

RawPrefix *PrefixOf(const void *block)
{
    return (RawPrefix *)((char *)block - sizeof(RawPrefix));
}

size_t PageSize()
{
    static const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    return page;
}

} // namespace

extern "C" {

void *SystemDependantAlloc(int32_t size)
{
    if (size < 0 || InjectedFailure())
        return nullptr;
    RawPrefix *raw = (RawPrefix *)malloc(sizeof(RawPrefix) + (size_t)size);
    if (!raw)
        return nullptr;
    raw->size = size;
    raw->reserved = 0;
    return raw + 1;
}

void SystemDependantFree(void *block)
{
    if (block)
        free(PrefixOf(block));
}

void *SystemDependantRealloc(void *block, int32_t size)
{
    if (!block)
        return SystemDependantAlloc(size);
    if (size < 0 || InjectedFailure())
        return nullptr;
    RawPrefix *raw = (RawPrefix *)realloc(PrefixOf(block), sizeof(RawPrefix) + (size_t)size);
    if (!raw)
        return nullptr;
    raw->size = size;
    return raw + 1;
}

void SystemDependantInitMemoryManager(uint32_t mode) { (void)mode; }

void SystemDependantInitMemory(void) {}

int32_t SystemDependantLargestMemoryBlock(void) { return kLargestBlock; }

int32_t WinterSysBlockSize(const void *block)
{
    return block ? (int32_t)PrefixOf(block)->size : 0;
}

void WinterSysFailAllocations(int32_t skip, int32_t count)
{
    gFailSkip.store(skip, std::memory_order_relaxed);
    gFailCount.store(count, std::memory_order_relaxed);
}

int32_t WinterSysPendingAllocationFailures(void)
{
    return gFailCount.load(std::memory_order_relaxed);
}

void *WinterSysMapRegion(size_t size, size_t alignment, Boolean hugePages)
{
    const size_t page = PageSize();
    if (size == 0 || size % page || alignment < page || (alignment & (alignment - 1)) ||
        size > SIZE_MAX - alignment)
        return nullptr;
    // Map `alignment` bytes more than asked, then give back the parts
    // before the first boundary and after the region.
    const size_t total = size + alignment;
    char *raw = (char *)mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    char *start = (char *)(((uintptr_t)raw + alignment - 1) & ~(uintptr_t)(alignment - 1));
    char *end = start + size;
    if (start > raw)
        munmap(raw, (size_t)(start - raw));
    if (raw + total > end)
        munmap(end, (size_t)(raw + total - end));
#ifdef MADV_HUGEPAGE
    if (hugePages)
        madvise(start, size, MADV_HUGEPAGE); // advice only: a refusal leaves ordinary pages
#else
    (void)hugePages;
#endif
    return start;
}

Boolean WinterSysPrefaultRegion(void *region, size_t offset, size_t length)
{
    if (!region || length == 0 || offset > SIZE_MAX - length)
        return false;
#ifdef MADV_POPULATE_WRITE
    // The range must start on a page: widen it down to the page holding offset.
    const size_t page = PageSize();
    const size_t from = offset / page * page;
    return madvise((char *)region + from, offset + length - from, MADV_POPULATE_WRITE) == 0;
#else
    return false;
#endif
}

Boolean WinterSysUnmapRegion(void *region, size_t size)
{
    if (!region || size == 0)
        return false;
    return munmap(region, size) == 0;
}

} // extern "C"
