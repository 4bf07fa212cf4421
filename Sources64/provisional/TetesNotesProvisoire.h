// Stand-ins for services the head and figure drawing calls before their
// own modules exist: every one is weak, so the real routine replaces it at
// link time. Provisional.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct AttributsElement;


