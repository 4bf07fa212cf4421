// Fills and gradients painted straight into an offscreen's pixels, without
// the port's drawing state. Rectangles are logical, multiplied by the
// backing scale and cut to the image; percentages become opacities as
// percent * 255 / 100, held to 0..100 %.
#pragma once

#include "OffscreenPixels.h"

// Modes of OffscreenPaintRect.
enum {
    kOffscreenPaintBlend = 0,       // colour blended at the opacity
    kOffscreenPaintBlendUnion = 1,  // the same, and the union of the opacities
    kOffscreenPaintReplace = 2,     // colour and opacity replaced
    kOffscreenPaintPremultiply = 3  // each colour byte times the pixel's own opacity
};

extern "C" {

// Gives a plane; every pixel of the rectangle becomes the colour at the opacity.
void OffscreenFillRect(Offscreen *off, const Rect *r, uint8_t red, uint8_t green, uint8_t blue, int16_t percent);
void OffscreenPaintRect(Offscreen *off, const Rect *r, uint8_t red, uint8_t green, uint8_t blue, int16_t percent,
                        uint16_t mode);
// Four corner colours interpolated over the cut rectangle.
void OffscreenGradientPaintRect(Offscreen *off, const Rect *r, uint8_t tlRed, uint8_t tlGreen, uint8_t tlBlue,
                                uint8_t trRed, uint8_t trGreen, uint8_t trBlue, uint8_t blRed, uint8_t blGreen,
                                uint8_t blBlue, uint8_t brRed, uint8_t brGreen, uint8_t brBlue, int32_t percent,
                                uint8_t unionOpacity);
// Colour 1 turning into colour 2 across a band `width` pixels wide through
// the rectangle's centre, perpendicular to the direction (sin, cos) of the
// angle in degrees.
void OffscreenRotatedGradient(Offscreen *off, int16_t width, const Rect *r, uint8_t red1, uint8_t green1,
                              uint8_t blue1, uint8_t red2, uint8_t green2, uint8_t blue2, int16_t percent,
                              uint8_t unionOpacity, float angle);

} // extern "C"
