// SVG definitions and payloads: clip paths and linear gradients defined
// once per document and referred to by id, and images embedded as base64
// data. The caches belong to the open document. Main thread only.
#pragma once

#include "TeloSVG.h"

extern "C" {

// Picture-player clip callback: rectangles (left, top, right, bottom), the
// rotation rectangle and angle; 1. Asked with no rectangles it answers
// that it applies rotated clips itself.
Boolean TeloSVGClipToRects(void *context, Handle rects, const FRect *rotation, const Region *rgn, float angle);
// A clip of one rectangle turned by angle degrees about (centreH, centreV).
void TeloSVGStartRotatedClip(const Rect *r, float centreH, float centreV, float angle);
void TeloSVGStopRotatedClip(void);
// The id of the gradient state for verb 6 or 7 (defined when new), an
// empty id for other verbs. id holds at least 32 bytes.
void TeloSVGGradientId(int16_t verb, char *id);
void TeloSVGSetColorGradient(const SVGGradientRecord *g);
int32_t TeloSVGSetGradientColors(const RGBColor *start, const RGBColor *end, uint8_t direction, float startOpacity,
                                 float endOpacity);
// An image element of encoded data of the named type ("png") placed in r
// (top, left, bottom, right); unused is not read.
void TeloSVGDrawImage(const char *type, const Rect *unused, const float *r, Handle data);
// Picture-player image callback: the offscreen as PNG placed in dst.
void TeloSVGPictureImage(void *context, GrafPort *image, const FRect *src, const FRect *dst, float hRes,
                         float vRes);
// Forgets the lookup tables of the clip and gradient caches.
void TeloSVGClipCacheReset(void);

} // extern "C"
