// The platform's table of numbered recursive locks (512 slots, created on
// first use). The SystemDependant forms cut the number to 16 bits and
// forward to the WinterSys ones.
#pragma once

#include "TeloTypes.h"

extern "C" {

void WinterSysNewCriticalSection(int32_t n);
void WinterSysDeleteCriticalSection(int32_t n);
void WinterSysStartCriticalSection(int32_t n);
void WinterSysEndCriticalSection(int32_t n);

void SystemDependantNewCriticalSection(int16_t n);
void SystemDependantDeleteCriticalSection(int16_t n);
void SystemDependantStartCriticalSection(int16_t n);
void SystemDependantEndCriticalSection(int16_t n);

} // extern "C"
