// Trimming bars to their content: the empty stretch that every shown
// standard staff leaves at the end of a bar (a phantom bar rest) is cut
// off, the bar takes the time signature of its new length, and the texts
// and dynamics of the cut stretch go with it. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;

Boolean DialogueRaccourcitMesures(SDoc *doc);
void RaccourcitMesures(PartitionHdl partition, int16_t premiere, int16_t nombre, Boolean affiche);
