// Colour adjustments done in place on every physical pixel: brightness,
// contrast and saturation, integer HSL shifts, look-up curves, a multiplier,
// a channel mixer, a glow and a displacement along another image's slopes.
// Only the colour bytes change unless a call says otherwise.
#pragma once

#include "OffscreenPixels.h"

// Channels of OffscreenBrightnessLut and OffscreenBrightnessCurve.
enum {
    kOffscreenLutLuminance = 0,
    kOffscreenLutBlue = 1,
    kOffscreenLutGreen = 2,
    kOffscreenLutRed = 3,
    kOffscreenLutOpacity = 4
};

extern "C" {

// Brightness offset, contrast and saturation in percent (0 changes nothing).
void OffscreenBCS(Offscreen *off, float brightness, float contrast, float saturation);
// Hue in degrees, saturation and lightness in -100..100.
void OffscreenHSL(Offscreen *off, int32_t hueDegrees, int32_t saturation, int32_t lightness);
// Fills the table's unset (negative) entries by interpolation, in place,
// then maps the channel through it.
void OffscreenBrightnessLut(Offscreen *off, uint16_t channel, int16_t table[256]);
// Pairs of int (input, output) ended by a negative value.
void OffscreenBrightnessCurve(Offscreen *off, int16_t channel, ...);
void OffscreenHighlight(Offscreen *off, float factor);
// Per output channel red, green, blue: a constant, then the coefficients of
// the red, green and blue inputs.
void OffscreenChannelMixer(Offscreen *off, float redConstant, float redFromRed, float redFromGreen,
                           float redFromBlue, float greenConstant, float greenFromRed, float greenFromGreen,
                           float greenFromBlue, float blueConstant, float blueFromRed, float blueFromGreen,
                           float blueFromBlue);
void OffscreenGlow(Offscreen *off, float amount);
// Moves the image's pixels along the slopes of the map's first byte; the
// map's pixel (0, 0) lies on the image's (left, top).
void OffscreenDistort(Offscreen *map, Offscreen *image, int16_t left, int16_t top, float amount, float shading,
                      float highlight);

} // extern "C"
