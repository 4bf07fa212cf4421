// Moving or copying a staff's lyrics (line 1) or chord line (line 2) onto
// another staff: the role chooser picks the target (asking when there is a
// choice), whose items of that line are replaced by copies of the source's;
// the target takes the line's style and options and, when it has no voice
// of its own, a copy of the source's singing settings. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct Portee;
typedef Portee **PorteeHdl;

// Moves the line (gardeSource false: the source loses it) or copies it;
// false when no target staff was chosen, and nothing changed.
Boolean AffecteChantPortee(PorteeHdl source, int16_t ligne, Boolean gardeSource);
