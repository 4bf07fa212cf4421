// Provisional mark refresh: the derived values stay as stored.
#include "PlacementAccordsProvisoire.h"

__attribute__((weak)) void ActualiseMarquesElement(PartitionHdl, PorteeHdl, int32_t, int32_t) {}
