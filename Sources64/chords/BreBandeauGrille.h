// The chord grid band of a score window: a strip under the bar band, over
// the staves, that shows the chord grid bar by bar, each bar's cells side
// by side with their chord names (bold for the cells the user fixed). A
// boundary dragged and dropped in its own bar adds a cell there, dropped in
// another bar takes one away; a double click edits the cell in the chord
// symbol dialog; the secondary button opens the cell's menu. The band shows
// in the normal view of a score whose grid carries something the user gave
// it: a fixed cell or accompaniment patterns that follow it. Main thread
// only.
#pragma once

#include "BreAccords.h"
#include "QuickDraw.h"
#include "TeloTypes.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

enum {
    kAlerteGrillePleine = 96,      // a bar holds sixteen cells already
    kAlerteGrilleUneCellule = 97,  // the bar's only cell cannot go
    kUndoCelluleGrille = 43,
    kUndoAjouteCelluleGrille = 44,
    kUndoSupprimeCelluleGrille = 45,
    kImageEnteteGrille = 115,      // the header box's picture
    kCoteImageEnteteGrille = 16,   // its side
    kChaineLibelleGrille = 51,     // the header's label
    kAideCellulesGrille = 34,      // help lines: over a bar's cells,
    kAideEnteteGrille = 35,        // over the header,
    kAideBandeGrille = 79,         // over the strip outside the bars
    kChaineCelluleAutomatique = 594,
    kChaineOctaveGrille = 599,
    kListeMenuCelluleGrille = 1029, // item 1: edit the cell
    kGenreBandeauGrille = 103,      // the click kind of a press in the strip
    kMargeBandeauGrille = 4,        // the band's height past its text line
    kDistanceBordGrille = 7,        // how near a boundary a press must be
    kSeuilTireBordGrille = 4,       // the drag that moves a boundary
    kBoiteDiagrammeGrille = 48,     // a cell's diagram square and its name's box beside it
    kTailleMinDiagrammeGrille = 8   // the smallest text of a cell's diagram
};

// Whether the score's grid has something to show: a fixed cell, or an
// accompaniment pattern that reads the chord symbols.
Boolean GrilleAAfficher(PartitionHdl partition);
// The band's height in a document window: the score's grid text line and
// its margin, and the diagrams' square when the score shows the cells'
// fingerings (diagrammesGrille), in the normal view of a score window
// whose grid has something to show; else 0.
int16_t GetHauteurBandeauGrille(SDoc *doc);
// The score readers: the text line's height from the grid style's font,
// at least 16.
void CalculeHauteurBandeauGrille(PartitionHdl partition);

// The strip (right of the score header, under the bar band) and its
// header part (from the content's left edge to the strip); empty when the
// band takes no room.
void GetRectBandeauGrille(SDoc *doc, Rect *rect);
void GetRectEnteteBandeauGrille(SDoc *doc, Rect *rect);
Boolean PtDansBandeauGrille(SDoc *doc, Point point);
Boolean PtDansEnteteBandeauGrille(SDoc *doc, Point point);
// The help line over a window point: 35 over the header, 34 over a bar's
// cells, 79 elsewhere on the strip; 0 off the band.
int16_t AideBandeauGrille(SDoc *doc, Point point);
void InvalideBandeauGrille(SDoc *doc);
void InvalideEnteteBandeauGrille(SDoc *doc);
// After a change of the grid or of what the window shows of it: the
// band is drawn again and, when it appears or goes, the staves move.
void ActualiseFenetreBandeauGrille(SDoc *doc);

// Bar b's box in the band (window coordinates) and the rectangle of its
// cell c; false when the bar or the cell is not in the grid.
Boolean GetRectMesureGrille(SDoc *doc, int16_t b, Rect *rect);
Boolean GetRectCelluleGrille(SDoc *doc, int16_t b, int16_t c, Rect *rect);
// The bar and the cell under a window point of the strip; false outside
// the score's bars.
Boolean CelluleGrilleAuPoint(SDoc *doc, Point point, int16_t *b, int16_t *c);

// Draws the band into the current port: with the header, its picture and
// label; then each grid bar of the times debut .. fin whose box meets the
// update rectangle. When the score shows diagrams in the grid, each cell
// with a chord takes the grid's neck and shows the fingering found for it
// in a 48-unit square beside its name (under it in a narrower cell).
// Returns 0.
int16_t DessineGrille(SDoc *doc, const Rect *bande, Boolean avecEntete, uint32_t debut, uint32_t fin,
                      const Rect *miseAJour, Boolean echelle);

// A press in the strip: with the listen tool (ecoute) the cell is
// highlighted and its chord sounds on the first staff that plays, held
// while the button is down and the mouse stays in the cell;
// the secondary button opens the cell's menu, a double click (clics >= 1)
// its dialog; otherwise a press within 7 pixels of a boundary of the
// clicked cell, with supprime, removes the cell, and without, drags the
// boundary (DeposeBordGrille where it is dropped). True when the grid
// changed.
Boolean ClicGrille(SDoc *doc, Point point, Boolean supprime, int16_t clics, Boolean ecoute = false);

// The chord symbol dialog on cell c of bar b, the cell fixed; on OK a
// changed chord replaces the cell, one undo unit (kind 43). True when the
// cell changed.
Boolean DialogueCelluleGrille(SDoc *doc, int16_t b, int16_t c);

// The cell's pop-up menu: 1 edit, 2 back to automatic (only for a fixed
// cell), a separator, then the distinct chords of the grid in grid order,
// the cell's own checked. Its entries, made apart from the menu:
enum { kNbMaxChoixGrille = 64 };
struct ChoixCelluleGrille {
    int16_t nbAccords;
    int16_t coche;                        // the entry equal to the cell, -1 none
    DefAccord accords[kNbMaxChoixGrille];
    char libelles[kNbMaxChoixGrille][80]; // UTF-8
};
void PrepareMenuCelluleGrille(PartitionHdl partition, int16_t b, int16_t c, ChoixCelluleGrille *choix);
// Applies item `item` of that menu (1 and up) to the cell; true when the
// cell changed (one undo unit of kind 43).
Boolean AppliqueMenuCelluleGrille(SDoc *doc, int16_t b, int16_t c, const ChoixCelluleGrille *choix, int16_t item);
// Pops the menu up at the mouse and applies the choice.
Boolean MenuCelluleGrille(SDoc *doc, Point point, int16_t b, int16_t c);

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
