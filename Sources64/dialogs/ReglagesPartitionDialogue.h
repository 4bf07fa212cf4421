// The score settings dialog: the bars a page-format block lays out, its
// zoom, margins, first-system indent and system gap, the shortest
// multi-bar rest, the page-layout switches, its header and footer and, for
// a document, the staves shown in the view and their order.
#pragma once

#include "Dialogs.h"
#include "Lists.h"
#include "TeloTypes.h"

#include <vector>

struct Partition;
typedef Partition **PartitionHdl;

struct SDoc;
struct ReglagesPartition;

// Dialog 1042 on `reglages`. With a document the change is one undo unit,
// and OK re-lays the document out; `enregistrementSeul` (a predefined
// configuration being edited) leaves the document alone. The record is
// written only on OK; true then. Cancel gives the score back as it was at
// opening, staves and their order included.
Boolean DialogueReglagesPartition(SDoc *doc, ReglagesPartition *reglages, int16_t enregistrementSeul,
                                  int16_t drapeau2);
// Stores the dialog's items into `reglages`; *zoomChange (when given) tells
// whether the zoom differs from the record's.
void LitDialogueReglagesPartition(DialogPtr dialogue, ReglagesPartition *reglages, Boolean *zoomChange);

// The staves the list shows, by index: every staff but the tempo staff and
// the staves the score generates.
void ListePorteesReglages(PartitionHdl partition, std::vector<int16_t> *portees);
// A row of the list dropped after row `destination` (before the first row
// with `avantPremiere`): the row's staff moves there with its whole linked
// group, and never into another group. False when nothing moved.
Boolean DeplacePorteesListe(PartitionHdl partition, const std::vector<int16_t> &portees, int16_t source,
                            int16_t destination, Boolean avantPremiere);
// A click on a row's eye: the staff (with its linked group) is hidden in
// the view, or shown again; with `toutes`, every listed staff takes the new
// state of the clicked one.
void BasculeVisibiliteListe(PartitionHdl partition, const std::vector<int16_t> &portees, int16_t ligne,
                            Boolean toutes);
// The staff list's cell drawer: the eye, the group line and the name.
void DessineCellulePorteeVue(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                             int16_t longueur, ListHandle liste);
