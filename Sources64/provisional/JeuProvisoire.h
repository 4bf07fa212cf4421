// Stand-ins for what the recording, dialog and chord code will provide to
// the player, the metronome and the audition: the metronome staves and
// the chord pitches. Each does the least these callers need and gives way
// to the real one at link time (weak definitions). Main thread.
#pragma once

#include "Preferences.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// The temporary "Metronome Click" and "Metronome Bell" staves, added at the
// end of the score (replacing earlier ones), then the metronome state is
// set up for them; false when a staff cannot be made.
Boolean ConstruitPorteesMetronome(PartitionHdl partition);

