// Stand-in for the effect-mark module's bar removal over a (count, handle)
// list, as a bar band's effect marks use it. Weak: the effect-mark module's
// own routine replaces it. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// Bars premiere .. premiere + nombre - 1 leave the score: a mark's start or
// end at or after their end moves back by their length, one inside them
// goes to their start; nothing is removed. Returns the first bar's start.
int32_t SupprimeMesuresFXListe(PartitionHdl partition, int16_t *nbFX, Handle fx, int16_t premiere, int16_t nombre);
