// The pop-up items of the parameter dialog: each is a user item (15 to 19)
// whose value is the 0-based index of a string of a 'STR#' list, drawn as a
// themed pop-up button labelled with that string. The dialog (one open at a
// time) fills the state below before installing the drawing procedure.
// Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

#include <stdint.h>

enum {
    kMaxPairesParametres = 8,
    kPremierItemCurseur = 5,
    kPremierItemCase = 10,
    kPremierItemPopup = 15,
    kDernierItemPopup = 19,
    kCodeMaxCurseur = 1000, // up to here a slider
    kCodeMaxCase = 2000     // up to here a check box; above, a pop-up of list code - 2000
};

struct EtatDialogueParametres {
    int16_t itemCurseurSuivant;                   // 5 + the number of slider pairs
    int16_t itemCaseSuivant;                      // 10 + the number of check-box pairs
    int16_t *valeurs[kMaxPairesParametres];       // the pairs' pointers, in argument order
    int16_t listes[kDernierItemPopup - kPremierItemPopup + 1]; // 'STR#' of items 15 to 19
};

extern EtatDialogueParametres gEtatDialogueParametres;

// Fills the state from the dialog's (code, pointer) pairs.
void PrepareEtatDialogueParametres(const int16_t *codes, int16_t *const *valeurs, int16_t nb);
void DessinePopupParametre(DialogPtr dialogue, int16_t item);
