// The ABC tune body interpreter: the text of one part of a tune read
// character by character into notes, rests, chords, tuplets, bar lines and
// the commands that stand for header fields met in the music.
#pragma once

#include "BreAbcLecture.h"

// 1 to go on with the build, 0 to stop it. The letter '?' names the tune's
// first part; a space does nothing.
int16_t InterpretePartieABC(DocumentModele *doc, MorceauABC *morceau, int16_t lettre);
// Emits the pending element and starts a note of that semitone above C.
void DebuteNoteABC(MorceauABC *morceau, int16_t demiTon);
// The character table of the interpreter, for its tests: 0 skipped, 1 a
// character the interpreter acts on, -1 an illegal character.
int16_t ClasseCaractereABC(unsigned char c);
