// The instrument adaptation preferences the output assignment reads, in
// their final form; weak stand-ins in SASSINSTProvisoire.cpp answer the
// defaults until the preferences keep them.
#pragma once

#include "TeloTypes.h"

// 0 ask, 1 adapt without asking, 2 give every instrument the adaptation
// output.
int16_t GetModeAdaptation(void);
OSType GetSortieAdaptation(void);
