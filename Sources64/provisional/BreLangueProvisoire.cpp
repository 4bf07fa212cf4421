// Weak stand-ins of the language switch; see the header.
#include "BreLangueProvisoire.h"

static int32_t sNbRechargements;

__attribute__((weak)) void RechargeRessourcesLangueVoix(void) { sNbRechargements++; }
int32_t GetNbRechargementsVoix(void) { return sNbRechargements; }
