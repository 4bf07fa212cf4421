// Least form of the small pixel icon editor that the effects editor calls
// (dialog 10002): the icon is left as it is. Provisional.
#pragma once

#include "TeloTypes.h"

// Edits an indexed-colour icon of width x height pixels with its 256-entry
// colour table (red, green, blue, used flag) in place; true when changed.
Boolean EditeIconeFX(int16_t dialogue, int16_t largeur, int16_t hauteur, uint8_t *couleurs, uint8_t *pixels);
