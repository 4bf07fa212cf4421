// Weak stand-ins: the real routines replace them at link time.
#include "SonsNotationProvisoire.h"

#include "BreSonsInstrument.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int32_t GetNumeroSonMidi(int16_t programme, uint16_t banque) { return NumeroSonMidi(programme, banque); }

PROVISOIRE int32_t GetNumeroSonPercussion(int16_t kit, int16_t touche)
{
    if (touche < 0)
        touche = 0;
    return NumeroSonBase(kit, touche);
}
