// Weak stand-ins: no note is chosen and no preferences page opens.
#include "InsertionMidiProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean DialogueChoixNote(int16_t *) { return false; }
PROVISOIRE void ChoisitTheme(const char *) {}
