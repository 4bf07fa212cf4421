// The singer reads a staff's lyrics, made UTF-16, one character at a time:
// markup groups are skipped, quotation marks, group brackets and ellipses
// dropped, apostrophe-like signs and "=" read as an apostrophe and a
// carriage return as a comma. The reader keeps no state of its own.
#pragma once

#include "TeloTypes.h"

enum { kModeParolesCapitales = 3 };

// Reads the code unit under *curseur and moves past what it consumed. The
// result, also stored in *caractere, is 0 at the end of the text (the
// cursor then stays on the terminating 0) and for what yields no character
// (a skipped group, a dropped sign): the code unit under the cursor tells
// them apart. In mode 3 *capitale is set when the unit read is an ASCII
// capital; every call clears it first.
int32_t LitCaractereParoles(const uint16_t **curseur, uint16_t *caractere, int32_t mode, uint8_t *capitale);
