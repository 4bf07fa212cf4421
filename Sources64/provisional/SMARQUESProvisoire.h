// Stand-ins for what the note marks need of modules not written yet: the
// offsets the palettes keep per kind. Every function is weak, so that the real routine replaces it at
// link time. Provisional.
#pragma once

#include "TeloTypes.h"

// The offsets a palette placing at the note's point keeps for a kind; none
// here (false).
Boolean GetDecalagePaletteMarque(uint16_t genre, int8_t *x, int8_t *y);
// The symbol layer's default offsets of a mark kind for a placement code
// and stem flag; 0 and 0 here.
void CalculeDecalageMarque(int16_t genre, uint8_t code, uint8_t hampe, int16_t *h, int16_t *v);
