// Geometric transforms in physical pixels: rotation, shears, a perspective
// tilt and the exact flips. Sources are sampled by inverse mapping between
// neighbouring pixels with 8-bit weights, colours weighted by opacity; so a
// fully opaque interior comes out at 253 (254 on exact rows), not 255.
// Angles are degrees; positive angles turn the image clockwise on screen.
#pragma once

#include "OffscreenPixels.h"

extern "C" {

// The box of r's size (from the origin) turned by the angle, at the origin.
void OffscreenGetRotatedBoundRect(const Rect *r, Rect *out, float angle);
// The fill stands for every neighbour outside the source.
Offscreen *OffscreenRotate(Offscreen *src, uint8_t fillRed, uint8_t fillGreen, uint8_t fillBlue, uint8_t fillOpacity,
                           float angle);
// Rows slide sideways (the result is wider), angles held to -45..45.
Offscreen *OffscreenRightSkew(Offscreen *src, uint8_t fillRed, uint8_t fillGreen, uint8_t fillBlue,
                              uint8_t fillOpacity, float angle);
// Columns slide down (the result is taller).
Offscreen *OffscreenBottomSkew(Offscreen *src, uint8_t fillRed, uint8_t fillGreen, uint8_t fillBlue,
                               uint8_t fillOpacity, float angle);
// Tilts the image in place about a horizontal axis, seen from `distance`;
// returns the first row from the bottom that samples above the image (0
// when none, and for angle or distance 0, which change nothing).
int16_t OffscreenPerspective(Offscreen *off, float angle, float unused1, float unused2, float distance);
void OffscreenFlip(Offscreen *off);
void OffscreenMirror(Offscreen *off);

} // extern "C"
