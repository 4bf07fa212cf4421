// Text-line layout and the singing-voice chooser, until their modules
// exist: the rows keep their place and the chooser is cancelled.
#include "PorteeTexte.h"

#define FAIBLE __attribute__((weak))

FAIBLE void RepositionneTextesLigne(PorteeHdl, int16_t, uint8_t) {}

FAIBLE Boolean DialogueLangueVoix(PorteeHdl) { return false; }
