// Until mark effects are applied to staves, a trial applies nothing and a
// reload keeps the mark's values.
#include "DialogueParametresSonProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void AppliqueParametresMarque(PorteeHdl, int16_t, EltPortee *) {}
PROVISOIRE void RechargeParametresMarque(int16_t, EltPortee *) {}
