// The score's base tempo, set while listening: a slider and a number for
// the whole beats per minute, a slider for the fraction, and the tempo's
// name. Every move applies at once; Cancel puts the score back.
#ifndef BREDIALOGUETEMPO_H
#define BREDIALOGUETEMPO_H

#include "BreDocument.h"
#include "Controls.h"

// Runs the tempo dialog on the score; true when it was closed with OK.
Boolean DialogueTempo(PartitionHdl partition);
// The tempo slider's live action: the score follows every move.
void ActionTempo(ControlHandle controle, int16_t partie);
// Draws the name of the current tempo in its item.
void DessineNomTempo(DialogPtr dialogue, int16_t item);
// The entry of the tempo names (1 to 8) for a whole tempo.
int16_t GetIndexNomTempo(int32_t tempo);

#endif
