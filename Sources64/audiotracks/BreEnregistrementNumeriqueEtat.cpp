// Whether a digital recording runs (see BreEnregistrementNumerique.h).
#include "BreEnregistrementNumerique.h"

#include <atomic>

extern std::atomic<uint8_t> gEnregistrementNumerique;

Boolean IsEnregistrementNumeriqueEnCours(void) { return gEnregistrementNumerique.load() != 0; }
