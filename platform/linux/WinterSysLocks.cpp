// The table of numbered recursive locks. A slot's first-use creation is not
// itself locked: sections shared by two threads are created before the
// second thread starts, or by the one thread that first needs them.
#include "WinterSysLocks.h"

#include <pthread.h>

namespace {

constexpr int32_t kSlotCount = 512;

struct LockSlot {
    Boolean created;
    pthread_mutex_t mutex;
};

LockSlot gSlots[kSlotCount];

// Numbers outside the table are ignored rather than written past it.
LockSlot *SlotFor(int32_t n)
{
    return n >= 0 && n < kSlotCount ? &gSlots[n] : nullptr;
}

void CreateSlot(LockSlot *slot)
{
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&slot->mutex, &attr);
    pthread_mutexattr_destroy(&attr);
    slot->created = 1;
}

} // namespace

extern "C" {

void WinterSysNewCriticalSection(int32_t n)
{
    LockSlot *slot = SlotFor(n);
    if (slot && !slot->created)
        CreateSlot(slot);
}

void WinterSysDeleteCriticalSection(int32_t n)
{
    LockSlot *slot = SlotFor(n);
    if (!slot || !slot->created)
        return;
    pthread_mutex_destroy(&slot->mutex);
    slot->created = 0;
}

void WinterSysStartCriticalSection(int32_t n)
{
    LockSlot *slot = SlotFor(n);
    if (!slot)
        return;
    if (!slot->created)
        CreateSlot(slot);
    pthread_mutex_lock(&slot->mutex);
}

void WinterSysEndCriticalSection(int32_t n)
{
    LockSlot *slot = SlotFor(n);
    if (slot && slot->created)
        pthread_mutex_unlock(&slot->mutex);
}

void SystemDependantNewCriticalSection(int16_t n) { WinterSysNewCriticalSection(n); }
void SystemDependantDeleteCriticalSection(int16_t n) { WinterSysDeleteCriticalSection(n); }
void SystemDependantStartCriticalSection(int16_t n) { WinterSysStartCriticalSection(n); }
void SystemDependantEndCriticalSection(int16_t n) { WinterSysEndCriticalSection(n); }

} // extern "C"
