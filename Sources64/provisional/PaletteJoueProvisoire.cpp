// Stand-ins for the transport palette's neighbours.
#include "PaletteJoueProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void DialoguePostTraitement(SDoc *) {}
PROVISOIRE Boolean IsEnregistrementNumeriqueEnCours(void) { return false; }
PROVISOIRE void RelanceMetronome(PartitionHdl) {}
