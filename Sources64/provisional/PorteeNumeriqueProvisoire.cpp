// Track services that the sample streams will provide: until they exist a
// stream is always reachable and a format change only stores the values.
#include "PorteeNumerique.h"
#include "Portees.h"

#define FAIBLE __attribute__((weak))

FAIBLE Boolean VerifieFluxDisponible(int16_t) { return true; }

FAIBLE Boolean DefinitFormatPisteNumerique(PorteeHdl portee, uint32_t frequence, int16_t bits)
{
    if (!portee)
        return false;
    if (frequence)
        (*portee)->frequencePiste = frequence << 16;
    if (bits)
        (*portee)->bitsPiste = (uint16_t)bits;
    return true;
}
