// The lock around the text-encoding conversions: critical section 5 of the
// platform's numbered sections, created on first use and destroyed at
// process exit. The encoded-string pool takes it around every slot change.
#pragma once

#include "TeloTypes.h"

extern "C" {

void StartEncodingCriticalSection(void);
void EndEncodingCriticalSection(void);
void DeleteEncodingCriticalSection(void);

} // extern "C"
