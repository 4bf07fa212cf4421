// The sound-font import says it is not available yet; the replacement
// table dialog answers as cancelled.
#include "BaseSonProvisoire.h"
#include "BreAlertes.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void ImporteSoundFont(void) { Avertissement(nullptr, true, "%s", "Sound font import is not available."); }

PROVISOIRE Boolean DialogueRemplacementsSons(void) { return false; }
