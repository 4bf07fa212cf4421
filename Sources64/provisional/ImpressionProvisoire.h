// Stand-ins for what printing calls of modules not written yet: the
// application's MD5 fingerprint and the dock.
// Weak: the real routines replace them at link time. Provisional.
#pragma once

#include "TeloTypes.h"

// The MD5 digest of a block folded to 32 bits (its four big-endian words
// exclusive-ored).
void MD5Fold(const void *octets, uint32_t n, uint32_t *valeur);
// The dock hidden and shown again around full-window work (nothing yet).
void CachePaletteFlottante(void);
void MontrePaletteFlottante(void);
