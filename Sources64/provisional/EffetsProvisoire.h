// What the staff effect chains need of modules not built yet, each the
// least its callers use and defined weak so that its owner's definition
// replaces it at link time.
#pragma once

#include "TeloTypes.h"

// The stereo position of the note audition, 0..127 (64 the centre).
int16_t GetPanAudition(void);
