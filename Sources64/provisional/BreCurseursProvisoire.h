// Least forms of the help palette the mouse tracking writes to.
// Provisional.
#pragma once

#include "TeloTypes.h"

// Shows a text in the help line or tip; ajuste lets the palette grow to it.
void AfficheTexteAide(const char *texte, Boolean utf8, Boolean ajuste);
// Shows help string n of the help palette (-1 clears it).
void AfficheAideItem(int16_t n);
