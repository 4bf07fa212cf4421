// The note-name reader the harmonica editor needs of the note-name module,
// in its final form; a weak stand-in in DefHarmonicaProvisoire.cpp reads
// letter names until that module is built.
#pragma once

#include "TeloTypes.h"

// A pitch 0..127 from a note name ("C#4", "Bb3", "G" for octave 4, "Max")
// or a plain number; -1 when the text names no note. Both outputs may be
// null.
int16_t CvtNomNoteEnPitch(const char *texte, uint8_t *alteration, int16_t *consomme);
