// Score-editing services the key transposition calls: transposing the
// score's selection by semitones. Until the selection operations exist the
// calls are recorded. Main thread only.
#pragma once

#include "BreDocument.h"

struct Partition;
typedef Partition **PartitionHdl;

void TransposeSelectionDemiTons(PartitionHdl partition, int16_t demiTons);
struct AppelTransposeSelection {
    LongRect selection; // start time, end time, first staff, last staff
    int16_t demiTons;
};
int32_t GetNbAppelsTransposeSelection(void);
AppelTransposeSelection GetAppelTransposeSelection(int32_t i);
void RemetAZeroAppelsTransposeSelection(void);
