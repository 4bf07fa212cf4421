// What every drawing of the vector look shares: the margins its box
// elements draw around what they surround, the move from content to frame
// coordinates of a window port, the rounded-top title fill and the window
// background grey. Main thread only.
#pragma once

#include "QuickDraw.h"
#include "ThemeLoad.h"

// The window grey of each mode.
const float kVectWindowGreyLight = 0.93f;
const float kVectWindowGreyDark = 0.17f;

extern "C" {

// Fills the margins of a box element (window types 0 to 9, control boxes
// 1000 to 1010); the corner roundings only for window types, the shadow
// offsets always 0.
void TeloMacGetWindowShape(uint16_t element, ThemeWindowShape *out);
// Moves r by the current port's frame offset (content to frame
// coordinates) and returns the vertical offset; 0 without a port.
int16_t QuartzAdjustRectToMargins(Rect *r);
// The rectangle rounded at its top corners, a two-grey gradient, drawn in
// the current port's frame.
void QuartzFillRoundTopRectWithGreyGradient(uint8_t direction, const Rect *r, float radius, float grey1,
                                            float grey2);
// r in the window grey of the current mode, announced dirty.
void TeloMacEraseWindowBackground(const Rect *r);
// Square-cornered outlines, the pen centred inside the rectangle's edge.
void QuartzStrokeRectWithColor(const Rect *r, uint32_t colour, float width);
void QuartzStrokeRectWithGrey(const Rect *r, float width, float grey);

} // extern "C"
