// The skinned look's boxed elements: a frame painted outside a rectangle
// from the theme's nine box-edge pieces for the element and state, or a
// built-in frame of the element when the theme lacks any of its eight
// sides and corners; the two shade layers under and over it; and the
// two-colour bevel the built-in frames are made of. Main thread only.
#pragma once

#include "QuickDraw.h"

extern "C" {

// Paints the frame of element (window types 0 to 9, control boxes 1000 to
// 1010) around bounds, in the port's window frame when inFrame is set;
// inside bounds only with fillCentre and a centre piece. withBorder adds
// the platform's border to window types 0 to 2. drawState 0 inactive,
// 1 active, 2 pressed; adornment bit 1 default button, 0x40 under the
// mouse.
void TeloDrawThemeBox(Boolean inFrame, Boolean fillCentre, const Rect *bounds, Boolean withBorder, uint16_t element,
                      uint32_t drawState, uint32_t adornment);
// The element's shade layer (0 darkens, before the frame; 1 lightens,
// after it); nothing when the theme lacks one of its pieces.
void TeloDrawThemeBoxShade(const Rect *bounds, uint16_t element, int16_t layer);
// The left and top edges of r in the first colour, the right and bottom
// edges in the second.
void TeloFrameBevel(const Rect *r, uint16_t red1, uint16_t green1, uint16_t blue1, uint16_t red2, uint16_t green2,
                    uint16_t blue2);

} // extern "C"
