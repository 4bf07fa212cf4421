// The rendering of a sung staff into 16-bit samples at 44,100 Hz, in one
// call. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

// Sings the staff's lyrics with its record's voice: a new handle of 16-bit
// samples from the start of the score, breaths before phrases; null when
// the staff sings nothing or memory runs out.
Handle ChantePorteeMemoire(SDoc *doc, PorteeHdl portee);
