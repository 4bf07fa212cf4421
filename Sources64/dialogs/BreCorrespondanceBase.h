// The sound base's instrument mapping (dialog 1163): each standard
// instrument of the base, and each of its usable drum kits, sent to
// another instrument or kit of the base. The dialog edits the base's live
// sound table (Cancel puts the opening's mappings back) and OK writes the
// mapping file the base's loader reads when the base is opened again.
// Main thread.
#pragma once

#include "Lists.h"
#include "TeloTypes.h"

#include <cstddef>

enum {
    kDialogueCorrespondanceBase = 1163,
    kItemBaseOrigine = 3, // back to the base's own choices
    kItemEffaceCorrespondances = 4,
    kItemListeSources = 5,
    kItemListeCibles = 6
};

// True when closed with OK and the mapping file was written; false with
// Cancel, or when the file could not be written (the user was told).
Boolean DialogueCorrespondanceBaseSon(void);

// The mapping file of the current base: its name with the extension "cfg",
// in the settings folder.
void GetNomFichierCorrespondance(char *nom, size_t taille);

// The cell drawers of the two lists: the standard instruments and usable
// kits with what each is sent to, and the base's instruments and kits.
void DessineCelluleCorrespondance(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                                  int16_t longueur, ListHandle liste);
void DessineCelluleInstrumentBase(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                                  int16_t longueur, ListHandle liste);
