// Stand-in for what the header tools need of modules not built yet: the
// key change of the score-level objects. Weak, so the real routine
// replaces it at link time. Provisional.
#pragma once

#include "EntetesOutils.h"

// Passing a key change to the score-level objects (nothing yet).
void AdapteTonaliteObjetsPartition(PartitionHdl partition, const Tonalite *ancienne, const Tonalite *nouvelle,
                                   int16_t mesure, int16_t fin, int16_t mode, Boolean drapeau);
