// The map folders the map file choice lists, until the folder table
// exists: the installation's "MidiMap/" and the user's
// "Zelvor Documents/Settings/MidiMap/". Main thread only.
#pragma once

#include "TeloTypes.h"

#include <cstddef>

// The folder of map kind genre (0 the application's, else the user's), with
// a trailing "/"; false when it cannot be located. The user's folder is
// created when missing.
Boolean GetCheminDossierMidiMap(uint8_t genre, char *chemin, size_t taille);
