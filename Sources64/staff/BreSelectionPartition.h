// The range of a score its record keeps selected (staves top to bottom,
// times left to right), as the model work on the selection reads it. The
// editing view sets it and draws it (BreSelection.h). Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// The stored rectangle normalised: staves in order and bounded below by 0,
// times in order, the last staff not beyond the score.
void GetSelectionPartition(PartitionHdl partition, LongRect *selection);
