// The curve dialogs, until the curve editor lands: cancelled.
#include "BoutonsPortee.h"

#define FAIBLE __attribute__((weak))

FAIBLE Boolean DialogueCourbesPortee(PorteeHdl) { return false; }

FAIBLE Boolean DialogueCourbe(PorteeHdl, uint32_t) { return false; }
