// Saving an effect preset under a name the user picks in the save dialog.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct ObjetFX;

// Asks for a file name (proposing the preset's) and writes the preset;
// true when written. A name that had to take the ".fx" extension and names
// an existing file is replaced only when the user says so.
Boolean SauveFichierFx(const ObjetFX *fx);
