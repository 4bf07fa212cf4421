// What the language switch calls of modules not written yet: the style
// fonts of the preferences for a Japanese interface, and the singing
// synthesis's language resources. Weak stand-ins that count their calls,
// replaced when their modules land. Main thread only.
#pragma once

#include "TeloTypes.h"

// Lets the preferences adapt their fonts after a switch from `ancienne`.
void AdaptePreferencesJaponais(int16_t ancienne);
// Reloads the singing synthesis's resources of the interface language.
void RechargeRessourcesLangueVoix(void);
// How many times each was called.
int32_t GetNbAdaptationsJaponais(void);
int32_t GetNbRechargementsVoix(void);
