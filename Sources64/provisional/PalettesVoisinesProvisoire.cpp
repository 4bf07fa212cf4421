// Stand-ins for the neighbouring palettes.
#include "PalettesVoisinesProvisoire.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void OuvreMailSupport(Boolean, const char *) {}
