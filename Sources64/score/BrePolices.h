// The standard fonts the program's texts are set in.
#pragma once

#include "BreStyleTexte.h"
#include "TeloTypes.h"

// Font number of the interface's standard font; the fixed font (-7680)
// when forced or for interface language 6.
int16_t GetPoliceStandard(int16_t force);
// The fixed standard font, plain, size 10, black.
void InitStyleStandard(StyleTexte *style);
