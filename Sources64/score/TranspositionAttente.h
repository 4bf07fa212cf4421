// Staff transpositions requested while the score could not be rebuilt
// (reading a document, applying a model, restoring an undo unit): each is
// recorded on its staff and flagged on the score, then applied in one pass.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

uint8_t GetTranspositionEnAttente(PartitionHdl partition);
int32_t AppliqueTranspositionEnAttente(PartitionHdl partition);
// 1 when a staff was transposed, else 0.
int32_t AppliqueTranspositionEnAttenteRes(PartitionHdl partition);
