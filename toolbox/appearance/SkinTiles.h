// Plotting the skinned look's pieces: one piece scaled into a rectangle,
// three pieces (two ends and a middle stretched or tiled) across or down a
// rectangle, a grey level through a mask layer, a piece stretched between
// its kept ends, and a picture in the normal drawing state. Every routine
// draws into the current port, black on white, and leaves the port's pen,
// colours and clip as it found them. Main thread only.
#pragma once

#include "QuickDraw.h"
#include "ThemeLoad.h"

extern "C" {

// The piece scaled to dst. toAlpha also writes the mask's opacity into the
// destination's alpha channel (a window frame whose shape comes from it).
void TeloPlotAppearanceCicn(const AppearanceCicn *piece, const Rect *dst, Boolean toAlpha);
// Ends at their width (plus endExtra's left and right when given), shrunk
// in proportion when they would not fit; the middle over what lies between,
// stretched or tiled and cut at the span's end. Any piece may be null.
void TeloFillHorizAppearanceCicn(const AppearanceCicn *left, const AppearanceCicn *middle,
                                 const AppearanceCicn *right, const Rect *dst, const Rect *endExtra,
                                 Boolean stretch, Boolean toAlpha);
// The same down dst (endExtra's top and bottom); the ends are never shrunk.
void TeloFillVertAppearanceCicn(const AppearanceCicn *top, const AppearanceCicn *middle,
                                const AppearanceCicn *bottom, const Rect *dst, const Rect *endExtra,
                                Boolean stretch, Boolean toAlpha);
// Grey (0 darkens, 255 lightens) painted through the mask's opacity.
void TeloPlotAppearanceMask(const AppearanceMask *mask, const Rect *dst, int16_t grey);
// The mask fills: the colour fills' geometry, ends never shrunk, tiles
// painted whole.
void TeloFillHorizAppearanceMask(const AppearanceMask *left, const AppearanceMask *middle,
                                 const AppearanceMask *right, const Rect *dst, const Rect *endExtra,
                                 Boolean stretch, int16_t grey);
void TeloFillVertAppearanceMask(const AppearanceMask *top, const AppearanceMask *middle,
                                const AppearanceMask *bottom, const Rect *dst, const Rect *endExtra,
                                Boolean stretch, int16_t grey);
// The piece across dst with its outer columns (a little under half its
// width at each end) kept and the middle columns stretched; always masked.
void TeloPlotAppearanceCicnSliced(const AppearanceCicn *piece, const Rect *dst);
// Plays the picture into dst, black on white.
void TeloDrawThemePicture(Handle picture, const Rect *dst);
// src moved by the current port's frame offset (content to frame
// coordinates); unchanged without a port.
void RectLocalToSystem(const Rect *src, Rect *dst);

} // extern "C"
