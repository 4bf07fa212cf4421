// What the language switch calls of modules not written yet: the singing
// synthesis's language resources. A weak stand-in that counts its calls,
// replaced when its module lands. Main thread only.
#pragma once

#include "TeloTypes.h"

// Reloads the singing synthesis's resources of the interface language.
void RechargeRessourcesLangueVoix(void);
// How many times it was called.
int32_t GetNbRechargementsVoix(void);
