// Stand-ins for what the insertion of a MIDI recording needs of dialogs not
// built yet: the note chooser (dialog 1054) and the preferences dialog
// opened at a named page.
#pragma once

#include "TeloTypes.h"

// Asks a note; true, with *note changed, when the user confirms one.
Boolean DialogueChoixNote(int16_t *note);
// Opens the preferences dialog at the page of that name.
void ChoisitTheme(const char *page);
