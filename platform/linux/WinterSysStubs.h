// Platform answers for features without a Linux counterpart.
#pragma once

#include "TeloTypes.h"

extern "C" {

// Whether a Windows language group (12 Hebrew, 13 Arabic) is installed:
// no group is, on this platform.
int32_t SystemDependantIsLanguageGroupInstalled(int32_t group);

} // extern "C"
