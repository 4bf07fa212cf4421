// The validity of the staves' sung voices. Every staff keeps two marks:
// rendered (its voice has been synthesised to the end) and stale (what it
// sings changed since). Edits that move the timing of the whole score mark
// every sung staff stale, so that the voices are synthesised again before
// the score plays. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// Every sung staff of the score, in staff order: rendered cleared, stale
// set, the staff marked modified. True when at least one staff was marked.
Boolean InvalideChantPartition(PartitionHdl partition);
// One staff's sung voice: rendered cleared, stale set, when the staff sings.
void InvalideChantPortee(PorteeHdl portee);
