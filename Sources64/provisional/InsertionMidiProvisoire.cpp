// Stand-in for the note prompt, whose owner is not built yet: the chord
// kit's note prompt.
#include "InsertionMidiProvisoire.h"
#include "SaisieNote.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean DialogueChoixNote(int16_t *note) { return DialogueSaisieNote(note); }
