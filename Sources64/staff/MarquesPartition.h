// The element marks of a score: the selection of single staff elements
// lives in the elements (bit 0x04 of the second flag byte); the staff's and
// the score's has-selected-elements flags only summarise it. Main thread
// only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// Bits of an element's second flag byte: selected, and the visited mark of
// the forward walk.
enum { kMarqueElementSelectionne = 0x04, kMarqueElementVisite = 0x10 };

// The staves' and the score's has-selected-elements flags recomputed from
// the elements' marks.
void RecalculeMarquesPartition(PartitionHdl partition);
