// A staff's instrument transposition: the interval in semitones between its
// written and its sounding pitch, kept in the staff's instrument slot. The
// dialog offers the transposing-instrument presets or a typed note and
// octave, and how the change applies; the change itself moves the key
// signatures, the notes when asked, and splits the slot off when other
// staves share it. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct SDoc;
struct DocumentModele;
struct Portee;
typedef Portee **PorteeHdl;

// How a change applies: 0 and 3 keep the written notes (the sounding music
// moves), 1 and 2 move the written notes so that the sounding music stays.
enum { kTranspositionSonne = 0, kTranspositionEcrit = 1, kTranspositionEcritAussi = 2, kTranspositionArmures = 3 };

// Dialog 1111 on *valeur (in and out); *mode gets the way it applies.
// True for OK.
Boolean DialogueTransposition(int16_t *valeur, int16_t *mode);
// The dialog on the staff's transposition, then the change as one undo
// step; false on Cancel.
Boolean DialogueTranspositionPortee(SDoc *doc, PorteeHdl portee);
// Gives the staff's instrument the transposition `valeur`; true.
Boolean ChangeTranspositionPortee(DocumentModele *doc, PorteeHdl portee, int16_t valeur, int16_t mode);

// The preset list's entry whose number is `valeur` (from entry 2 on), 1
// when none matches.
int16_t ChercheRangPresetTransposition(int16_t valeur);
// The dialog's note and octave texts of a transposition, and back.
void TexteTransposition(int16_t valeur, char *note, int16_t *octave);
int16_t ValeurTransposition(int16_t hauteurNote, int16_t octave);
// Drawing procedures of the preset and mode buttons (items 3 and 6).
void DessineItemPreset(DialogPtr dialogue, int16_t item);
void DessineItemModeTransposition(DialogPtr dialogue, int16_t item);
