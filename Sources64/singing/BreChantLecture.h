// The validity of the staves' sung voices and the way into playback. Every
// staff keeps two marks: rendered (its voice has been synthesised to the
// end) and stale (what it sings changed since). Edits that move the timing
// of the whole score mark every sung staff stale. On the way into playback
// the stale staves are rendered again and enough of the song is
// synthesised ahead of the player that the synthesis streamed during
// playback stays ahead of it. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// Every sung staff of the score, in staff order: rendered cleared, stale
// set, the staff marked modified. True when at least one staff was marked.
Boolean InvalideChantPartition(PartitionHdl partition);
// The staff's sung voice: rendered cleared, stale set, the staff marked
// modified (any staff, sung or not).
void InvalideChantPortee(PorteeHdl portee);
// Renders what needs it (only the stale staves with `perimesSeuls`) and
// synthesises ahead of the player. 1: playback may go on (also when nothing
// was done or singing is off); 0: playback must not start (a play order of
// more than 2000 entries with something to render).
int32_t PrepareChantLecture(PartitionHdl partition, Boolean perimesSeuls);
// Whether a job of the current rendering belongs to the staff (a sung one)
// or to a sung staff of the score.
Boolean IsPorteeChantEnCours(PorteeHdl portee);
Boolean IsPartitionChantEnCours(PartitionHdl partition);
// Singing synthesis is switched on (the sung staves then play their voice
// instead of their notes).
Boolean EstChantActif(void);
