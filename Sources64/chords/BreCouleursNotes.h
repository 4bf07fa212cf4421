// Note colours: a colour, an accidental sign and the sign's ink for each
// pitch class, or for each interval above a chord's root. The chord
// diagrams paint their finger dots with them. Constant tables.
#pragma once

#include "TeloTypes.h"

struct RGBColor;

// The colour of pitch class `classe` (a value outside 0..11, negative ones
// included, takes the last row); *signe gets '+' or 0, *blanc 1 when the
// sign is drawn in white. The colour belongs to the table.
const RGBColor *GetCouleurNoteAbsolue(int16_t classe, char *signe, uint8_t *blanc);
// The same by interval above the root; the sign is '+', '-' or 0.
const RGBColor *GetCouleurNoteRelative(int16_t intervalle, char *signe, uint8_t *blanc);
