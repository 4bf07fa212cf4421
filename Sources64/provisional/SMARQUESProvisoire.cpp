// Weak stand-ins of the note marks (see SMARQUESProvisoire.h).
#include "SMARQUESProvisoire.h"

__attribute__((weak)) Boolean GetDecalagePaletteMarque(uint16_t, int8_t *, int8_t *) { return false; }

__attribute__((weak)) void CalculeDecalageMarque(int16_t, uint8_t, uint8_t, int16_t *h, int16_t *v)
{
    if (h)
        *h = 0;
    if (v)
        *v = 0;
}
