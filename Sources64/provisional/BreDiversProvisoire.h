// What the shared operations call in modules not built yet: the text-line
// re-layout. All weak, provisional.
#pragma once

#include "BreDocument.h"

struct Partition;
typedef Partition **PartitionHdl;

int32_t RecalculeParolesPartition(PartitionHdl partition);
