// Weak stand-in for the one-line text prompt: it accepts the text unchanged.
#include "BreMarquesProvisoire.h"


__attribute__((weak)) Boolean DemandeTexte(const char *, char *, int16_t) { return 1; }

