// Critical section 5 guards the slot table of the encoded-string pool; the
// section is recursive, so a conversion may nest pool calls freely.
#include "EncodingLock.h"

#include "WinterSysLocks.h"

#include <atomic>
#include <cstdlib>

static const int16_t kEncodingSection = 5;
static std::atomic<bool> sEncodingSectionMade(false);

static bool MakeEncodingSection()
{
    SystemDependantNewCriticalSection(kEncodingSection);
    sEncodingSectionMade = true;
    atexit(DeleteEncodingCriticalSection);
    return true;
}

extern "C" {

void StartEncodingCriticalSection(void)
{
    // A function-local static is initialised once even when two threads
    // arrive together, so the section is never created twice.
    static bool made = MakeEncodingSection();
    (void)made;
    SystemDependantStartCriticalSection(kEncodingSection);
}

void EndEncodingCriticalSection(void)
{
    SystemDependantEndCriticalSection(kEncodingSection);
}

void DeleteEncodingCriticalSection(void)
{
    if (sEncodingSectionMade.exchange(false))
        SystemDependantDeleteCriticalSection(kEncodingSection);
}

} // extern "C"
