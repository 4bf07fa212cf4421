// Default placements of the 113 mark kinds, kept in the preferences record
// and stored in its "MarksBegin" block. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct MarqueElement;

// Every kind at its default code, stem flag and computed offsets.
void InitMarques(void);
// Recomputes the offsets of kind k from its code and stem flag.
void CalculePositionMarque(int16_t genre);
// A mark from a palette asks for the preferences with origin 16 and stem
// value 2: those become the kind's code and stem flag. A microtonal
// accidental goes left of its note, moved by its width, and does not
// follow the stem.
void CompleteMarqueDefaut(MarqueElement *m);
// The kind's preferred offsets into the mark's two offset bytes (the low
// 8 bits of each); a microtonal accidental gets minus its width and 0.
void GetDecalageMarque(MarqueElement *m);
// The selected kind of the Marks page.
int16_t GetMarqueSelectionnee(void);

// The "MarksBegin" ... "MarksFin" block, and its reader after the key.
Boolean EcritMarques(void);
void LitMarques(void);

// The Marks page of the preferences dialog: item 6 the defaults, 7, 8 and
// 13 the mark adjustment options, 9 the list of the 103 kinds shown (the
// symbol, its placement code and its stem flag in three 22-pixel columns
// of 22-pixel rows), 10 its scroll bar, 11 and 12 the selected kind's
// offsets.
enum {
    kItemMarquesDefauts = 6,
    kItemMarquesListe = 9,
    kItemMarquesAscenseur = 10,
    kItemMarquesDecalageH = 11,
    kItemMarquesDecalageV = 12,
    kNbLignesMarquesPage = 103,
    kHauteurLigneMarques = 22
};
// The kind shown on a row of the list (-1 outside it), and the row of a
// kind (-1 when the list does not show it).
int16_t GetGenreLigneMarques(int16_t ligne);
int16_t GetLigneGenreMarques(int16_t genre);
void OuvrePageMarques(DialogPtr dialogue);
void ClicPageMarques(DialogPtr dialogue, int16_t item, Point souris);
// A click on a row of the list (counted from its first row) in column 0
// (the symbol), 1 (the code: the next one) or 2 (the stem flag: flipped).
// The offsets typed are first stored into the kind selected before.
void ClicLigneMarques(DialogPtr dialogue, int16_t ligne, int16_t colonne);
void FermePageMarques(DialogPtr dialogue, Boolean confirme);
