// What the sound-font command needs of the conversion of one SoundFont,
// and the sound-base list's rows of the availability of their sounds, in
// their final form; weak stand-ins in BaseSonProvisoire.cpp until those
// modules are built.
#pragma once

#include "TeloTypes.h"

// Converts the SoundFont `nom` of the current folder into instrument files.
void ImporteSoundFontDossier(const char *nom);
// Whether the sound of row `ligne` of the sound-base list is available in
// the open base's files (a sound known only by its name is not).
Boolean BaseSonDisponible(int16_t ligne);
