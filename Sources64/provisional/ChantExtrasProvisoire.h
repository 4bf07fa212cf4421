// The singer's extras until they are built: the hum sung on a note without
// lyrics after a rest.
#pragma once

#include "TeloTypes.h"

struct NoteChantee;
struct ParamVoix;

// Text "@ ", phonemes "+" and the voice's hum phoneme (its leading
// parenthesised label left out), "+Q" without voice or phoneme.
void RemplitSyllabeSansParole(NoteChantee *note, const ParamVoix *voix);
