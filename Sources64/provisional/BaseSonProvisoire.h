// What the sound-base menu needs of the sound-font import and of the
// replacement-table dialog, in their final form; weak stand-ins in
// BaseSonProvisoire.cpp until those modules are built.
#pragma once

#include "TeloTypes.h"

void ImporteSoundFont(void);
// False when cancelled.
Boolean DialogueRemplacementsSons(void);
