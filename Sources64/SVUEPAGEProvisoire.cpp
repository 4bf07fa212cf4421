// The counted preferences write (see the header).
#include "SVUEPAGEProvisoire.h"

static int32_t sSauvegardes;

void SauvePreferences(void) { sSauvegardes++; }

int32_t GetNbSauvegardesPreferences(void) { return sSauvegardes; }
