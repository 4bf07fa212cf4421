// Stand-ins for the neighbouring palettes.
#include "PalettesVoisinesProvisoire.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void DeselectionnePaletteDock(int16_t) {}
PROVISOIRE void OuvreMailSupport(Boolean, const char *) {}
