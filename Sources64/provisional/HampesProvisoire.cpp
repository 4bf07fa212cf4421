// Provisional stand-ins for the stem code: each does the least its callers
// need until its own module replaces it.
#include "HampesProvisoire.h"

#include "BREPOBJ.h"
#include "Portees.h"
#include "TempsElements.h"

__attribute__((weak)) void ActualiseSensHampesParElement(PartitionHdl) {}

__attribute__((weak)) Boolean IsSelectionDiscontinue(PartitionHdl) { return false; }

__attribute__((weak)) Boolean IsPorteeSelectionnee(PorteeHdl) { return false; }

__attribute__((weak)) Boolean GetPrefSensHampesParElement(void) { return false; }
