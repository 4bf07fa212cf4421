// The vector look's painter of boxed elements: the frames of the window
// types (title bar, borders, utility strips) and the frames of boxed
// controls. Main thread only.
#pragma once

#include "QuickDraw.h"

extern "C" {

// Draws the box element around r (window types: the content rectangle,
// drawn in the port's frame when inFrame is 1). fillCentre is not used.
// withBorder is handed to the margins. state: 0 inactive, 1 active,
// 2 pressed. adornment 4 asks for a visible focus ring. True when a window
// type was drawn.
Boolean TeloMacDrawThemeBox(uint8_t inFrame, uint8_t fillCentre, const Rect *r, uint8_t withBorder, uint16_t element,
                            int32_t state, uint16_t adornment);

} // extern "C"
