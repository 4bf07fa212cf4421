// The scale builder the key names need, until the score model has it.
// Weak stand-in in BreUserPanesProvisoire.cpp. Provisional.
#pragma once

#include "BreUserPanes.h"

// Fills the per-degree accidentals of the key's scale (1 sharp, -1 flat,
// 0 none) from its tonic, the tonic's accidental and the mode.
void CalculeGammeTonalite(TonaliteNommee *tonalite);
