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

__attribute__((weak)) uint8_t GetOptionsRythmeTablature(const TablaturePortee *) { return 0; }

__attribute__((weak)) uint8_t GetHampeCentreeTablature(const TablaturePortee *) { return 0; }

__attribute__((weak)) int8_t GetDecalageHampesTablature(const TablaturePortee *) { return 0; }

__attribute__((weak)) uint8_t GetDecalageLiaisonsTablature(const TablaturePortee *) { return 0; }
