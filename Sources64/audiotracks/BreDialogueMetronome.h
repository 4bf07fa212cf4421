// The metronome dialog of a score: on or off, the mode, and the bell's and
// the click's instruments and notes. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;

// True when closed with OK, which stores the settings and marks the
// document modified. Instruments edited from the dialog keep their new
// settings on Cancel.
Boolean DialogueMetronome(SDoc *doc);
