// What the sound-font command and the sound-base menu need of the
// conversion of one SoundFont and of the replacement-table dialog, in their
// final form; weak stand-ins in BaseSonProvisoire.cpp until those modules
// are built.
#pragma once

#include "TeloTypes.h"

// Converts the SoundFont `nom` of the current folder into instrument files.
void ImporteSoundFontDossier(const char *nom);
// False when cancelled.
Boolean DialogueRemplacementsSons(void);
