// Raw blocks of the C heap with a hidden size prefix; see WinterSysMemory.h.
// The failure hook counters are atomic because the timer thread allocates too.
#include "WinterSysMemory.h"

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

} // extern "C"
