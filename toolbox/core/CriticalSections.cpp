// The toolbox's own numbered sections: 0 timer and OS queues, 1 memory,
// 4 files and folders. Each is created on its first entry, which registers
// one exit handler that deletes it at process exit. The registered flags are
// plain bytes set without a lock on that first entry.
#include "CriticalSections.h"

#include "WinterSysLocks.h"

#include <cstdlib>

namespace {

enum : int16_t {
    kTimerSection = 0,
    kMemorySection = 1,
    kFileSection = 4
};

template <int16_t N>
struct RegisteredSection {
    static Boolean registered;

    static void DeleteAtExit()
    {
        if (registered) {
            SystemDependantDeleteCriticalSection(N);
            registered = 0;
        }
    }

    static void Enter()
    {
        if (!registered) {
            SystemDependantNewCriticalSection(N);
            registered = 1;
            atexit(DeleteAtExit);
        }
        SystemDependantStartCriticalSection(N);
    }
};

template <int16_t N>
Boolean RegisteredSection<N>::registered = 0;

} // namespace

extern "C" {

void StartTimerCriticalSection(void) { RegisteredSection<kTimerSection>::Enter(); }
void EndTimerCriticalSection(void) { SystemDependantEndCriticalSection(kTimerSection); }
void StartMemoryCriticalSection(void) { RegisteredSection<kMemorySection>::Enter(); }
void EndMemoryCriticalSection(void) { SystemDependantEndCriticalSection(kMemorySection); }
void StartFileCriticalSection(void) { RegisteredSection<kFileSection>::Enter(); }
void EndFileCriticalSection(void) { SystemDependantEndCriticalSection(kFileSection); }

void TeloNewCriticalSection(int16_t n) { SystemDependantNewCriticalSection(n); }
void TeloDeleteCriticalSection(int16_t n) { SystemDependantDeleteCriticalSection(n); }
void TeloStartCriticalSection(int16_t n) { SystemDependantStartCriticalSection(n); }
void TeloEndCriticalSection(int16_t n) { SystemDependantEndCriticalSection(n); }

} // extern "C"
