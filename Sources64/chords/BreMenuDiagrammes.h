// The chord diagram items every staff pop-up menu ends with: whether the
// staff shows its diagrams, and the deletion and colour of the staff's
// selected diagrams. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

enum {
    kNbItemsMenuDiagramme = 4,     // a separator and three commands
    kChaineAfficheDiagrammes = 119,
    kChaineSupprimeDiagrammes = 120,
    kChaineCouleurDiagrammes = 121,
    kUndoSupprimeDiagrammes = 212
};

// Appends the group to a staff's pop-up menu.
void AjouteItemsMenuDiagramme(PorteeHdl portee, Handle menu);
// Runs item *item of the group (from 1) and answers true; an item past
// the group is left reduced by its count and the answer is false.
Boolean ExecuteItemMenuDiagramme(PorteeHdl portee, int16_t *item);
// The staff's selected diagrams removed as one undo unit; how many.
int16_t SupprimeDiagrammesSelectionnesPortee(PorteeHdl portee);
// The grid, dot and text colours of the staff's selected diagrams set to a
// colour number as one undo unit; how many changed.
int16_t SetCouleurDiagrammesSelectionnesPortee(PorteeHdl portee, uint16_t couleur);
