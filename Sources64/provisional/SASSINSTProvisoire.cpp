// Defaults of the adaptation preferences: ask, and the synthesiser.
#include "SASSINSTProvisoire.h"
#include "SINSTRUM.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int16_t GetModeAdaptation(void) { return 0; }
PROVISOIRE OSType GetSortieAdaptation(void) { return kSortieObsn; }
