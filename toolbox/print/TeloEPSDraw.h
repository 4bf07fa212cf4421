// The EPS writer's drawing callbacks of the picture player: lines, clips,
// Bezier paths and images become PostScript through EPSPrintf; colour, pen
// and clip are written only when they change. Coordinates are flipped by
// EPSFlipY. Each callback answers true when it wrote the shape, false to let
// the player draw it another way.
#pragma once

#include "TeloEPS.h"

#include "Pictures.h"

extern "C" {

Boolean EPSLineProc(void *state, const float *line, const float *rgb, const Pattern *pat, int16_t mode,
                    const float *pen);
Boolean EPSClipProc(void *state, Handle rects, const FRect *centre, const Region *rgn, float angle);
Boolean EPSPathProc(void *state, int32_t kind, int32_t verb, const void *path, const float *fore, const float *back,
                    const Pattern *pat, int16_t mode, const float *pen, const void *gradient);
void EPSImageProc(void *state, GrafPort *image, const FRect *src, const FRect *dst, float hRes, float vRes);

// Writes "setrgbcolor" when the 16-bit colour differs from the state's.
void EPSSetColour(EPSPageState *state, uint16_t red, uint16_t green, uint16_t blue);
// A 0..1 component as the writer keeps it.
uint16_t EPSColourComponent(float c);

} // extern "C"
