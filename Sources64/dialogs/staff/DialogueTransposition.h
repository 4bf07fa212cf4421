// The transposition dialog (1111) of a staff's instrument: the
// transposing-instrument presets or a typed note and octave, and how the
// change (staff/BreTransposition.h) applies. Main thread only.
#pragma once

#include "BreTransposition.h"
#include "Dialogs.h"
#include "TeloTypes.h"

struct SDoc;

// Dialog 1111 on *valeur (in and out); *mode gets the way it applies.
// True for OK.
Boolean DialogueTransposition(int16_t *valeur, int16_t *mode);
// The dialog on the staff's transposition, then the change as one undo
// step; false on Cancel.
Boolean DialogueTranspositionPortee(SDoc *doc, PorteeHdl portee);
// Drawing procedures of the preset and mode buttons (items 3 and 6).
void DessineItemPreset(DialogPtr dialogue, int16_t item);
void DessineItemModeTransposition(DialogPtr dialogue, int16_t item);
