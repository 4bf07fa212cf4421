// Least forms of the help palette the mouse tracking writes to.
// Provisional.
#pragma once

#include "TeloTypes.h"

// Shows a text in the help line or tip; ajuste lets the palette grow to it.
void AfficheTexteAide(const char *texte, Boolean utf8, Boolean ajuste);
// Shows help string n of the help palette (-1 clears it).
void AfficheAideItem(int16_t n);

struct SDoc;
struct ResultatClic;
// The cursor for the part of a score under the mouse (-1 the default one)
// and its help line.
int16_t GetCurseurClic(SDoc *doc, const ResultatClic *resultat);
void AfficheAideClic(SDoc *doc, const ResultatClic *resultat);
