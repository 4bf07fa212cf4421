// Box blurs of colour and opacity, and the drop and inner shadows built on
// the opacity blur. A pass averages 2r positions, x - r .. x + r - 1, with
// r = radius x backing scale, at a constant cost per pixel whatever r.
// Colour positions outside the image repeat the nearest pixel; opacity
// positions outside count as the edge value (255 or 0).
#pragma once

#include "OffscreenPixels.h"

extern "C" {

// Passes over the colour bytes and/or the opacity; nothing for a radius
// below 1.
void OffscreenBlurH(Offscreen *off, int16_t radius, uint8_t doOpacity, uint8_t doColour, uint8_t edgeOpaque,
                    uint8_t multiply);
void OffscreenBlurV(Offscreen *off, int16_t radius, uint8_t doOpacity, uint8_t doColour, uint16_t edgeOpaque,
                    uint8_t multiply);
// A horizontal then a vertical colour pass; the opacity is not blurred.
void OffscreenBlur(Offscreen *off, int16_t radius);
// The image over its shadow, moved by (dx, dy) and softened by radius, in a
// new offscreen grown to hold both; outX and outY receive where the image's
// top-left lies in it.
Offscreen *OffscreenDropShadow(Offscreen *src, int16_t dx, int16_t dy, uint8_t red, uint8_t green, uint8_t blue,
                               int16_t radius, uint16_t percent, uint16_t *outX, uint16_t *outY);
// Darkens, in place, the parts of the shape that the shape moved by
// (dx, dy) and softened does not cover.
void OffscreenDropInnerShadow(Offscreen *off, int16_t dx, int16_t dy, uint8_t red, uint8_t green, uint8_t blue,
                              int16_t radius, int16_t percent);

} // extern "C"
