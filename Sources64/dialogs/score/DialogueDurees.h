// Notes > Durations: the dialog that changes the selected notes and rests
// to a chosen note value, or divides or multiplies their durations, and the
// selection's change as the duration palette sets it. The changes and the
// remembered choices are the score model's (Durees.h). Main thread only.
#pragma once

#include "Dialogs.h"
#include "Durees.h"
#include "TeloTypes.h"

struct SDoc;

// The model's AppliqueDureesSelection with the duration palette's state:
// its tuplet record for triplet values, and a chosen duration carries a
// range change to the end of each staff. 1 when a changed element could
// not be put back (after the warning).
int32_t AppliqueAuxElementsSelectionnes(SDoc *doc, ChangementElement change);
Boolean DialogueDurees(SDoc *doc);
// The slider's live action: its value becomes the chosen entry, drawn at
// once in the note-value item.
void ActionCurseurDuree(DialogPtr dialogue, int16_t item);
// Draws the note value of a table entry in a user item of the dialog,
// framed and clipped to the item.
void DessineValeurDuree(DialogPtr dialogue, int16_t item, int16_t index);
