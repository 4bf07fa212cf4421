// The predefined-effects browser (dialog 10003): the ".fx" presets of the
// installation's effects folder and of the user's, listed by their name
// (the file name when the preset has none), the last choice kept in
// "PredefFx.cfg" of the user's settings. Interface thread only.
#pragma once

#include "TeloTypes.h"

#include <stddef.h>

// True with the chosen preset's full path.
Boolean ChoisitFxPredefini(char *chemin, size_t taille);

// The presets offered, in list order: full paths and shown names, each
// entry of `taille` bytes; their number (at most `max`).
int16_t ListeFxPredefinis(char (*chemins)[1024], char (*noms)[256], int16_t max);
