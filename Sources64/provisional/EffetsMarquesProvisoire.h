// What the playback effects of marks need of modules not built yet,
// defined weak so that its owner's definition replaces it at link time.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// Renumbers the links of a score before play data are computed; nothing
// to renumber here.
void RecalculeLiens(PartitionHdl partition);
