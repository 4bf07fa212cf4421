// The first bar shown on a page of a score's pages table. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// The first bar of the page's first system; the number of pages for a
// page that holds no system or lies outside the table.
int16_t GetPremiereMesurePage(PartitionHdl partition, int16_t page);
