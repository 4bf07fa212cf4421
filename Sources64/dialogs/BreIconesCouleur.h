// The colour icon chooser: the 'cicn' resources of one resource file within
// a range of ids, shown four to a row in a scrolling grid; a click on an
// icon answers its id. Main thread only; one chooser is open at a time.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

enum { kColonnesIconesCouleur = 4, kLargeurIconeCouleur = 32 };

// Runs dialog idDialogue over the icons [premier, fin) that file refFichier
// itself holds, drawn hauteur pixels high. Answers the chosen id, or -1 on
// Cancel, for an empty range or when the file holds none of them.
int16_t DialogueIconeCouleur(int16_t refFichier, int16_t idDialogue, int16_t premier, int16_t fin, int16_t hauteur);

// The ids [premier, fin) of the icons file refFichier holds, in id order,
// in a handle of 16-bit ids (tag 'Tico'); null when there is none. The
// current resource file is left as it was.
Handle ListeIconesCouleur(int16_t refFichier, int16_t premier, int16_t fin);

// Grid geometry inside the grid item's rectangle g, scrolled down by
// `defilement` rows of four: the cell of icon k (k from 4 x defilement)
// and the index of the icon under a point (any value, checked against
// the count by the caller; -1 left of the first column or above the grid).
void RectCelluleIcone(const Rect *g, int16_t hauteur, int32_t defilement, int32_t k, Rect *cellule);
int32_t IndexIconeAuPoint(const Rect *g, int16_t hauteur, int32_t defilement, Point p);
// Rows of the scroll bar's range: the rows the icons take less the whole
// rows the grid shows, never below 0.
int32_t MaxDefilementIcones(int32_t nombre, int16_t hauteurGrille, int16_t hauteur);
