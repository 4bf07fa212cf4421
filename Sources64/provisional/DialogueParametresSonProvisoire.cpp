// No stored mark settings yet: forgetting does nothing, and a reload keeps
// the mark's values.
#include "DialogueParametresSonProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void OublieReglageMarque(int16_t) {}
PROVISOIRE void OublieReglagesMarques(void) {}
PROVISOIRE void AppliqueParametresMarque(PorteeHdl, int16_t, EltPortee *) {}
PROVISOIRE void RechargeParametresMarque(int16_t, EltPortee *) {}
