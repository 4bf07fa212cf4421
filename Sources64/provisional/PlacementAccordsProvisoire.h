// Stand-in for the staff objects' refresh of an element's attached marks
// until that module exists; weak, so the real routine replaces it at link
// time. Provisional.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

// Recomputes the values the marks of element i derive (provisional: keeps
// them as stored).
void ActualiseMarquesElement(PartitionHdl partition, PorteeHdl portee, int32_t i, int32_t argument);
