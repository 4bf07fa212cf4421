// The colour routines dialogs and palettes share: the grid of colour cells
// that pops up under the mouse and follows a drag, its wrappers on RGB
// colours and 0xRRGGBB numbers, the swatch of a dialog item and the
// wrappers around the toolbox's colour picker. The note-colour table of
// palette 129 is built once and kept for the life of the process. Main
// thread only.
#pragma once

#include "ColorManager.h"
#include "Dialogs.h"
#include "QuickDraw.h"
#include "TeloTypes.h"

// The grid of the 256 standard colours; any other mode is the note-colour
// palette's grid.
enum { kGrilleStandard256 = 128 };

// A colour button's value: whether the colour is in use, a pad byte, then
// the colour.
struct CouleurItem {
    uint8_t utilisee;
    RGBColor rgb;
};
static_assert(sizeof(CouleurItem) == 8, "colour record is 8 bytes");

// Builds the note-colour table from palette 129 when it does not exist yet.
void ChargeTableCouleursPalette(void);
// The table's entries (standard indices of palette entries 1 on) and their
// count; null and 0 while it is empty.
const int16_t *GetTableCouleursPalette(int16_t *nombre);

// The grid under the mouse; *couleur (a standard index) frames the current
// cell and receives the chosen colour. True when a cell was chosen.
Boolean SuitSourisCadreGris(int16_t mode, int16_t *couleur);
// The standard grid on an RGB colour or a 0xRRGGBB number; isNone (may be
// null) says whether the "no colour" cell was chosen.
Boolean ChoisitCouleurGrilleRGB(RGBColor *couleur, Boolean *isNone);
Boolean ChoisitCouleurGrilleNombre(uint32_t *nombre);

// The item's rectangle filled with the colour, in an engraved frame.
void DessineItemCouleurRGB(DialogPtr dialogue, int16_t item, const RGBColor *couleur);

// The toolbox's colour picker with its own texts; its result (1 OK).
int16_t ChoisitCouleurSansTitre(RGBColor *couleur);
// The colour picker on a colour button's value, at the mouse: OK takes the
// colour and sets it in use, "no colour" clears it, Cancel leaves the value
// as it was. True when the value changed hands (OK or no colour).
Boolean ChoisitCouleurItem(WindowPtr parent, CouleurItem *couleur);

// The geometry of the grid, exposed for its tests. The grid's window for
// a press at `souris` (global) on the screen area `ecran`, and the cell
// under a point local to that window (-1 when none).
struct GeometrieGrille {
    int16_t taille;   // a cell's side in pixels
    int16_t nombre;   // cells
    int16_t colonnes; // cells per row
};
GeometrieGrille GeometrieGrilleCouleurs(int16_t mode, int16_t nombrePalette);
void PlaceGrilleCouleurs(const GeometrieGrille *g, int16_t mode, int16_t courant, Point souris, const Rect *ecran,
                         Rect *fenetre);
int16_t CaseGrilleCouleurs(const GeometrieGrille *g, const Rect *fenetre, Point local);
