// Stand-ins for the note prompt and the preferences dialog, whose owners
// are not built yet. The note prompt is the chord kit's note prompt; the
// preferences page opens nothing.
#include "InsertionMidiProvisoire.h"
#include "SaisieNote.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean DialogueChoixNote(int16_t *note) { return DialogueSaisieNote(note); }

PROVISOIRE void ChoisitTheme(const char *) {}
