// Stand-ins for the services the parameter curves call whose owners are
// not built yet: value slots of a curve-values block, the outputs-in-use
// flags of the player, the random draw and the sung-staff invalidation.
// Each does the least the curves need. Main thread, except the value slots
// and the output flags, which the timer thread reads.
#pragma once

#include "BreAccesPortee.h"
#include "CourbesParam.h"

// Non-zero while the playing score goes to MIDI output, and while it goes
// to the sample engine. The player sets them at each start.
extern int64_t SortieMidiActive;
extern uint8_t SortieNumeriqueActive;
void FixeSortiesActivesCourbes(PartitionHdl partition);

// The slot of a curve code in a values block: stores (and sets the block's
// flag) or reads (-32768 when the flag is clear or the code has no slot).
void StockeValeurCourbe(ValeursCourbes *bloc, uint32_t code, int16_t valeur);
int16_t LitValeurCourbe(const ValeursCourbes *bloc, uint32_t code);

// A pseudo-random value from a to b inclusive.
int32_t RandomEntre(int32_t a, int32_t b);
void InvalideChantPortee(PorteeHdl portee);
// Interface icon id at x, y. Until interface images exist, the curve point
// marker (a 5-pixel square in the pen colour) stands for every icon.
#include "SIMAGES.h" // DessineIcone32
