// Appearance calls the List Manager and the accessor layer need before the
// theme engine provides them.
#pragma once

#include "TeloTypes.h"

extern "C" {

// Draws the themed list box frame around r in the given draw state.
OSStatus DrawThemeListBoxFrame(const Rect *r, uint32_t state);

} // extern "C"
