// SVG files as pictures, as far as the platform's previews and icons use
// them. Until SVG rendering comes, no file counts as SVG: the loader gives
// null and the drawer draws nothing, so callers fall back to other formats.
#pragma once

#include "QuickDraw.h"

extern "C" {

// An offscreen of the file's drawing at width x height; null when the file
// is not SVG.
GrafPort *TeloLoadSVGFileToOffscreen(const char *path, int16_t width, int16_t height, Boolean keepRatio);
// Draws the file into r of the current port; 1 when drawn.
int32_t TeloDrawSVGFile(const char *path, const Rect *r, Boolean keepRatio, float angle);

} // extern "C"
