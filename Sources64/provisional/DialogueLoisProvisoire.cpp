// Weak stand-ins: the chooser keeps the slot it was given; the labels are
// drawn from the rules when the staff is drawn, so nothing is kept here.
#include "DialogueLoisProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int16_t ChoisitInstrument(PartitionHdl, PorteeHdl, int16_t slot) { return slot; }
PROVISOIRE void RecalculeNomsLois(PorteeHdl) {}
