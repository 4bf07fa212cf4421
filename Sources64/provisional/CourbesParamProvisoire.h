// Stand-ins for the services the parameter curves call whose owners are
// not built yet: the random draw and the sung-staff invalidation. Each does
// the least the curves need. Main thread.
#pragma once

#include "BreAccesPortee.h"
#include "CourbesParam.h"


// A pseudo-random value from a to b inclusive.
void InvalideChantPortee(PorteeHdl portee);
// Interface icon id at x, y. Until interface images exist, the curve point
// marker (a 5-pixel square in the pen colour) stands for every icon.
#include "SIMAGES.h" // DessineIcone32
