// The X connection and the main window. The main draw area and the
// persistent transfer image are rebuilt together whenever the content size
// or the frame's backing scale changes; the image exists only when that
// scale matches the interface percent exactly, so a transfer is then one
// row copy per line and one XPutImage.
#include "WinterSysMDI.h"

#include "Appearance.h"
#include "BackingScale.h"
#include "CriticalSections.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "PhysicalWindows.h"
#include "WindowSettings.h"
#include "WinterSysDrawArea.h"
#include "WinterSysDnD.h"
#include "WinterSysEvents.h"
#include "WinterSysPort.h"
#include "WinterSysStartup.h"

#include "WinterSysX11.h"
#include "WinterSysCrash.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <time.h>
#include <unistd.h>

enum {
    kNoDisplayWidth = 1600,
    kNoDisplayHeight = 1200,
    kScreenDpi = 96,
    kScreenDepth = 32,
    kMinWindowPoints = 64,
    kInputMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | ExposureMask |
                 StructureNotifyMask | FocusChangeMask,
    kMenuBarClass = 1,
    kCurrentDirSize = 512,
    // How long the opening waits for the window manager to map the window,
    // then to publish its frame's extents when it says it does.
    kMapWaitMs = 5000,
    kExtentsWaitMs = 15000,
    kMapAgainMs = 500,
    kSizeAttempts = 20,     // requests of the content size before giving up
    kManagerSettleMs = 50  // time left to the window manager between checks
};

// Button releases too, so that a click shorter than a pump pass is not lost.
static_assert(kInputMask == 0x22800F, "the main window's input mask");
// Besides: one motion hint a query, and the pointer's coming and going, so
// that the pump asks the server where the pointer is only when it may have
// moved (an untouched window sends the server nothing).
static const long kPointerTrackMask = PointerMotionMask | PointerMotionHintMask | EnterWindowMask | LeaveWindowMask;

static const char kTitleSuffix[] = " - 64";

static Display *gDisplay;
static Window gRoot;
static Window gWindow;
static GC gGC;
static XImage *gImage;
static WinterDrawArea *gMainArea;
static int16_t gAreaWidth, gAreaHeight;
static int32_t gAreaScale;
static uint16_t gDpiH, gDpiV;
static TeloWindowShadow gMenuBarShadow;

static int32_t Percent(void)
{
    int32_t p = TeloGetInterfaceScalePercent();
    return p > 0 ? p : 100;
}

static int32_t ToPixels(int32_t points) { return points * Percent() / 100; }
static int32_t ToPoints(int32_t pixels) { return pixels * 100 / Percent(); }

