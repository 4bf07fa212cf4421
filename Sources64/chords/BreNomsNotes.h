// Note names: the display names of the seven letters in the interface
// language, the spelling of a MIDI pitch (letter, accidental, octave) under
// an accidental code, a pitch written as text and a note name read back.
// Names are Mac Roman bytes; the table is global state of the main thread.
#pragma once

#include "TeloTypes.h"

// Each display name holds at most three bytes and its terminator.
enum { kTailleNomLettre = 4 };
// What FormateNomNote writes at most, terminator included ("Sol" + "bb" +
// an octave, or a number as wide as "-32768").
enum { kTailleMaxNomNote = 16 };

// Loads the seven names from the language kit: the letter names when the
// letter-name preference is set, else the language's syllables. Called at
// start-up and whenever that preference or the interface language changes.
// Until the first call, and for any name the kit lacks, the table holds
// the letter.
void InitNomsNotes(void);

// The display name of letter 0..6 (C..B); an empty string for any other
// value. dst holds kTailleNomLettre bytes.
void GetNomLettre(char *dst, int16_t lettre);

// The spelling of a pitch under an accidental code (low three bits: 1
// sharp, 2 default, 3 flat, 4 double sharp, 5 double flat): returns the
// letter 0..6, with the accidental code written (0 for none) and the
// octave (60 is octave 4). A spelling that lands on a black key falls back
// on the default one. Either output may be null.
int16_t EpelleHauteur(int16_t hauteur, uint8_t code, uint8_t *alteration, int16_t *octave);

// The pitch as text: "Max" for 127, the plain number up to 11, else name,
// accidental and octave; the octave is left out when octaveOmise is below
// -2 or equals it. dst holds kTailleMaxNomNote bytes (Mac Roman).
void FormateNomNote(int16_t hauteur, uint8_t code, int16_t octaveOmise, char *dst);
// The same converted to UTF-8 in place; dst holds kTailleMaxNomNote bytes.
void FormateNomNoteUTF(int16_t hauteur, uint8_t code, int16_t octaveOmise, char *dst);
// With letter names whatever the preference; the octave is always written.
void FormateNomNoteAmericain(int16_t hauteur, uint8_t code, char *dst);

// A pitch 0..127 from a note name (letter or syllable, accidentals "#" and
// "b", octave 4 by default: "C#", "Bb3", "Sol5"), "Max" or a plain number;
// -1 when the text names no pitch. The accidental code read (2 when none)
// and the count of characters read go to the outputs, which may be null.
int16_t CvtNomNoteEnPitch(const char *texte, uint8_t *alteration, int16_t *consomme);
// The same with letter names whatever the preference.
int16_t CvtNomNoteAmericainEnPitch(const char *texte);

// Reads a note letter or syllable at *position and moves past it; -1 and
// no move when none starts there. "Fad" reads as F alone, so that a chord
// name such as Fadd9 reads as F then add9.
int16_t LitLettreNote(const char **position);
// The letter and accidental code (1 sharp, 3 flat, 2 none) a text starts
// with; false, with the letter -1 and the code 2, when it names no note.
// Either output may be null.
Boolean LitNomNote(const char *texte, int16_t *lettre, uint8_t *alteration);
