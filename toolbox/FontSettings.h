// Process-wide text settings: so far the current font ratio, the
// horizontal stretch recorded for text in pictures. Main thread only.
#pragma once

#include "TeloTypes.h"

extern "C" {

// The current font ratio; 0 stored means none, and the getter then answers 1.
void TeloSetCurrentFontRatio(float ratio);
float TeloGetCurrentFontRatio(void);

} // extern "C"
