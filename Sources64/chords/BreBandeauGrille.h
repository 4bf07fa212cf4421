// The chord grid band of a document window: in this system the band has
// no height, so nothing draws it or sends it clicks; what it does to the
// grid's cells stands here for when it takes room: a boundary dropped in
// its own bar adds a cell there, dropped in another bar takes one away.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;

enum {
    kAlerteGrillePleine = 96,      // a bar holds sixteen cells already
    kAlerteGrilleUneCellule = 97,  // the bar's only cell cannot go
    kUndoCelluleGrille = 43,
    kUndoAjouteCelluleGrille = 44,
    kUndoSupprimeCelluleGrille = 45
};

// The band's height in a document window: 0.
int16_t GetHauteurBandeauGrille(SDoc *doc);

// Adds a cell to bar b of the grid at cell position `position` (0 .. the
// bar's count), a copy of the cell it splits, as one undo unit (kind 44),
// the grid growing to hold the bar; false, after alert 96, when the bar
// has sixteen cells.
Boolean AjouteCelluleGrille(SDoc *doc, int16_t b, int16_t position);
// Removes cell c of bar b as one undo unit (kind 45); false, after alert
// 97, when it is the bar's only cell.
Boolean SupprimeCelluleGrille(SDoc *doc, int16_t b, int16_t c);
// A boundary of cell `cellule` of bar `mesure` dragged and dropped at cell
// position `position` of bar `depot`: in its own bar a cell is added
// there; the first cell's left boundary dropped in an earlier bar adds a
// cell to that bar; anywhere else a cell of the pressed bar goes.
Boolean DeposeBordGrille(SDoc *doc, int16_t mesure, int16_t cellule, Boolean bordGauche, int16_t depot,
                         int16_t position);
