// Stand-ins for the transport palette's neighbours.
#include "PaletteJoueProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void RelanceMetronome(PartitionHdl) {}
