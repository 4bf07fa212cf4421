// Weak stand-ins for the audio recorder: the recording window does nothing.
#include "EnregistrementMidiProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void LibereEnregistrementPartition(void) {}
PROVISOIRE void RafraichitFenetreEnregistrement(void) {}
