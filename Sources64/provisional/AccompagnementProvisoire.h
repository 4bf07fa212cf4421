// What accompaniment generation needs of the chord modules not built yet,
// defined weak so that its owner's definition replaces it at link time.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// Removes definition i (and its pattern) from the score's list.
void SupprimeDefinitionAccordeon(PartitionHdl partition, int16_t i);
