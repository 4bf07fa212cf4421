// The fretboard dialog (dialog 1025): the strings of a fretted tablature
// (up to sixteen, each its open pitch, fret count and first fret), its
// transposition and display mode, shown as eighth notes on a small staff
// (one column of 24 pixels a string); the tuning is saved to and loaded
// from a fretboard file (".gaf") and saved as a neck definition in the
// user's necks folder. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct TablaturePortee;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kDialogueManche = 1025,
    kListeModesManche = 1060, // entry mode + 1
    kMotFichierManche = 0x9960,
    kModeMancheMax = 100
};

// Runs the dialog on a copy of the record; true when closed with OK, the
// record then holding the strings in use (in order), their count, the
// display mode and the transposition.
Boolean DialogueManche(TablaturePortee *tablature);
// Fills the items and the staff's sixteen notes from a record.
void RemplitDialogueManche(DialogPtr dialogue, PorteeHdl portee, const TablaturePortee *tablature);
// Draw procedure of the staff item.
void DessinePorteeManche(DialogPtr dialogue, int16_t item);

// The fretboard file: big-endian words 0x9960, the string count n, n
// triples (open pitch, fret count, first fret), the display mode. The
// record's first string count strings are written. True when every write,
// the flush and the close succeeded (the old file stays otherwise).
Boolean EcritFichierFrettes(const char *chemin, const TablaturePortee *tablature);
// Reads a fretboard file into the record: the layout above, or the older
// one (a fret count F of 255 or less, n, n open pitches: F frets and first
// fret 0 each, the mode kept). A mode above 100 becomes 0. False, the
// record untouched, for a file that cannot be opened, ends early, or
// counts fewer than 0 or more than 16 strings.
Boolean LitFichierFrettes(const char *chemin, TablaturePortee *tablature);
// The string under a click at h on the staff item whose left edge is
// `gauche` (notes from `debutNotes` pixels on, 24 pixels a string); -1
// outside the sixteen columns.
int16_t ColonneCordeManche(int16_t h, int16_t gauche, int16_t debutNotes);
// The natural pitch (C major) of a diatonic step, 35 being middle C (60).
int16_t HauteurDegreManche(int16_t degre);
