// Provisional stand-ins for the stem code: each does the least its callers
// need until its own module replaces it.
#include "HampesProvisoire.h"

#include "BREPOBJ.h"
#include "Portees.h"
#include "TempsElements.h"

__attribute__((weak)) Boolean IsPorteeSelectionnee(PorteeHdl) { return false; }
