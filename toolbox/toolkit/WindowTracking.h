// What lies under a screen point and what the user does with a window
// frame: part codes, box tracking, outline dragging, growing, and the
// geometry calls that move, size, zoom and collapse a window. Tracking
// loops pump the platform through Button, StillDown and Delay, so events
// posted meanwhile stay queued. Main thread only.
#pragma once

#include "Windows.h"

// Part codes of _FindWindow.
enum {
    inMenuBar = 1,
    inDesk = 2,
    inContent = 3,
    inDrag = 4,
    inGrow = 5,
    inGoAway = 6,
    inZoomIn = 7,
    inZoomOut = 8,
    inProxyIcon = 9,
    inCollapseBox = 10
};

enum { kDragGrayRgnOutside = (int32_t)0x80008000 };

typedef void (*DragGrayRgnProcPtr)(void);
typedef void (*DragHookProcPtr)(void);

extern "C" {

extern DragHookProcPtr DragHook;
extern Pattern DragPattern;

int16_t _FindWindow(Point pt, WindowPtr *window);
WindowPtr TeloGetWindowFromPt(Point pt);
WindowPtr TeloWhatWindow(Point pt);
Boolean TrackGoAway(WindowPtr window, Point start);
Boolean TrackBox(WindowPtr window, Point start, int16_t part);
void TeloDisableNextTrackBox(void);
int32_t DragGrayRgn(RgnHandle rgn, Point start, const Rect *limit, const Rect *slop, int16_t axis,
                    DragGrayRgnProcPtr action);
void DragWindow(WindowPtr window, Point start, const Rect *bounds);
int32_t GrowWindow(WindowPtr window, Point start, const Rect *sizeRect);
void _MoveWindow(WindowPtr window, int16_t h, int16_t v, Boolean front);
void SizeWindow(WindowPtr window, int16_t width, int16_t height, Boolean update);
void TeloChangeWindowPosSize(WindowPtr window, int16_t left, int16_t top, int16_t width, int16_t height);
void ZoomWindow(WindowPtr window, int16_t part, Boolean front);
void TeloIconiseWindow(WindowPtr window);
void DrawGrowIcon(WindowPtr window);
WindowPtr TeloCreateFullScreenWindow(void);
WindowPtr TeloGetFullScreenWindow(void);
void TeloFullScreenWindowClosed(void);
void TeloSetMainWindowTitle(const char *title);
void TeloWindowGlobalToLocal(WindowPtr window, Point *pt);
// The window's content rectangle in global coordinates.
void TeloGetWindowGlobalContent(WindowPtr window, Rect *r);

} // extern "C"
