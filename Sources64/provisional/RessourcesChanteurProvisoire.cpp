// The singer files, until the singers are built: none is installed, so the
// singing palette shows its "not installed" look. Provisional.
#include "RessourcesChanteurProvisoire.h"

Boolean OuvreRessourcesChanteur(Boolean) { return false; }
void LibereRessourcesChanteur(void) {}
