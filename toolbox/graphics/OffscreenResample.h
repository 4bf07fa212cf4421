// Resampling: an integer box reduction for shrinking by two or more, then a
// bilinear stage in 16.16 fixed point to the exact size; both weight the
// colours by opacity so that transparent pixels never tint visible ones.
// Results keep the source's backing scale and plane unless said otherwise.
#pragma once

#include "OffscreenPixels.h"

extern "C" {

// The new logical size is each dimension rounded up (floor(x + 0.999));
// 1 or less in either gives an empty image. opacityOnly resamples the
// opacity alone (black colour).
Offscreen *OffscreenSmoothResize(Offscreen *src, uint8_t opacityOnly, float width, float height);
Offscreen *OffscreenResize(Offscreen *src, const Rect *r);
Offscreen *OffscreenZoom(Offscreen *src, uint8_t roundUp, float xPercent, float yPercent);
// The bilinear stage alone; null when the source is already W x H.
Offscreen *OffscreenBilinearResize(Offscreen *src, int16_t width, int16_t height, uint8_t opacityOnly);
// The same logical size at another backing scale, pixels resampled.
Offscreen *OffscreenResampleBackingScale(Offscreen *src, uint16_t scale);
// The same pixels at another backing scale: the logical size changes.
Offscreen *OffscreenRelabelBackingScale(Offscreen *src, int16_t scale);
// A 32-bit copy of the pixels (and the opacity plane, when there is one)
// at n times the source's pixels per point, its sides divided by n and
// rounded up; what the rounding adds is clear, or white without a plane.
Offscreen *OffscreenDuplicateAtScale(Offscreen *off, int16_t n);

} // extern "C"
