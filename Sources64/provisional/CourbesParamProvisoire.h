// Stand-ins for the services the parameter curves call whose owners are
// not built yet: the outputs-in-use flags of the player, the random draw
// and the sung-staff invalidation. Each does the least the curves need.
// Main thread, except the output flags, which the timer thread reads.
#pragma once

#include "BreAccesPortee.h"
#include "CourbesParam.h"

// Non-zero while the playing score goes to MIDI output, and while it goes
// to the sample engine. The player sets them at each start.
extern int64_t SortieMidiActive;
extern uint8_t SortieNumeriqueActive;
void FixeSortiesActivesCourbes(PartitionHdl partition);

// A pseudo-random value from a to b inclusive.
int32_t RandomEntre(int32_t a, int32_t b);
void InvalideChantPortee(PorteeHdl portee);
// Interface icon id at x, y. Until interface images exist, the curve point
// marker (a 5-pixel square in the pen colour) stands for every icon.
#include "SIMAGES.h" // DessineIcone32
