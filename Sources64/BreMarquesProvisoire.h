// Weak stand-ins for the one-line text prompt and the navigation bar's
// jump to a bar that the named marks call, until those modules exist.
#pragma once

#include "TeloTypes.h"

struct SDoc;

// One-line prompt editing `texte` in place (at most taille - 1 bytes);
// true on OK. The stand-in answers OK with the text as it is.
Boolean DemandeTexte(const char *invite, char *texte, int16_t taille);
// Scrolls the pane to the bar. The stand-in records the call.
void AllerMesure(SDoc *pane, int16_t mesure);
