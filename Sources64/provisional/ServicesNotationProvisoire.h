// Notation-object services the key transposition calls: a key rebuilt on a
// new tonic with its degrees' alterations kept (microtonal degrees become
// custom). Main thread only.
#pragma once

#include "TeloTypes.h"

struct Tonalite;

// Builds on the tonic (degree 0..6, spelling 1..5) a key whose scale degrees
// carry the same intervals above the tonic as the source key's; a degree
// that needs more than a sharp or a flat becomes custom (code 6, its value
// the alteration in cents). Mode, display option and name are kept.
void ConstruitTonaliteTransposee(const Tonalite *source, uint8_t degreTonique, uint8_t alterationTonique,
                                 Tonalite *resultat);
