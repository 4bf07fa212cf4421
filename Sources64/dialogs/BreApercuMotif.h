// Listening to a rhythm pattern of a score while the mouse button is held:
// its tracks go on temporary staves of the score, its bars play in a loop,
// and the score's staves, playback settings and selection are as they were
// afterwards. Main thread.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// Bar -1 plays every bar of pattern `index`, any other value that bar
// (modulo the pattern's length) alone. With a rectangle, leaving it ends the
// looping. Nothing happens while the transport is not stopped.
void JoueApercuMotif(PartitionHdl partition, int16_t index, int32_t mesure, const Rect *rect);
// Listening from a click on a Listen item: every bar of pattern `index`
// loops while the button is held; when it comes up (at once for a click
// already over) the pass playing plays to its end. A new click stops it.
void JoueMotifEntier(PartitionHdl partition, int16_t index);
