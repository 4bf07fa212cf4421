// The singing-voice chooser, until its module exists: it is cancelled.
#include "PorteeTexte.h"

#define FAIBLE __attribute__((weak))

FAIBLE Boolean DialogueLangueVoix(PorteeHdl) { return false; }
