// The end of a score as its staves give it. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// The latest staff end time minus 2 over the staves not of kind 4, at
// least 0; `flag` recomputes each end time instead of reading its cache.
int32_t GetMaxValeurPortees(PartitionHdl partition, int16_t flag);
