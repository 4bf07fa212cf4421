// The keep-in-bar option of the lyrics palette, a run-wide byte: while set,
// in-place editing never moves syllables between bars. Weak definitions in
// GardeMesureProvisoire.cpp hold it until the palette is built.
// Provisional.
#pragma once

#include "TeloTypes.h"

Boolean GetGardeSyllabesMesure(void);
void SetGardeSyllabesMesure(Boolean garde);
