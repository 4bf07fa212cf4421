// Stand-ins for what printing calls of modules not written yet: the dock.
// Weak: the real routines replace them at link time. Provisional.
#pragma once

#include "TeloTypes.h"

// The dock hidden and shown again around full-window work (nothing yet).
void CachePaletteFlottante(void);
void MontrePaletteFlottante(void);
