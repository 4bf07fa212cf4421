// Weak stand-in for the one-line text prompt that the named marks call,
// until the dialog module provides it.
#pragma once

#include "TeloTypes.h"

struct SDoc;

// One-line prompt editing `texte` in place (at most taille - 1 bytes);
// true on OK. The stand-in answers OK with the text as it is.
Boolean DemandeTexte(const char *invite, char *texte, int16_t taille);
