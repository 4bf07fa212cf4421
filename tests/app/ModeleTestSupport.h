// Leak accounting for score-model tests: a leaked handle stays reachable
// from its master-pointer block, so the sanitizer cannot see it; count the
// handles in use instead.
#pragma once

#include "Memory.h"

inline int32_t NbHandlesUtilises()
{
    int32_t blocs = 0, handles = 0;
    TeloCalculeNbHandle(&blocs, &handles);
    return handles;
}