extern "C" {

int32_t WinterSysMDIGetDecorationSize(Rect *out)
{
    memset(out, 0, sizeof *out);
    if (!gDisplay || !gWindow)
        return 0;
    Atom extents = XInternAtom(gDisplay, "_NET_FRAME_EXTENTS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    int status = XGetWindowProperty(gDisplay, gWindow, extents, 0, 16, False, XA_CARDINAL, &type, &format, &count,
                                    &after, &data);
    bool ok = status == Success && data && format == 32 && count == 4;
    if (ok) {
        const long *items = (const long *)data; // format-32 items come as longs
        out->left = (int16_t)items[0];
        out->right = (int16_t)items[1];
        out->top = (int16_t)items[2];
        out->bottom = (int16_t)items[3];
    }
    if (data)
        XFree(data);
    return ok ? 1 : 0;
}

static void PauseMs(long ms)
{
    struct timespec pause = {0, ms * 1000 * 1000};
    nanosleep(&pause, nullptr);
}

// False only when the running window manager's list of supported hints
// is there and lacks _NET_FRAME_EXTENTS: then there is nothing to wait for.
// A manager still starting may not have published its list yet.
static bool WindowManagerPublishesExtents(void)
{
    Atom supported = XInternAtom(gDisplay, "_NET_SUPPORTED", True);
    Atom extents = XInternAtom(gDisplay, "_NET_FRAME_EXTENTS", False);
    if (supported == None)
        return true;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    bool found = true;
    if (XGetWindowProperty(gDisplay, gRoot, supported, 0, 4096, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        found = false;
        const Atom *atoms = (const Atom *)data; // format-32 items come as longs
        for (unsigned long i = 0; i < count && !found; i++)
            found = atoms[i] == extents;
    }
    if (data)
        XFree(data);
    return found;
}

static bool WindowManagerRunning(void)
{
    Atom check = XInternAtom(gDisplay, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    bool running = XGetWindowProperty(gDisplay, gRoot, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                      &after, &data) == Success &&
                   count == 1;
    if (data)
        XFree(data);
    return running;
}

// Waits until the window is mapped and, under a window manager, until it
// has published the frame's extents, so that they are known when read.
static void WaitForFrame(void)
{
    XEvent event;
    int waited = 0;
    for (; waited < kMapWaitMs; waited += 5, PauseMs(5)) {
        if (XCheckTypedWindowEvent(gDisplay, gWindow, MapNotify, &event))
            break;
        // A window manager still starting may drop the request to map the
        // window: ask again now and then (a mapped window ignores it).
        if (waited > 0 && waited % kMapAgainMs == 0) {
            XMapWindow(gDisplay, gWindow);
            XFlush(gDisplay);
        }
    }
    if (!WindowManagerRunning() || !WindowManagerPublishesExtents())
        return;
    // A busy window manager may take a while; one that supports the hint
    // always publishes it, so the wait normally ends early.
    Rect ext;
    for (waited = 0; waited < kExtentsWaitMs; waited += 5, PauseMs(5))
        if (WinterSysMDIGetDecorationSize(&ext))
            return;
}

// True when the window has this size once the server has handled every
// request so far and the window manager has had a moment to answer.
static bool WindowHasSize(int32_t width, int32_t height)
{
    PauseMs(kManagerSettleMs);
    XSync(gDisplay, False);
    Window root;
    int x, y;
    unsigned w, h, border, depth;
    return XGetGeometry(gDisplay, gWindow, &root, &x, &y, &w, &h, &border, &depth) && (int32_t)w == width &&
           (int32_t)h == height;
}

// A window manager applies a new size on its own time: waits for it, so
// that the window's geometry agrees with the frame port from the start.
static void WaitForSize(int32_t width, int32_t height)
{
    XEvent event;
    for (int waited = 0; waited < kMapWaitMs; waited += 5, PauseMs(5))
        while (XCheckTypedWindowEvent(gDisplay, gWindow, ConfigureNotify, &event))
            if (event.xconfigure.width == width && event.xconfigure.height == height)
                return;
}

// The part of the screen a window may take, in pixels: the window
// manager's work area of the first desktop (without docks and panels), else
// the whole screen.
static void WorkArea(int32_t *x, int32_t *y, int32_t *w, int32_t *h)
{
    *x = *y = 0;
    *w = DisplayWidth(gDisplay, DefaultScreen(gDisplay));
    *h = DisplayHeight(gDisplay, DefaultScreen(gDisplay));
    Atom workArea = XInternAtom(gDisplay, "_NET_WORKAREA", True);
    if (workArea == None)
        return;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(gDisplay, gRoot, workArea, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count >= 4) {
        const long *items = (const long *)data; // format-32 items come as longs
        if (items[2] > 0 && items[3] > 0) {
            *x = (int32_t)items[0];
            *y = (int32_t)items[1];
            *w = (int32_t)items[2];
            *h = (int32_t)items[3];
        }
    }
    if (data)
        XFree(data);
}

// A saved or default frame that does not fit the screen (another screen
// size, no window manager to move it) is made to fit: smaller first, then
// moved inside.
static void FitToWorkArea(int32_t *x, int32_t *y, int32_t *w, int32_t *h)
{
    int32_t ax, ay, aw, ah;
    WorkArea(&ax, &ay, &aw, &ah);
    const int32_t least = ToPixels(kMinWindowPoints);
    if (*w < least)
        *w = least;
    if (*h < least)
        *h = least;
    if (*w > aw)
        *w = aw;
    if (*h > ah)
        *h = ah;
    if (*x + *w > ax + aw)
        *x = ax + aw - *w;
    if (*y + *h > ay + ah)
        *y = ay + ah - *h;
    if (*x < ax)
        *x = ax;
    if (*y < ay)
        *y = ay;
}

// The X server went away (killed, or the session ended): every later Xlib
// call would fail the same way, so the display is forgotten first and the
// user's documents are saved before the process ends. Xlib ends the
// process itself if this returns.
static int ConnectionLost(Display *)
{
    gDisplay = nullptr;
    gWindow = 0;
    gImage = nullptr;
    WinterSysDisplayLost();
    _exit(1);
}

int32_t WinterSysMDIOpen(const Rect *rect, char *title)
{
    if (gDisplay)
        return 1;
    gDisplay = XOpenDisplay(nullptr);
    if (!gDisplay) {
        fputs("Cannot open display\n", stderr);
        return 0;
    }
    XSetIOErrorHandler(ConnectionLost);
    gRoot = RootWindow(gDisplay, DefaultScreen(gDisplay));
    int32_t x = ToPixels(rect->left), y = ToPixels(rect->top);
    int32_t w = ToPixels(rect->right - rect->left), h = ToPixels(rect->bottom - rect->top);
    FitToWorkArea(&x, &y, &w, &h);
    gWindow = XCreateWindow(gDisplay, gRoot, x, y, (unsigned)w, (unsigned)h, 0, CopyFromParent, CopyFromParent,
                            CopyFromParent, 0, nullptr);
    gGC = XCreateGC(gDisplay, gWindow, 0, nullptr);
    XStoreName(gDisplay, gWindow, title);
    XClassHint *hint = XAllocClassHint();
    char *cut = strstr(title, kTitleSuffix);
    if (cut)
        *cut = 0;
    if (hint) {
        hint->res_name = title;
        hint->res_class = title;
        XSetClassHint(gDisplay, gWindow, hint);
        XFree(hint);
    }
    XSelectInput(gDisplay, gWindow, kInputMask | kPointerTrackMask);
    WinterSysInitMDICloseEvt();
    XSizeHints *size = XAllocSizeHints();
    if (size) {
        size->flags = PPosition | PSize | PMinSize;
        size->x = x;
        size->y = y;
        size->width = w;
        size->height = h;
        size->min_width = size->min_height = ToPixels(kMinWindowPoints);
        XSetWMNormalHints(gDisplay, gWindow, size);
        XFree(size);
    }
    XMapWindow(gDisplay, gWindow);
    WinterSysInitDnD();
    XFlush(gDisplay);
    WaitForFrame();
    // The saved frame included the decorations: the content is what is left
    // once the window manager's frame is taken off, in screen pixels.
    Rect ext;
    WinterSysMDIGetDecorationSize(&ext);
    int32_t contentW = w - (ext.left + ext.right), contentH = h - (ext.top + ext.bottom);
    if (contentW < 1)
        contentW = 1;
    if (contentH < 1)
        contentH = 1;
    XResizeWindow(gDisplay, gWindow, (unsigned)contentW, (unsigned)contentH);
    XFlush(gDisplay);
    if (ext.left || ext.right || ext.top || ext.bottom) {
        WaitForSize(contentW, contentH);
        // A window manager still settling the new window may apply the
        // size it was mapped with after ours: ask again until it holds.
        for (int attempt = 0; attempt < kSizeAttempts && !WindowHasSize(contentW, contentH); attempt++) {
            XResizeWindow(gDisplay, gWindow, (unsigned)contentW, (unsigned)contentH);
            XFlush(gDisplay);
            WaitForSize(contentW, contentH);
        }
    }
    TeloFrameWindowMinimized = 1;
    TeloResizeFrame((int16_t)ToPoints(contentW), (int16_t)ToPoints(contentH));
    return 1;
}

int32_t WinterSysGetMDIInfo(Rect *content, Rect *frame)
{
    if (content)
        memset(content, 0, sizeof *content);
    if (frame)
        memset(frame, 0, sizeof *frame);
    if (!TeloFrameWnd || !gDisplay || !gWindow)
        return 0;
    Window root;
    int gx, gy;
    unsigned w, h, border, depth;
    if (!XGetGeometry(gDisplay, gWindow, &root, &gx, &gy, &w, &h, &border, &depth))
        return 0;
    if (content) {
        content->bottom = (int16_t)ToPoints((int32_t)h);
        content->right = (int16_t)ToPoints((int32_t)w);
    }
    if (frame) {
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(gDisplay, gWindow, gRoot, 0, 0, &x, &y, &child);
        Rect ext;
        WinterSysMDIGetDecorationSize(&ext);
        frame->top = (int16_t)(ToPoints(y) - ext.top);
        frame->left = (int16_t)(ToPoints(x) - ext.left);
        frame->bottom = (int16_t)(ToPoints(y + (int32_t)h) + ext.bottom);
        frame->right = (int16_t)(ToPoints(x + (int32_t)w) + ext.right);
    }
    return 0;
}

void *WinterSysGetMDIDrawArea(void)
{
    return gMainArea && gMainArea->pixels ? gMainArea : nullptr;
}

int32_t WinterSysResizeMDIDrawArea(int16_t width, int16_t height)
{
    if (!gDisplay || width <= 0 || height <= 0)
        return 0;
    int32_t s = TeloGetPortBackingScale(&TeloFrameGrafPort);
    void *platform[2] = {nullptr, nullptr};
    if (!TeloAlloueOffscreen(0, width, height, s, 32, nullptr, platform, nullptr))
        return 0; // the previous area and image stay
    if (gImage) {
        XDestroyImage(gImage); // frees its pixel buffer too
        gImage = nullptr;
    }
    if (s * 100 == Percent()) {
        size_t bytes = (size_t)width * s * height * s * 4;
        char *buffer = (char *)calloc(bytes ? bytes : 1, 1);
        if (buffer) {
            gImage = XCreateImage(gDisplay, DefaultVisual(gDisplay, DefaultScreen(gDisplay)), 24, ZPixmap, 0,
                                  buffer, (unsigned)(width * s), (unsigned)(height * s), 32, 0);
            if (!gImage)
                free(buffer);
        }
    }
    WinterDisposeDrawArea(gMainArea);
    gMainArea = (WinterDrawArea *)platform[0];
    TeloFrameWnd = gMainArea;
    return 1;
}

void WinterMDIResize(int16_t width, int16_t height)
{
    // A new scale at the same size needs a new area too.
    int32_t s = TeloGetPortBackingScale(&TeloFrameGrafPort);
    if (width == gAreaWidth && height == gAreaHeight && s == gAreaScale && gMainArea)
        return;
    if (!WinterSysResizeMDIDrawArea(width, height))
        return;
    gAreaWidth = width;
    gAreaHeight = height;
    gAreaScale = s;
    GrafPort *frame = &TeloFrameGrafPort;
    frame->drawArea[0] = frame->drawArea[1] = gMainArea;
    frame->portBits.baseAddr = (Ptr)1; // pixels are reached through the platform data
    frame->pixelBuffer = frame->originPixel = gMainArea->pixels;
    memset(&frame->frameMargins, 0, sizeof frame->frameMargins);
    frame->systemDrawFlag = 0;
    frame->pixelWidth = (int16_t)(width * s);
    frame->pixelHeight = (int16_t)(height * s);
    frame->pixelDepth = (uint16_t)(8 * gMainArea->bytesPerPixel);
    frame->portBits.rowBytes = (uint32_t)gMainArea->rowBytes;
    frame->portBits.pixMapFlag = 1;
}

void WinterSysMDISetName(const char *title)
{
    if (!gDisplay || !gWindow)
        return;
    XStoreName(gDisplay, gWindow, title);
    XFlush(gDisplay);
}

void SystemDependantSetMainWindowTitle(const char *title) { WinterSysMDISetName(title); }

void WinterSysMDISetFocus(void)
{
    if (!gDisplay || !gWindow)
        return;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(gDisplay, gWindow, &attributes) || attributes.map_state != IsViewable)
        return;
    XRaiseWindow(gDisplay, gWindow);
    XSetInputFocus(gDisplay, gWindow, None, CurrentTime);
    // A window manager decides the front window itself: ask it, as a pager
    // would, since the user asked for this window by launching again.
    if (WindowManagerRunning()) {
        XEvent event;
        memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = gWindow;
        event.xclient.message_type = XInternAtom(gDisplay, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(gDisplay, gRoot, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }
    XFlush(gDisplay);
}

void SystemDependantSetFocus(void *window)
{
    if (!window)
        WinterSysMDISetFocus();
}

void WinterSysMDIClose(void) {}

void SystemDependantCloseMainWindow(void)
{
    // With the X connection gone the frame reads as empty: the place saved
    // by the last good run is kept rather than an empty one.
    Rect frame;
    WinterSysGetMDIInfo(nullptr, &frame);
    if (frame.right - frame.left >= kMinWindowPoints && frame.bottom - frame.top >= kMinWindowPoints)
        TeloWindowsSetRectMainWindow(&frame, 0);
    TeloSaveRunStatistics();
    WinterSysMDIClose();
}

void WinterSysGetScreenInfo(Rect *rectA, Rect *rectB, int16_t *hdpi, int16_t *vdpi, int16_t *depth)
{
    int32_t w = kNoDisplayWidth, h = kNoDisplayHeight;
    XWindowAttributes attributes;
    if (gDisplay && XGetWindowAttributes(gDisplay, gRoot, &attributes)) {
        w = attributes.width;
        h = attributes.height;
    }
    Rect r = {0, 0, (int16_t)ToPoints(h), (int16_t)ToPoints(w)};
    if (rectA)
        *rectA = r;
    if (rectB)
        *rectB = r;
    if (hdpi)
        *hdpi = kScreenDpi;
    if (vdpi)
        *vdpi = kScreenDpi;
    if (depth)
        *depth = kScreenDepth;
}

void SystemDependantGetScreenRect(Rect *rect) { WinterSysGetScreenInfo(rect, nullptr, nullptr, nullptr, nullptr); }

void SystemDependantGetScreenDpi(uint16_t *hdpi, uint16_t *vdpi)
{
    if (gDpiH == 0 || gDpiV == 0) {
        int16_t h = 0, v = 0;
        WinterSysGetScreenInfo(nullptr, nullptr, &h, &v, nullptr);
        gDpiH = (uint16_t)h;
        gDpiV = (uint16_t)v;
    }
    if (hdpi)
        *hdpi = gDpiH;
    if (vdpi)
        *vdpi = gDpiV;
}

void SystemDependantGetFullSystemRect(Rect *rect)
{
    if (TeloFrameGrafPort.drawArea[0] && TeloFrameWnd)
        WinterSysGetMDIInfo(rect, nullptr);
    else
        SystemDependantGetScreenRect(rect);
}

void SystemDependantGetWindowFrame(void *, Rect *rect) { WinterSysGetMDIInfo(rect, nullptr); }

// The content's top-left is always (0, 0): points come back unchanged.
void SystemDependantWindowToScreen(void *, Point *) {}
void SystemDependantScreenToWindow(void *, Point *) {}

int16_t TeloInitOffscreenSystem(Rect *bounds)
{
    int16_t depth = 0;
    WinterSysGetScreenInfo(nullptr, nullptr, nullptr, nullptr, &depth);
    if (bounds)
        *bounds = qd.screenBits.bounds;
    return depth < 9 ? depth : 8;
}

Boolean WinterSysGetMDIView(WinterMDIView *out)
{
    if (!gDisplay || !gWindow)
        return false;
    out->display = gDisplay;
    out->window = gWindow;
    out->gc = gGC;
    out->image = gImage;
    return true;
}

// The menu bar is a 32-bit port of its own, composited like a window.
static void OpenMenuBarPort(int16_t width, int16_t height)
{
    GrafPort *saved = qd.thePort;
    GrafPort *bar = &TeloMenuBarGrafPort;
    if (!TeloMenuBarWnd)
        OpenPortWithScale(bar, (int16_t)TeloGetDefaultBackingScale());
    _SetRect(&bar->portRect, 0, 0, width, height);
    bar->portBits.bounds = bar->portRect;
    RectRgn(bar->visRgn, &bar->portRect);
    bar->pixelDepth = 32;
    StartMemoryCriticalSection();
    TeloPortSize(bar, width, height, 0, 0, true);
    EndMemoryCriticalSection();
    TeloMenuBarWnd = (void *)1;
    _SetPort(saved);
}

int32_t SystemDependantInitWindowSystem(uint8_t open)
{
    if (!open)
        return 1;
    char folder[kCurrentDirSize];
    int16_t drive = TeloGetDisk();
    bool haveFolder = TeloGetCurrentDir(folder, sizeof folder) != nullptr;
    MBarHeight = 0;
    Rect r;
    if (TeloFrameWnd)
        WinterSysGetMDIInfo(&r, nullptr);
    else
        SystemDependantGetScreenRect(&r);
    int16_t dx = (int16_t)((r.right - r.left - teloSettings.initialWidth) / 4);
    int16_t dy = (int16_t)((r.bottom - r.top - teloSettings.initialHeight) / 4);
    r = {(int16_t)(r.top + dy), (int16_t)(r.left + dx), (int16_t)(r.bottom - dy), (int16_t)(r.right - dx)};
    uint8_t maximised = 0;
    TeloWindowsGetRectMainWindow(&r, &maximised);
    if (r.left + 63 >= r.right)
        r.right = (int16_t)(r.left + kMinWindowPoints);
    if (r.top + 63 >= r.bottom)
        r.bottom = (int16_t)(r.top + kMinWindowPoints);
    if (maximised)
        teloSettings.windowOptions |= kTeloWindowStartsMaximised;
    WinterSysMDIOpen(&r, teloSettings.windowTitleName);
    if (teloSettings.windowShadow) {
        TeloGetDefaultWindowClassShadow(kMenuBarClass, &gMenuBarShadow);
        OpenMenuBarPort((int16_t)(r.right - r.left), (int16_t)(r.bottom - r.top));
    }
    SystemDependantDoEvent(0);
    TeloSetDisk(drive);
    if (haveFolder)
        TeloSetCurrentDir(folder);
    return 1;
}

} // extern "C"
