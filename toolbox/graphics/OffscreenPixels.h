// The 32-bit offscreen image library: creation, pixel access, raw data,
// whole-image tests and the centred copy that the other Offscreen modules
// build on. Pixels are blue, green, red, opacity in memory, not
// premultiplied; the opacity byte means something only while the port's
// opacity-plane field is 1. Every offscreen returned belongs to the caller
// (TeloClosePortOffscreen). Main thread, or one thread per offscreen.
#pragma once

#include "Pictures.h"
#include "QuickDraw.h"

// An offscreen of this library is a colour port that owns its pixels.
typedef GrafPort Offscreen;

extern "C" {

// RRGGBB read as one hexadecimal number ("%x"); black when there is none.
void CvtColorTxtToRGB(const char *text, RGBColor *out);

// White, fully opaque, r.right x r.bottom at backing scale 1.
Offscreen *OffscreenCreate(const Rect *r);
// r's size at the model's backing scale, with a plane when the model has one.
Offscreen *OffscreenCreateCompatible(const Rect *r, Offscreen *model);
void OffscreenCreateAlpha(Offscreen *off);
// Gives a plane when there is none; every opacity becomes percent * 255 / 100.
void OffscreenSetOpacity(Offscreen *off, uint8_t percent);
void OffscreenDisposeAlpha(Offscreen *off);
Offscreen *OffscreenDuplicate(Offscreen *off);
void OffscreenGetInfo(Offscreen *off, Rect *bounds, uint8_t **pixels, uint32_t *rowBytes, uint16_t *pixelStep,
                      uint8_t **opacity, uint32_t *opacityRowBytes, uint16_t *opacityStep, Rect *physical);
// Physical pixel coordinates; outside the image every result is 0.
void OffscreenGetPixel(Offscreen *off, int16_t x, int16_t y, uint8_t *r, uint8_t *g, uint8_t *b, uint8_t *a);
// A negative opacity (low 16 bits) leaves the opacity as it is.
void OffscreenSetPixel(Offscreen *off, int16_t x, int16_t y, uint8_t r, uint8_t g, uint8_t b, int32_t a);
// Physical width x height x 4 bytes, blue, green, red, opacity, unpadded.
void OffscreenGetRawData(Offscreen *off, uint8_t *buffer);
void OffscreenSetRawData(Offscreen *off, const uint8_t *buffer);
// True when no visible pixel carries more than the faintest colour.
Boolean OffscreenIsMonochrome(Offscreen *off);
Boolean OffscreenIsOpaque(Offscreen *off);
void OffscreenGetAverageColor(Offscreen *off, uint8_t *r, uint8_t *g, uint8_t *b, uint8_t *a);
// 100 for identical overlaps, lower as they differ; 0 with nothing in common.
float OffscreenCompare(Offscreen *a, Offscreen *b);
// Copies src centred into dst; the fill stands for pixels outside src. The
// fill colour comes red, blue, green.
void OffscreenCopy(Offscreen *src, Offscreen *dst, uint8_t fillRed, uint8_t fillBlue, uint8_t fillGreen,
                   uint8_t fillOpacity);
int32_t OffscreenPictResolutionProc(TeloPictInfo *info, float h, float v);

} // extern "C"
