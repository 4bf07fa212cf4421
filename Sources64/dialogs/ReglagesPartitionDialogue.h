// The score settings dialog: the bars a page-format block lays out, its
// zoom, margins, first-system indent and system gap, the shortest
// multi-bar rest and the page-layout switches.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct SDoc;
struct ReglagesPartition;

// Dialog 1042 on `reglages`. With a document the change is one undo unit,
// and OK re-lays the document out; `enregistrementSeul` (a predefined
// configuration being edited) leaves the document alone. The record is
// written only on OK; true then.
Boolean DialogueReglagesPartition(SDoc *doc, ReglagesPartition *reglages, int16_t enregistrementSeul,
                                  int16_t drapeau2);
// Stores the dialog's items into `reglages`; *zoomChange (when given) tells
// whether the zoom differs from the record's.
void LitDialogueReglagesPartition(DialogPtr dialogue, ReglagesPartition *reglages, Boolean *zoomChange);
