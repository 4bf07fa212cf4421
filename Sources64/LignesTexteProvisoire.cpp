// Weak stand-ins of the chord module's list services: no chord list yet.
#include "LignesTexteProvisoire.h"

#define PROVISOIRE __attribute__((weak))

static int32_t sNbConversions = 0;

PROVISOIRE int32_t GetNbEntreesListeAccords(PorteeHdl) { return 0; }
PROVISOIRE Boolean GetIdDiagrammeEntreeAccords(PorteeHdl, int32_t, uint32_t *) { return false; }
PROVISOIRE void ConvertitListeAccordsPortee(PorteeHdl, int16_t) { sNbConversions++; }
PROVISOIRE int32_t GetNbConversionsListeAccords(void) { return sNbConversions; }
