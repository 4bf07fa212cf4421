// The frame port's pixels are the platform's main draw area: sizing the
// frame hands the new size to TeloPortSize, which the platform turns into
// a new draw area. The menu bar follows the frame's width.
#include "WindowFrame.h"

#include "BackingScale.h"
#include "DirtyRects.h"
#include "GDevices.h"
#include "Windows.h"
#include "WinterSysMDI.h"
#include "WinterSysPort.h"

// Both sizing functions compare the wanted size with the port's old rectangle, have TeloPortSize
// provide pixels, bring the port's rectangles and visible region into line and mark the port
// dirty. TeloResizeFrame also carries the result on to the menu bar port and to qd.screenBits, and
// keeps TeloFrameWindowMinimized, which it reads on the next call to notice a return from the
// minimised state.
enum {
    kMinFrameSize = 64,
    kFrameClipLimit = 32000
};

extern "C" {

void *TeloFrameWnd = nullptr;
GrafPort TeloMenuBarGrafPort;
void *TeloMenuBarWnd = nullptr;
uint8_t TeloFrameWindowMinimized = 0;
int16_t MBarHeight = 0;

static void InvalidateWhole(GrafPort *port)
{
    TeloAddDirtyRectPort(port, port->portRect.left, port->portRect.top, port->portRect.right, port->portRect.bottom);
}

void TeloResizeFrame(int16_t width, int16_t height)
{
    // A negative width or height asks for the present size: that of the frame window if there is
    // one, else that of the main device. With neither, the size is 0 by 0 and counts as minimised.
    if (width < 0 || height < 0) {
        Rect r = {0, 0, 0, 0};
        if (TeloFrameWnd) {
            SystemDependantGetWindowFrame(nullptr, &r);
        } else {
            GDHandle device = GetMainDevice();
            if (device)
                r = (*device)->gdRect;
        }
        width = (int16_t)(r.right - r.left);
        height = (int16_t)(r.bottom - r.top);
    }
    bool wasMinimised = TeloFrameWindowMinimized != 0;
    bool repaint = false;
    // Must come before the clamp below, which hides the zero. A size of 0 by 0 sets the flag and
    // still leaves a 64 by 64 port; a later 800 by 600 clears it and forces a full repaint.
    if (width == 0 || height == 0) {
        TeloFrameWindowMinimized = 1;
    } else {
        TeloFrameWindowMinimized = 0;
        repaint = wasMinimised;
    }
    if (width < kMinFrameSize)
        width = kMinFrameSize;
    if (height < kMinFrameSize)
        height = kMinFrameSize;

    GrafPort *frame = &TeloFrameGrafPort;
    int32_t scale = TeloGetDefaultBackingScale();
    // Has to be worked out before the scale and rectangle are overwritten just below, or no
    // difference would be found.
    bool changed = repaint || scale != TeloPortPixelScale(frame) || !frame->drawArea[0] ||
                   frame->portRect.right - frame->portRect.left != width ||
                   frame->portRect.bottom - frame->portRect.top != height;
    frame->portBits.backingScale = (uint16_t)scale;
    _SetRect(&frame->portRect, 0, 0, width, height);
    frame->portBits.bounds = frame->portRect;
    if (frame->visRgn)
        RectRgn(frame->visRgn, &frame->portRect);
    frame->fgColor = kTeloBlackColor;
    frame->bkColor = kTeloWhiteColor;
    if (changed) {
        TeloPortSize(frame, width, height, 0, 0, false);
        if (frame->clipRgn)
            _SetRectRgn(frame->clipRgn, -kFrameClipLimit, -kFrameClipLimit, kFrameClipLimit, kFrameClipLimit);
        InvalidateWhole(frame);
    }
    // Follows TeloPortSize, since the pixel buffer and row length may be new. Without a frame
    // window only the bounds are set.
    if (TeloFrameWnd) {
        qd.screenBits.baseAddr = frame->pixelBuffer;
        qd.screenBits.rowBytes = frame->portBits.rowBytes;
        qd.screenBits.bounds = frame->portRect;
    } else {
        SystemDependantGetScreenRect(&qd.screenBits.bounds);
    }
    if (TeloMenuBarWnd) {
        TeloMenuBarGrafPort.portBits.backingScale = (uint16_t)scale;
        _SetRect(&TeloMenuBarGrafPort.portRect, 0, 0, width, MBarHeight);
        TeloMenuBarGrafPort.portBits.bounds = TeloMenuBarGrafPort.portRect;
        // A hidden bar of height 0 keeps its rectangle up to date but gets no pixels.
        if (MBarHeight > 0) {
            TeloPortSize(&TeloMenuBarGrafPort, width, MBarHeight, 0, 0, !TeloMenuBarGrafPort.drawArea[0]);
            InvalidateWhole(&TeloMenuBarGrafPort);
        }
    }
    calcule_portclip();
    if (repaint)
        TeloGlobalInvalidateAllWindows();
}

void TeloMoveAndSizeWindow(WindowRecord *window, int16_t, const Rect *globalRect, Boolean invalidate, Boolean,
                           Boolean forceResize, Boolean)
{
    if (!window || !globalRect)
        return;
    GrafPort *port = &window->port;
    int16_t width = (int16_t)(globalRect->right - globalRect->left);
    int16_t height = (int16_t)(globalRect->bottom - globalRect->top);
    // Compares sizes only, so a pure move keeps the pixels and is repainted only on request. A
    // rectangle from (100, 50) to (500, 350) puts the position at h 100, v 50 and makes portRect
    // 0, 0, 400, 300: the port's own coordinates start at zero wherever the window stands.
    bool resize = forceResize || port->portRect.right - port->portRect.left != width ||
                  port->portRect.bottom - port->portRect.top != height;
    port->globalPosition.h = globalRect->left;
    port->globalPosition.v = globalRect->top;
    if (resize) {
        TeloPortSize(port, width, height, 0, 0, true);
        _SetRect(&port->portRect, 0, 0, width, height);
        port->portBits.bounds = port->portRect;
        if (port->visRgn)
            RectRgn(port->visRgn, &port->portRect);
    }
    if (invalidate || resize)
        InvalidateWhole(port);
}

} // extern "C"
