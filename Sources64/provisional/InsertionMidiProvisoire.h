// Stand-ins for what the insertion of a MIDI recording needs of dialogs not
// built yet: the note prompt (dialog 1054) and the preferences dialog
// opened at a named page.
#pragma once

#include "TeloTypes.h"

// Asks a note, typed as a name or played on the MIDI input; true, with
// *note changed, when the user confirms a valid one. A name that does not
// read as a note is refused with a warning and the prompt stays.
Boolean DialogueChoixNote(int16_t *note);
// Opens the preferences dialog at the page of that name.
void ChoisitTheme(const char *page);
