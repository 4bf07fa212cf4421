// The note prompt (dialog 1054): a note typed as its name or played on the
// MIDI input. Main thread only.
#pragma once

#include "TeloTypes.h"

// True, with *hauteur replaced, when the user confirmed a valid note; a
// name that does not read as a note is refused with a warning and the
// prompt stays. Cancel leaves *hauteur as it was.
Boolean DialogueSaisieNote(int16_t *hauteur);
