// Weak stand-ins of the language switch; see the header.
#include "BreLangueProvisoire.h"

static int32_t sNbAdaptations, sNbRechargements;

__attribute__((weak)) void AdaptePreferencesJaponais(int16_t) { sNbAdaptations++; }
__attribute__((weak)) void RechargeRessourcesLangueVoix(void) { sNbRechargements++; }
int32_t GetNbAdaptationsJaponais(void) { return sNbAdaptations; }
int32_t GetNbRechargementsVoix(void) { return sNbRechargements; }
