// Stand-in for what the insertion of a MIDI recording needs of a dialog not
// built yet: the note prompt (dialog 1054).
#pragma once

#include "TeloTypes.h"

// Asks a note, typed as a name or played on the MIDI input; true, with
// *note changed, when the user confirms a valid one. A name that does not
// read as a note is refused with a warning and the prompt stays.
Boolean DialogueChoixNote(int16_t *note);
