// Weak stand-ins: see TexteLibreProvisoire.h.
#include "TexteLibreProvisoire.h"

// Weak, so an ordinary definition of either name wins at link time.
#define PROVISOIRE __attribute__((weak))

PROVISOIRE int16_t GetEpaisseurCadreTexte(void) { return 0; }
PROVISOIRE int16_t GetMargeCadreTexte(void) { return 0; }
