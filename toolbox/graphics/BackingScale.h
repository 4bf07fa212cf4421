// Backing scale: how many pixels a port holds per point, the interface
// scale percent that sets it, and the rescaling of every window when that
// percent changes. Main thread only. A port that records a picture always
// counts as scale 1, so recorded coordinates stay in points.
#pragma once

#include "TeloTypes.h"

struct GrafPort;
struct WindowRecord;

// Places a window after a rescale; true when it placed the window itself.
typedef Boolean (*TeloWindowPlaceProc)(WindowRecord *window, Rect *globalRect, const Rect *deviceRect);

extern "C" {

// (percent x screen scale) / 10000 rounded up: 100 % gives 1, 150 % 2.
int32_t TeloGetDefaultBackingScale(void);
// 1 for null or a recording port, else the port's scale (0 read as 1).
int32_t TeloGetPortBackingScale(GrafPort *port);
int32_t TeloGetCurrentPortBackingScale(void);
// The port's scale without the recording test (the blitter's form).
int32_t TeloPortPixelScale(GrafPort *port);
// Stores the scale and drops the port's pixels, which come back at the new
// size on next use. Nothing for null or a recording port.
void TeloSetPortBackingScale(GrafPort *port, int32_t scale);
// A copy of r in pixels of the port, in one shared static Rect.
const Rect *TeloPortRectToPixels(GrafPort *port, const Rect *r);
void TeloPortPointToPixels(GrafPort *port, uint16_t *h, uint16_t *v);
void TeloZoomRect(Rect *r, int32_t percent);
void TeloUnzoomRect(Rect *r, int32_t percent);

int32_t TeloGetScalePercent(void);
void TeloSetScalePercent(uint32_t percent);
int32_t TeloGetScreenScale(Boolean *applied);
// The percent the main window, scroll bars, cursors and mouse use: points
// to screen pixels.
int32_t TeloGetInterfaceScalePercent(void);
void TeloResetScreenScale(void);
void TeloScreenScaleChanged(void);
void TeloScreenConfigurationChanged(void);
void TeloSetWindowPlaceProc(TeloWindowPlaceProc proc);
void TeloRescaleWindows(void);
void TeloScaledScreenTransfer(void *destination, int32_t percent, int32_t x, int32_t y, int32_t w, int32_t h,
                              void *source, int32_t sourceScale, int32_t sourceX, int32_t sourceY, uint32_t flags);

} // extern "C"
