// Weak stand-in of the staff time maps: staves without a time map.
#include "ParolesProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int32_t ConvertitTempsPortee(PorteeHdl, int32_t temps) { return temps; }
