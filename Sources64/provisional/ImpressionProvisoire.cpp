// Stand-ins for the printing's neighbours (see the header). Provisional.
#include "ImpressionProvisoire.h"

#include "Digests.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void MD5Fold(const void *octets, uint32_t n, uint32_t *valeur)
{
    uint32_t v = 0;
    TeloMD5Compute(octets, n, &v, 1);
    if (valeur)
        *valeur = v;
}

PROVISOIRE void CachePaletteFlottante(void) {}

PROVISOIRE void MontrePaletteFlottante(void) {}
