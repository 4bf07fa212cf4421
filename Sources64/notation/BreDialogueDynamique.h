// The editor of one dynamics object: the modal dialog 1099 for marks,
// hairpins, octave lines and level marks, and the tempo dialog for tempo
// marks. Both work on a copy of the record that the caller stores back
// when the dialog is confirmed. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct DynamiquePortee;

// Items of dialog 1099.
enum {
    kItemDynamiqueOK = 1,
    kItemDynamiqueAnnuler = 2,
    kItemDynamiqueJoue = 3,
    kItemDynamiqueMode = 4,
    kItemDynamiqueNiveau = 5,
    kItemDynamiqueNiveauFin = 6,
    kItemDynamiqueMarque = 7,
    kItemDynamiqueTexte = 8,
    kItemDynamiqueRelatif = 9,
    kItemDynamiqueVisible = 10,
    kItemDynamiqueTaille = 11,
    kItemDynamiqueAngle = 12,
    kItemDynamiquePassage1 = 13, // passes 1 to 30: items 13 to 42
    kItemDynamiqueFinPassages = 56
};
enum { kNbPassagesDynamique = 30 };

// Opens the tempo dialog for a tempo mark, dialog 1099 for any other kind.
// Confirmed: the document is redrawn and its layout and score updated;
// true. Cancelled: false, the record as it was.
Boolean EditeDynamique(SDoc *doc, PorteeHdl portee, DynamiquePortee *d, Boolean nouveau);
// Dialog 1099 on the record; true and the record edited when confirmed.
Boolean DialogueDynamique(PartitionHdl partition, PorteeHdl portee, DynamiquePortee *d);

// The mark choice list, in menu order: the kind at position 1 to 24, 0
// beyond; the position of a kind, 0 when it has none; a kind's text ("??"
// for a kind without one).
int32_t GetGenreChoixNuance(int16_t position);
int16_t GetPositionChoixNuance(int32_t genre);
const char *GetTexteChoixNuance(int32_t genre);

// Item drawers and the wheel handler of the dial (true when it took the
// turn: item 12 only).
void DessineBoutonMode(DialogPtr dialogue, int16_t item);
void DessineBoutonNuance(DialogPtr dialogue, int16_t item);
void DessineCadranAngle(DialogPtr dialogue, int16_t item);
Boolean SuiviCadranAngle(DialogPtr dialogue, int16_t item, int32_t delta);
