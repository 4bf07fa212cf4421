// Stand-in for the quantise dialog of an opened MIDI file (dialog 1052):
// it answers as a script set for it, or with its default button and the
// channel field left as shown. Main thread only.
#pragma once

#include "TeloTypes.h"

// Buttons: 1 quantise, 2 do not quantise. `canal` holds the percussion
// channel shown in field 3 (1-based) and receives the one typed.
int16_t DialogueQuantificationImport(int16_t boutonDefaut, int16_t *canal);
// The next answers: a button (0: the default one) and a channel (-1: as
// shown).
void SetReponseQuantificationImport(int16_t bouton, int16_t canal);
