// Stand-ins for the printing's neighbours (see the header). Provisional.
#include "ImpressionProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void CachePaletteFlottante(void) {}

PROVISOIRE void MontrePaletteFlottante(void) {}
