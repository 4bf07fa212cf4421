// Weak stand-ins for the audio recorder: the recording window does nothing
// and no digital recording starts.
#include "EnregistrementMidiProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void LibereEnregistrementPartition(void) {}
PROVISOIRE void RafraichitFenetreEnregistrement(void) {}
PROVISOIRE void DemarreEnregistrementNumerique(SDoc *, int32_t, int32_t) {}
