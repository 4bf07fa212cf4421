// Text styles of the preferences and the standard fonts. The style record
// documents store is score/BreStyleTexte.h's.
#pragma once

#include "BreStyleTexte.h"
#include "TeloTypes.h"

// Font number of the interface's standard font; the fixed font (-7680)
// when forced or for interface language 6.
int16_t GetPoliceStandard(int16_t force);

// The text style preferences (GetStylePref, InitStyleStandard ...).
#include "BreStylesPref.h"
