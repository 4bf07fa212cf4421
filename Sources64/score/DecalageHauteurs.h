// Edit > Shift Pitches: the notes of the selection move by scale steps.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;

// Moves every selected note `pas` scale steps up (positive) or down in the
// key and the accidentals in force where it stands; the note is then spelt
// as the key gives. Rests, notes that would leave 0..127 and staves whose
// strings are not edited keep their pitches. Marks the score for layout and
// the document modified and redraws when anything moved. The caller opens
// the undo unit and brackets playback.
void DecaleHauteursSelection(DocumentModele *doc, int16_t pas);
