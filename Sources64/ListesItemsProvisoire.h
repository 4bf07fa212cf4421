// The dialog list kit and the in-place text editor the font substitution
// list and the playback staff dialog call, until the dialog kit provides
// them: lists over a dialog user item, rows in column 0.
#pragma once

#include "Dialogs.h"
#include "Lists.h"
#include "TeloTypes.h"

// A list over the item's rectangle (less 16 pixels for its vertical bar),
// one column, no rows, cells 16 pixels high; the item drawing procedure is
// installed on the item. Null when it cannot be made.
ListHandle CreeListeItem(DialogPtr dialogue, int16_t item, TeloDialogItemProc dessinItem, ListDefProc dessinCellule,
                         const RGBColor *couleurImpaire, const RGBColor *couleurPaire, int64_t reference);
void DisposeListe(ListHandle *liste);
// A cell as the kit names it: the row in the low half, the column in the
// high half.
inline int32_t CelluleListe(int16_t ligne, int16_t colonne)
{
    return (int32_t)((uint32_t)(uint16_t)colonne << 16 | (uint16_t)ligne);
}
// Stores the text in the cell, adding rows and columns until it exists.
void AjouteCelluleTexte(ListHandle liste, int32_t cellule, const char *texte);
int16_t GetLigneSelectionnee(ListHandle liste);
// Deselects the first selected row, then selects ligne (when not
// negative) and scrolls it into view.
void SelectLigneAuto(ListHandle liste, int16_t ligne);
// The click in the list's item; true for a double click.
Boolean ClicListe(ListHandle liste, int16_t item, Boolean selectDerniere, Point souris);
// Draws the list's frame and cells in the dialog.
void DessineListe(DialogPtr dialogue, ListHandle liste);
// The row background: the selection colour, or the odd- or even-row one.
void EffaceFondCellule(ListHandle liste, int32_t cellule, Boolean selectionne);
// Draws a cell text clipped to its rectangle.
void DessineTexteCellule(const char *texte, const Rect *rect);
// Edits texte (of at most limite bytes, terminator included) in a text
// field over rect; the edited text is written back.
void SuitSourisCouleur(const Rect *rect, Boolean cadre, char *texte, int16_t option, int16_t limite,
                       Boolean toutSelectionner, const char *interdits, void *rappel);
