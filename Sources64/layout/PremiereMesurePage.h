// The first bar shown on a page of a score's pages table, and the page
// that shows a bar. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// The first bar of the page's first system; the number of pages for a
// page that holds no system or lies outside the table.
int16_t GetPremiereMesurePage(PartitionHdl partition, int16_t page);

// The page that shows a bar: the last page whose first system starts at or
// before it (past the end, the last page with a system); -1 for a bar
// before the first system and without pages. Pages without a system are
// never the answer.
int16_t GetPageDeMesure(PartitionHdl partition, int16_t mesure);
