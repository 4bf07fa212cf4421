// Changing the durations of the selected notes and rests: to a chosen note
// value, divided or multiplied by a number. A generic routine applies a
// change to every selected element, in place or, with strict bar editing,
// by re-inserting each changed element at its time. The choices are
// remembered between uses of the dialog. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct SDoc;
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
// 1 when a changed element could not be put back (after the warning).
int32_t AppliqueAuxElementsSelectionnes(SDoc *doc, ChangementElement change);
Boolean DialogueDurees(SDoc *doc);
// The slider's live action: its value becomes the chosen entry, drawn at
// once in the note-value item.
void ActionCurseurDuree(DialogPtr dialogue, int16_t item);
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
// Draws it in a user item of the dialog, framed and clipped to the item.
void DessineValeurDuree(DialogPtr dialogue, int16_t item, int16_t index);

// The remembered choices and the three changes the dialog applies.
void SetChoixDurees(int16_t index, int16_t diviseur, int16_t multiplicateur, Boolean proportion);
void ChangeDureeChoisie(PorteeHdl portee, EltPortee *element);
void DiviseDuree(PorteeHdl portee, EltPortee *element);
void MultiplieDuree(PorteeHdl portee, EltPortee *element);
