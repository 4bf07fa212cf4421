// A staff's instrument transposition: the interval in semitones between its
// written and its sounding pitch, kept in the staff's instrument slot. The
// change moves the key signatures, the notes when asked, and splits the
// slot off when other staves share it; its dialog is
// dialogs/staff/DialogueTransposition.h's. Main thread only.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;
struct Portee;
typedef Portee **PorteeHdl;

// How a change applies: 0 and 3 keep the written notes (the sounding music
// moves), 1 and 2 move the written notes so that the sounding music stays.
enum { kTranspositionSonne = 0, kTranspositionEcrit = 1, kTranspositionEcritAussi = 2, kTranspositionArmures = 3 };

// Gives the staff's instrument the transposition `valeur`; true.
Boolean ChangeTranspositionPortee(DocumentModele *doc, PorteeHdl portee, int16_t valeur, int16_t mode);

// The preset list's entry whose number is `valeur` (from entry 2 on), 1
// when none matches.
int16_t ChercheRangPresetTransposition(int16_t valeur);
// The dialog's note and octave texts of a transposition, and back.
void TexteTransposition(int16_t valeur, char *note, int16_t *octave);
int16_t ValeurTransposition(int16_t hauteurNote, int16_t octave);
// Entry k of the transposing-instrument preset list ('STR#' 1056): its
// number, and its label (the text after the first space). False past the
// list or for an empty entry.
Boolean PresetTransposition(int16_t k, int16_t *valeur, const char **libelle);
