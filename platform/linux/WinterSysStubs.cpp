// Fixed answers for platform queries that have no meaning on Linux.
#include "WinterSysStubs.h"

extern "C" {

int32_t SystemDependantIsLanguageGroupInstalled(int32_t group)
{
    (void)group;
    return 0;
}

} // extern "C"
