// The score hit test of a score window: what lies under a window point of
// a pane (the pane's bars and buttons, the band of bar numbers, the staff
// headers and names, page objects, the staves' contents), as the part kind
// and detail of a hit record that the click dispatcher, the pointer
// feedback and the wheel rotation read. Also the selection remembered
// before an object tool takes the selection display over. Main thread only.
#pragma once

#include "BreHitPortee.h"
#include "TeloTypes.h"

struct SDoc;

// The hit test of a window point of a pane of the document: one pass, or
// two when the first finds nothing particular (the second with the wider
// system search of the page view). Answers the pane under the point, which
// may differ from the given one; null without a document.
SDoc *TesteClicPartition(SDoc *doc, Point point, ResultatClic *resultat);
// One pass of that hit test. The flag asks the page view for the wider
// system search.
SDoc *TesteClicPane(SDoc *doc, Point point, ResultatClic *resultat, Boolean secondePasse);
// Whether a hit record names something particular: false for the plain
// background and staff kinds, and for the link tool's kinds off an element.
Boolean EstClicTrouve(const ResultatClic *resultat);

// Keeps the document's selection (times, staves and mode) before an object
// tool takes the selection display over.
void MemoriseSelection(SDoc *doc);
// The document whose selection is kept, null when none.
SDoc *GetDocumentSelectionMemorisee(void);
// Forgets the kept selection when it belongs to the document (closing).
void OublieSelectionMemorisee(SDoc *doc);
// Makes the kept selection the document's again and redraws it, when it
// is not empty.
void RedessineSelectionMemorisee(SDoc *doc);
