// Drawing the microtonal accidentals: each code is music font characters
// and short pen strokes drawn from the pen in the current port, strokes in
// units of the resolution over 72 times the scale, characters at the music
// size. Widths are measured once and kept for the life of the process.
// Main thread only.
#pragma once

#include "TeloTypes.h"

#include <cstddef>

// Draws the symbol from the pen; a code outside the list draws nothing.
void DessineSymboleMicrotonal(int32_t symbole, float echelle);
// The symbol's width at scale 1 (0.0 for a code outside the list).
float GetLargeurSymboleMicrotonal(int32_t symbole);
// The symbol's vertical offset, in the caller's units.
float GetDecalageSymboleMicrotonal(int32_t symbole);
// The symbol's name (UTF-8), with " (cents)" after it when asked; empty for
// a code outside the list. Returns texte.
char *GetNomSymboleMicrotonal(int32_t symbole, Boolean avecCents, char *texte, size_t taille);
// A key signature's microtonal degree, drawn at the pen at scale 1.
void DessineAccidentMicrotonal(int32_t valeur);
