// Weak stand-in for the split of a joined note, until the staff objects
// provide it.
#pragma once

#include "BREPOBJ.h"

// Splits a joined element at its extension; 1 when it split.
int32_t DeplieExtensionElement(PorteeHdl portee, int32_t i, int16_t zero);
