// The neck reference blocks of the native score file, until the neck table
// of the fretted instruments exists: a reference is read and written by its
// identifier alone. A neck definition found embedded in a file is read
// through and dropped (no table to join), and none is ever embedded on
// writing. Provisional. Main thread only (the current file).
#pragma once

#include "TeloTypes.h"

// Reads a neck reference block at the current file position and returns the
// neck's identifier; the old piano-diagram identifier 4000 reads as 0.
int32_t LitManche(void);
// Writes a neck reference block: the identifier and no embedded definition.
void EcritManche(int32_t identifiant);
