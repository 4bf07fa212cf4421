// Opacity planes of 32-bit offscreens: made from a key colour or from
// brightness, inverted, combined with another image's, faded and blurred.
// Only the opacity byte changes, except in OffscreenPixelsFromOpacity.
// Percentages become bytes as percent * 255 / 100.
#pragma once

#include "OffscreenPixels.h"

// Combining modes of OffscreenComputeOpacity.
enum {
    kOffscreenOpacityCopy = 0,
    kOffscreenOpacityUnion = 1,
    kOffscreenOpacitySubtract = 2,
    kOffscreenOpacityIntersect = 3
};

extern "C" {

// The plane made visible: every colour byte becomes the opacity, which
// becomes 255.
void OffscreenPixelsFromOpacity(Offscreen *off);
// Pixels of exactly the key colour (hexadecimal RRGGBB) become transparent,
// every other pixel opaque.
void OffscreenCreateOpacityFromColor(Offscreen *off, const char *keyColour);
void OffscreenCreateOpacityFromLuminance(Offscreen *off);
void OffscreenInvertOpacity(Offscreen *off);
// Combines src's opacity, centred on dst as OffscreenCopy places it, into dst's.
void OffscreenComputeOpacity(Offscreen *src, Offscreen *dst, uint16_t mode);
void OffscreenFadeOpacity(Offscreen *off, float percent);
void OffscreenProgressiveFadeOpacity(Offscreen *off, float topLeft, float topRight, float bottomLeft,
                                     float bottomRight);
// One pass of the opacity box blur over the 2r positions x - r .. x + r - 1
// (r = radius x backing scale); positions outside count 255 with
// edgeOpaque, else 0. With multiply the pixel's own opacity weighs the
// mean. Nothing for a radius below 1.
void OffscreenBlurOpacityH(Offscreen *off, int16_t radius, uint8_t edgeOpaque, uint8_t multiply);
void OffscreenBlurOpacityV(Offscreen *off, int16_t radius, uint8_t edgeOpaque, uint8_t multiply);
void OffscreenBlurOpacity(Offscreen *off, int16_t radius, uint8_t edgeOpaque);
void OffscreenBlurInnerOpacity(Offscreen *off, int16_t radius, uint8_t edgeOpaque);

} // extern "C"
