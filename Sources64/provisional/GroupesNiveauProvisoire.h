// Stand-in for the nesting level the staff-group operations give a new
// group, as far as the MusicXML import needs it. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// The level for a new group over staves premiere..derniere: 2 without any
// group, else the largest of 2 and, for every group overlapping that range,
// its level + 12 for a brace or + 6 for another symbol. `vue` is ignored
// (the import passes none).
int16_t GetNiveauLibreGroupe(PartitionHdl partition, const void *vue, int16_t premiere, int16_t derniere);
