// The table of numbered recursive locks. A slot is created on its first use
// by whichever thread gets there first; creation is serialised by one
// process-wide mutex so that two threads entering a new section at once
// share one lock instead of each initialising it over the other.
#include "WinterSysLocks.h"

#include <atomic>
#include <pthread.h>

namespace {

constexpr int32_t kSlotCount = 512;

struct LockSlot {
    std::atomic<Boolean> created;
    pthread_mutex_t mutex;
};

LockSlot gSlots[kSlotCount];
pthread_mutex_t gCreation = PTHREAD_MUTEX_INITIALIZER;

// Numbers outside the table are ignored rather than written past it.
LockSlot *SlotFor(int32_t n)
{
    return n >= 0 && n < kSlotCount ? &gSlots[n] : nullptr;
}

// Creates the slot unless another thread did so first.
void CreateSlot(LockSlot *slot)
{
    pthread_mutex_lock(&gCreation);
    if (!slot->created.load(std::memory_order_acquire)) {
        pthread_mutexattr_t attr;
        pthread_mutexattr_init(&attr);
        pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
        pthread_mutex_init(&slot->mutex, &attr);
        pthread_mutexattr_destroy(&attr);
        slot->created.store(1, std::memory_order_release);
    }
    pthread_mutex_unlock(&gCreation);
}

} // namespace

extern "C" {

void WinterSysNewCriticalSection(int32_t n)
{
    LockSlot *slot = SlotFor(n);
    if (slot && !slot->created.load(std::memory_order_acquire))
        CreateSlot(slot);
}

void WinterSysDeleteCriticalSection(int32_t n)
{
    LockSlot *slot = SlotFor(n);
    if (!slot)
        return;
    pthread_mutex_lock(&gCreation);
    if (slot->created.load(std::memory_order_acquire)) {
        pthread_mutex_destroy(&slot->mutex);
        slot->created.store(0, std::memory_order_release);
    }
    pthread_mutex_unlock(&gCreation);
}

void WinterSysStartCriticalSection(int32_t n)
{
    LockSlot *slot = SlotFor(n);
    if (!slot)
        return;
    if (!slot->created.load(std::memory_order_acquire))
        CreateSlot(slot);
    pthread_mutex_lock(&slot->mutex);
}

void WinterSysEndCriticalSection(int32_t n)
{
    LockSlot *slot = SlotFor(n);
    if (slot && slot->created.load(std::memory_order_acquire))
        pthread_mutex_unlock(&slot->mutex);
}

void SystemDependantNewCriticalSection(int16_t n) { WinterSysNewCriticalSection(n); }
void SystemDependantDeleteCriticalSection(int16_t n) { WinterSysDeleteCriticalSection(n); }
void SystemDependantStartCriticalSection(int16_t n) { WinterSysStartCriticalSection(n); }
void SystemDependantEndCriticalSection(int16_t n) { WinterSysEndCriticalSection(n); }

} // extern "C"
