// The level meter starts without capturing anything yet.
#include "EntreeNumeriqueDialoguesProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean StartVuMetre(void) { return true; }
PROVISOIRE void StopVuMetre(void) {}
PROVISOIRE int16_t GetNiveauVuMetre(void) { return 0; }
