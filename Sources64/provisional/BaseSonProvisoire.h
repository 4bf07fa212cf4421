// What the sound-font command needs of the conversion of one SoundFont, in
// its final form; a weak stand-in in BaseSonProvisoire.cpp until that
// module is built.
#pragma once

#include "TeloTypes.h"

// Converts the SoundFont `nom` of the current folder into instrument files.
void ImporteSoundFontDossier(const char *nom);
