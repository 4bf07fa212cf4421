// Least forms of the services the file handlers call. Provisional.
#include "BreEvenementsHautNiveauProvisoire.h"

#define PROVISOIRE __attribute__((weak))

// Without the kit installer no resource file is installed; it is still
// taken, so it never opens as a score.
