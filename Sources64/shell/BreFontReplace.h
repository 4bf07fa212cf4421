// The user's font substitutions: "FontReplace.txt" in the settings folder,
// one "name,substitute" line each, and the dialog that edits them. The
// records live in one handle (tag 'subt') while the dialog is open. Main
// thread only.
#pragma once

#include "Dialogs.h"
#include "Lists.h"
#include "TeloTypes.h"

enum { kTailleNomPolice = 55, kTailleNomSubstitut = 255 };

struct __attribute__((packed)) SubstitutionPolice {
    char nom[kTailleNomPolice];           // the font a score names
    char substitut[kTailleNomSubstitut];  // the font drawn in its place
};
static_assert(sizeof(SubstitutionPolice) == 310, "a substitution is 310 bytes");

extern const char kFichierSubstitutions[]; // "FontReplace.txt"

// Runs dialog 1194; true when the user left with item 1 (the file was then
// rewritten).
Boolean DialogueSubstitutionPolices(void);
// Item 5's drawing procedure: the list in its item.
void DessineListeSubstitutions(DialogPtr dialogue, int16_t item);
// The list's cell drawing procedure: the name, "=>" and the substitute.
void DessineCelluleSubstitution(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                                int16_t longueur, ListHandle liste);

// The substitutions of a file as the dialog reads it: a handle of records
// (empty when the file holds none), null when the file cannot be read.
// Names longer than their field are cut.
Handle LitSubstitutionsPolices(const char *chemin);
// Writes the three comment lines, then "name,substitute" for each record
// whose two names are set, to a file beside chemin that then replaces it;
// false (chemin untouched) when any write fails.
Boolean EcritSubstitutionsPolices(const char *chemin, Handle substitutions);
