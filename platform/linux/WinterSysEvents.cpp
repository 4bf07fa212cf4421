// Only what the main window needs so far: exposures are redrawn from the
// main draw area, a new size resizes the frame, WM_DELETE_WINDOW is noted.
// Input events are read and dropped until keyboard and mouse handling come.
#include "WinterSysEvents.h"

#include "BackingScale.h"
#include "QuickDraw.h"
#include "WindowFrame.h"
#include "WinterSysDrawArea.h"
#include "WinterSysMDI.h"
#include "WinterSysStartup.h"
#include "WinterSysX11.h"


static Atom sDeleteWindow;
static bool sCloseRequested;

extern "C" {

void WinterSysInitMDICloseEvt(void)
{
    WinterMDIView view;
    if (!WinterSysGetMDIView(&view))
        return;
    Display *display = (Display *)view.display;
    sDeleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, (Window)view.window, &sDeleteWindow, 1);
}

void WinterSysInitDnD(void) {}

static int32_t ToPoints(int32_t pixels) { return pixels * 100 / TeloGetInterfaceScalePercent(); }

void SystemDependantDoEvent(int32_t)
{
    WinterSysCheckIPCQueue();
    WinterMDIView view;
    if (!WinterSysGetMDIView(&view))
        return;
    Display *display = (Display *)view.display;
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.xany.window != (Window)view.window)
            continue;
        switch (event.type) {
        case Expose: {
            // One point more on each side: exposed pixels may cut points.
            int32_t x = ToPoints(event.xexpose.x), y = ToPoints(event.xexpose.y);
            WinterSysTransferMDIAreaToView(x, y, ToPoints(event.xexpose.width) + 2, ToPoints(event.xexpose.height) + 2);
            break;
        }
        case ConfigureNotify: {
            const Rect &frame = TeloFrameGrafPort.portRect;
            int16_t w = (int16_t)ToPoints(event.xconfigure.width), h = (int16_t)ToPoints(event.xconfigure.height);
            if (w != frame.right - frame.left || h != frame.bottom - frame.top)
                TeloResizeFrame(w, h);
            break;
        }
        case ClientMessage:
            if ((Atom)event.xclient.data.l[0] == sDeleteWindow)
                sCloseRequested = true;
            break;
        default:
            break;
        }
    }
}

Boolean WinterSysIsCloseRequested(void) { return sCloseRequested; }

int16_t WinterSysGetMouseButton(void) { return 0; }

} // extern "C"
