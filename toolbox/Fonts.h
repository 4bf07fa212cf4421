// Font caches of the QuickDraw text layer.
#pragma once

#include "TeloTypes.h"

extern "C" {

// Releases the loaded bitmap-font data to give memory back; no result.
void PurgeFontes(void);

} // extern "C"
