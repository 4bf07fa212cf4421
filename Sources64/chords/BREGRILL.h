// The chord grid of a score: one MesureGrille per bar ('T193'), each bar
// cut into 1 to 16 equal cells holding a chord. Cells the user fixed
// (`Exotique` set) keep their chord; the others are filled from the notes
// of the counting staves, lazily, whenever `grilleAJour` is clear. The grid
// follows bar deletions and insertions, travels through score files and
// the 'GRIL' clipboard flavour, and is transposed with the score.
// Pointers into the grid live until the grid next changes size. Main
// thread only.
#pragma once

#include "BreAccords.h"
#include "BreCodecsPartition.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Tonalite;

// The clipboard flavour of grid bars, its magic number and the format
// version it always carries.
enum : uint32_t { kTypeScrapGrille = 0x4752494Cu /* 'GRIL' */, kMagicScrapGrille = 0xCAFEDECAu };
enum { kVersionScrapGrille = 0x9960 };
// Notes gathered for one cell at most; further notes of the cell are left out.
enum { kNbMaxNotesCellule = 1024 };

// ---------------------------------------------------------------- cells

// Gives a cell the name "...", no root and the steps, octave 4 and
// inversion of the empty cell; `Nom` and `Exotique` are left as they were.
void InitCelluleGrille(DefAccord *cellule);
// Equal names, roots, steps, fixed marks, octaves and inversions.
Boolean CompareCellulesGrille(const DefAccord *a, const DefAccord *b);
// Bar b of the grid, or null outside it.
MesureGrille *GetMesureGrille(PartitionHdl partition, int16_t b);
// The time of cell i of a bar of c cells starting at `debut` and lasting
// `duree`: start and length (a share of the bar, integer division).
void GetTempsCelluleGrille(uint32_t debut, int32_t duree, int16_t c, int16_t i, uint32_t *s, uint32_t *longueur);

// ----------------------------------------------------------------- bars

// Resets bar b (when it is in the grid) to one empty cell, the sixteen
// cells all empty.
void InitMesureGrille(PartitionHdl partition, int16_t b);
// Makes the grid exactly n bars long, creating the handle when missing;
// new bars are reset. False, with the grid as it was, when memory is short.
Boolean SetNbMesuresGrille(PartitionHdl partition, int16_t n);
// n new bars before bar b (the grid first grows to max(b, count) + n bars).
void InsereMesuresGrille(PartitionHdl partition, int16_t b, int16_t n);
// Removes bars b .. b + n - 1; a cut that reaches the end leaves b bars.
void SupprimeMesuresGrille(PartitionHdl partition, int16_t b, int16_t n);
// Removes the n - 1 bars that follow bar a.
void SupprimeMesuresGrilleEntre(PartitionHdl partition, int16_t a, int16_t n);
// Resets bars premiere .. derniere.
void InitMesuresGrille(PartitionHdl partition, int16_t premiere, int16_t derniere);
// Gives every bar n cells (1..16), added cells copying the bar's last one.
void SetNbCellulesGrille(PartitionHdl partition, int16_t n);
// Sets or clears the fixed mark of every used cell; clearing also resets
// every bar.
void FixeCellulesGrille(PartitionHdl partition, Boolean fixe);
// Reports an internal inconsistency for every bar of the document's score
// whose cell count is not 1 to 16.
struct SDoc;
void CheckGrilleAccord(SDoc *doc);
// The last bar holding a fixed cell among its used cells, 0 when none.
int32_t DerniereMesureGrilleFixee(PartitionHdl partition);

// A copy of the grid ('dga1'), or null; clearing the score's count and
// handle without freeing (after a copy was handed over); freeing them.
Handle DupliqueGrille(PartitionHdl partition);
void EffaceGrille(PartitionHdl partition);
void LibereGrille(PartitionHdl partition);

// After a change of the grid or of what it is computed from: the automatic
// cells are marked stale and the grid band of the score's window, when it
// shows, is drawn again.
void RafraichitBandeauGrille(PartitionHdl partition);

// ---------------------------------------------------- names, transposing

// Rewrites the name of every fixed cell from its chord, in the key of its
// bar; with gardeBasse a slash bass typed in the name stays.
void RenommeAccordsGrille(PartitionHdl partition, Boolean gardeBasse);
// After a score is read: fixed cells whose name does not start with the
// display name of their root letter get it (unless names are degrees).
void RenommeNotesGrille(PartitionHdl partition);
// Moves a chord by a number of semitones, root and slash bass spelled in
// the key (null: C major), the octave following the root across C; 0 for a
// chord without a root, which is left alone.
int16_t TransposeAccordGrille(const Tonalite *tonalite, DefAccord *def, int16_t demiTons);
// The same for every cell of bars premiere .. derniere (within the score),
// in the given key or that of the first bar, then the fixed cells renamed.
void TransposeGrille(PartitionHdl partition, int16_t premiere, int16_t derniere, int16_t demiTons,
                     const Tonalite *tonalite);

// ------------------------------------------------------------ clipboard

// Puts bars premiere .. derniere on the clipboard as 'GRIL'.
void CopieGrille(PartitionHdl partition, int16_t premiere, int16_t derniere);
// Fills bars premiere .. derniere from the clipboard's bars in turn,
// starting again from its first when they are used up; false when the
// clipboard holds no grid bars.
Boolean ColleGrille(PartitionHdl partition, int16_t premiere, int16_t derniere);

// -------------------------------------------------------------- filling

// Sizes the grid to the score's bars and, when the automatic cells are
// stale, fills each of them with the chord the notes of the counting staves
// form during it (a cell over rests only becomes empty). True when the
// chord of at least one cell changed.
Boolean CalculeGrilleAccords(PartitionHdl partition);
