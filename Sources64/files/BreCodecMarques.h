// The native file's block of a score's named marks, through the current
// file of the native format: a count then per mark its name, bar, hidden
// byte and 15 reserved bytes. Main thread only, like the current file.
#pragma once

#include "TeloTypes.h"

// Writes the marks (a handle of MarqueNommee records, null for none).
void EcritMarquesNommees(Handle marques);
// Reads the block; keeps only marks on bars 0 .. nbMesures - 1 and gives
// null for none (tag 'cibl').
Handle LitMarquesNommees(int16_t nbMesures);
