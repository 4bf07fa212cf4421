// SVG documents drawn into pixels by librsvg over a cairo image surface.
// The caller owns the pixels; nothing is kept between calls. Main thread
// only.
#pragma once

#include "TeloTypes.h"

extern "C" {

// Draws the document into width x height 32-bit pixels (width * 4 bytes a
// row, premultiplied, cairo's native ARGB order), cleared first. The
// document's viewport of docWidth x docHeight user units is scaled by
// (sx, sy) about its centre, put at the centre of the pixels and turned by
// angle degrees (positive anticlockwise). 1 when drawn; 0 with a reason of
// at most errorRoom bytes otherwise.
int32_t WinterSysRenderSVG(const void *bytes, int32_t size, double docWidth, double docHeight, double sx, double sy,
                           double angle, uint8_t *pixels, int32_t width, int32_t height, char *error,
                           int32_t errorRoom);

} // extern "C"
