// The singer files, until the singers are built: none is installed.
// Provisional.
#pragma once

#include "TeloTypes.h"

// One use of the singer files; false when they cannot be opened (quiet:
// no message).
Boolean OuvreRessourcesChanteur(Boolean silencieux);
void LibereRessourcesChanteur(void);
