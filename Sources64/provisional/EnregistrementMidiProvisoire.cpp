// Weak stand-ins for MIDI recording's neighbours: the window and the
// sequencer do nothing and the palette's mode is 0.
#include "EnregistrementMidiProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void LibereEnregistrementPartition(void) {}
PROVISOIRE void RafraichitFenetreEnregistrement(void) {}
PROVISOIRE Boolean OuvreSequenceurEnregistrement(int16_t) { return false; }
PROVISOIRE void FermeSequenceurEnregistrement(void) {}
PROVISOIRE void EchoEntreeMidiPortee(PorteeHdl) {}
PROVISOIRE int16_t GetModeEnregistrementPalette(void) { return 0; }
