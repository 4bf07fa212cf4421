// Weak stand-in for the link renumbering.
#include "EffetsMarquesProvisoire.h"

#include "BREPOBJ.h"

__attribute__((weak)) void RecalculeLiens(PartitionHdl) {}
