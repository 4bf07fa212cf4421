// The level-meter input the digital input dialog starts and stops, in its
// final form; weak stand-ins in EntreeNumeriqueDialoguesProvisoire.cpp
// answer that it started until the recording module provides it.
#pragma once

#include "TeloTypes.h"

Boolean StartVuMetre(void);
void StopVuMetre(void);
// The meter's level, 0..256 while it runs.
int16_t GetNiveauVuMetre(void);
