// Changing the durations of the selected notes and rests: to a chosen note
// value, divided or multiplied by a number. A generic routine applies a
// change to every selected element, in place or, with strict bar editing,
// by re-inserting each changed element at its time. The choices are
// remembered between uses of the dialog. Main thread only.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;
struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;

// 6 entries per note value from the whole note (161280 ticks) to the
// 256th: double-dotted, its triplet, dotted, its triplet, plain, its triplet.
enum { kNbDureesNotes = 54, kVariantesDuree = 6 };
extern const int32_t TableDureesNotes[kNbDureesNotes];

// Selected elements (flag 0x20).
enum { kDrapeauSelection = 0x20 };

typedef void (*ChangementElement)(PorteeHdl portee, EltPortee *element);
// Applies change to the selected elements of the document's current score;
// a range selection changes each staff to the end of the range, or to the
// end of the staff with jusquAFin (a duration chosen on the palette). 1
// when a changed element could not be put back (after the warning).
int32_t AppliqueDureesSelection(DocumentModele *doc, ChangementElement change, Boolean jusquAFin);
int16_t GetIndexDureeChoisi(void);

// What the note value of a table entry is drawn with: the music font's
// glyph, extra flags (from the 128th note on), dots and the triplet mark.
struct DescriptionDuree {
    uint8_t glyphe;
    int16_t crochets;
    int16_t points;
    Boolean triolet;
};
void DecritValeurDuree(int16_t index, DescriptionDuree *description);

// The remembered choices and the three changes the dialog applies.
void SetChoixDurees(int16_t index, int16_t diviseur, int16_t multiplicateur, Boolean proportion);
void GetChoixDurees(int16_t *index, int16_t *diviseur, int16_t *multiplicateur, Boolean *proportion);
// The chosen entry alone, kept within the table.
void SetIndexDureeChoisi(int16_t index);
// The tuplet record (10 bytes) a triplet value takes over a plain ratio.
void SetNoletChoixDurees(const uint8_t *nolet);
void ChangeDureeChoisie(PorteeHdl portee, EltPortee *element);
void DiviseDuree(PorteeHdl portee, EltPortee *element);
void MultiplieDuree(PorteeHdl portee, EltPortee *element);
