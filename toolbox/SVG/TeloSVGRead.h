// SVG text met as a picture or an image file: recognised, measured and
// turned into pixels by the platform's renderer. Offscreens returned
// belong to the caller (TeloClosePortOffscreen). Main thread only.
#pragma once

#include "QuickDraw.h"

extern "C" {

// True for SVG text: 11 bytes or more starting with "<?xml" or "<svg", or
// 21 bytes or more whose first element is an svg element after a byte
// order mark, blanks, processing instructions, comments and a document
// type. Float pictures and QuickDraw pictures are never SVG.
Boolean TeloIsSVGData(const void *bytes, Size size);
// 1 when an svg element was found, with its width and height in whole
// units (0 when not given and not in the view box); else 0.
int32_t TeloGetSVGSize(const void *bytes, Size size, int32_t *width, int32_t *height);
// The drawing in a new offscreen with an opacity plane, straight colours:
// width x height (0 takes the document's own), times the scale factor,
// grown to hold the drawing turned by angle degrees; keepRatio scales both
// ways alike and centres. The offsets say how far the growth reaches past
// each side of width x height. Null on failure (TeloGetLastSVGError).
GrafPort *TeloSVGRasterize(const void *bytes, Size size, int16_t width, int16_t height, int16_t scale, int16_t angle,
                           Boolean keepRatio, int16_t *hOffset, int16_t *vOffset);
GrafPort *TeloConvertSVGToOffscreen(const void *bytes, Size size, int16_t width, int16_t height,
                                    Boolean keepRatio);
// Draws SVG data into r of the current port at the screen's backing
// scale; flags is the keep-ratio switch. False when nothing was drawn.
Boolean TeloDrawSVGPicture(const void *bytes, Size size, const Rect *r, int32_t flags, float angle);
// The same for a file named ".svg"; null or 0 for other files.
GrafPort *TeloLoadSVGFileToOffscreen(const char *path, int16_t width, int16_t height, Boolean keepRatio);
int32_t TeloDrawSVGFile(const char *path, const Rect *r, Boolean keepRatio, float angle);
Boolean TeloIsSVGFileName(const char *path);
// A new handle ('aSVG') of size bytes, or h resized; sizes below 1 count
// as 1.
Handle TeloSVGReallocHandle(Handle h, Size size);
// Why the last rendering failed; empty when it did not.
const char *TeloGetLastSVGError(void);

} // extern "C"
