// Dialog 1047, Bars > Insert: how many bars go in before which bar, on
// which staves, what moves with them, and a new time signature for them.
// Its choices of staves are kept from one use to the next while the
// program runs. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;

// True when the bars went in.
Boolean DialogueInsereMesures(SDoc *doc);
