// Drawing any stored picture (QuickDraw PICT, float picture or SVG data)
// into a rectangle of the current port. The picture's pen, colours, text
// settings and clip stay inside the call; what it draws, and what a port
// that is recording a picture records meanwhile, stays. Main thread only.
#pragma once

#include "QuickDraw.h"
#include "TeloTypes.h"

struct FRect;

extern "C" {

void DrawPicture(Handle pic, const Rect *dst);
// The angle (degrees) turns float pictures and SVG data about the
// destination's centre; QuickDraw pictures are not turned.
void TeloDrawPicture(Handle pic, const Rect *dst, float angle);
// Plays a QuickDraw or float picture through the drawing callbacks below.
void TeloDrawPictureInPort(Handle pic, const Rect *dst, float angle);

// The drawing callbacks, for callers that play pictures themselves; they
// draw into the current port. The user data is the clip region the caller
// had before the picture started (or null): every clip of the picture is
// taken within it.
Boolean TeloDrawPictLineProc(void *userData, const float *line, const float *rgb, const Pattern *pat, int16_t mode,
                             const float *penSize);
Boolean TeloDrawPictClipProc(void *userData, Handle rects, const FRect *dst, const Region *rgn, float angle);
Boolean TeloDrawPictShapeProc(void *userData, int32_t kind, int32_t verb, const void *geometry, const float *fg,
                              const float *bg, const Pattern *pat, int16_t mode, const float *penSize,
                              const void *gradient);
void TeloDrawPictTextProc(void *userData, const char *text, int32_t length, int16_t font, int16_t style,
                          int16_t mode, const float *scale, const float *rgb, Boolean transcode, float x, float y,
                          float size, float extra, float angle, float hScale);
void TeloDrawPictBitsProc(void *userData, GrafPort *image, const FRect *src, const FRect *dst, float hRes,
                          float vRes);

} // extern "C"
