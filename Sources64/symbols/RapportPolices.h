// Fonts that a document named but this system does not have: the list of
// missing fonts and the list of substitutions ("old=>new"), each name kept
// once, reported after a document is loaded. Main thread only.
#pragma once

#include "TeloTypes.h"

enum { kPoliceManquante = 0, kPoliceSubstituee = 1 };

// Clears both lists before a load.
void InitRapportPolices(void);
// Records `texte` once in the list of its kind.
void NoteFontSubstituee(const char *texte, int16_t genre);
// The comma-separated list of a kind ("" when empty); valid until the next
// change of the lists.
const char *GetListePolicesRapport(int16_t genre);
// After a load: application string 484 with the missing fonts and 561 with
// the substituted ones, each when its warning preference is on and its
// list is not empty, filled with the document's name and the list.
void RapportPolicesDocument(const char *nomDocument);
