// Weak stand-ins for the lyrics palette's keep-in-bar option (see
// GardeMesureProvisoire.h).
// Provisional.
#include "GardeMesureProvisoire.h"

#define PROVISOIRE __attribute__((weak))

static Boolean sGarde = false;

PROVISOIRE Boolean GetGardeSyllabesMesure(void) { return sGarde; }
PROVISOIRE void SetGardeSyllabesMesure(Boolean garde) { sGarde = garde; }
