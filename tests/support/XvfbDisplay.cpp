// Xvfb runs with its own fixed font path and no listening socket but the
// local one; screenshots are read by a connection of their own (or import)
// and properties through xprop, so the tests read back what any other X
// client would see.
#include "XvfbDisplay.h"

#include "TestSupport.h"
#include "XvfbServer.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

XvfbDisplay::~XvfbDisplay()
{
    wm_.reset();
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

bool XvfbDisplay::Start(int width, int height)
{
    name_ = StartXvfbServer(width, height, &server_);
    if (name_.empty())
        return false;
    setenv("DISPLAY", name_.c_str(), 1);
    return true;
}

// Whether the window manager has named its check window, listed its hints
// (with the frame extents) and loaded its theme, read from the root
// window's properties. One connection polls them: starting xprop three
// times a poll cost more than the window manager's own start.
static bool WindowManagerReady(Display *d)
{
    const Window root = DefaultRootWindow(d);
    auto property = [&](const char *name, Atom wanted, std::vector<unsigned long> &items) {
        items.clear();
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(d, root, XInternAtom(d, name, False), 0, 4096, False, wanted, &type, &format,
                               &count, &after, &data) != Success)
            return false;
        const bool present = type != None && count > 0;
        if (present && format == 32)
            items.assign((unsigned long *)data, (unsigned long *)data + count);
        if (data)
            XFree(data);
        return present;
    };
    std::vector<unsigned long> items;
    if (!property("_NET_SUPPORTING_WM_CHECK", XA_WINDOW, items) || items.size() != 1)
        return false;
    const Atom frameExtents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    if (!property("_NET_SUPPORTED", XA_ATOM, items) ||
        std::find(items.begin(), items.end(), (unsigned long)frameExtents) == items.end())
        return false;
    return property("_OB_THEME", AnyPropertyType, items);
}

// Maps a small window and waits until the window manager has published
// its frame's extents, then takes the window away again. A window manager
// still starting may drop the request to map it: the request is made
// again every half second until the window is framed.
static bool WindowManagerFramesAProbe(Display *d, std::chrono::steady_clock::time_point fin)
{
    const Window root = DefaultRootWindow(d);
    const Window probe = XCreateSimpleWindow(d, root, 0, 0, 16, 16, 0, 0, 0);
    const Atom frameExtents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    XMapWindow(d, probe);
    XFlush(d);
    bool framed = false;
    auto again = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (!framed && std::chrono::steady_clock::now() < fin) {
        if (std::chrono::steady_clock::now() > again) {
            XMapWindow(d, probe);
            XFlush(d);
            again = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        }
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        framed = XGetWindowProperty(d, probe, frameExtents, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                                    &after, &data) == Success &&
                 type == XA_CARDINAL && count == 4;
        if (data)
            XFree(data);
        if (!framed)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    XDestroyWindow(d, probe);
    XSync(d, False);
    return framed;
}

bool XvfbDisplay::StartWindowManager()
{
    wm_.reset(new ChildProcess);
    if (!wm_->Start("openbox", {"openbox", "--sm-disable"}))
        return false;
    // Ready once it has named its check window, listed its hints and loaded
    // its theme: it lists the hints before loading the theme, and a window
    // mapped meanwhile waits, unmanaged, until the theme is in (many
    // seconds on a loaded machine, while its fonts are set up).
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    bool ready = false;
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ready && std::chrono::steady_clock::now() < fin) {
        ready = WindowManagerReady(d);
        if (!ready)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // Listing its hints is not yet framing windows: on a loaded machine the
    // first window may wait many seconds more. Ready once it has framed a
    // probe window of its own and said how wide the frame is.
    if (ready)
        ready = WindowManagerFramesAProbe(d, fin + std::chrono::seconds(30));
    XCloseDisplay(d);
    return ready;
}

namespace {

// An image's pixels as red, green, blue bytes: straight from the bytes for
// the 32-bit little-endian true-colour layout of the tests' server (a
// function call a pixel costs tens of milliseconds a capture, and the tests
// poll whole windows), through XGetPixel for any other.
void CopyPixels(XImage *pixels, int width, int height, std::vector<uint8_t> &rgb)
{
    rgb.resize((size_t)width * height * 3);
    const bool direct = pixels->format == ZPixmap && pixels->bits_per_pixel == 32 &&
                        pixels->byte_order == LSBFirst && pixels->red_mask == 0xff0000 &&
                        pixels->green_mask == 0x00ff00 && pixels->blue_mask == 0x0000ff;
    for (int j = 0; j < height; j++) {
        uint8_t *o = &rgb[(size_t)j * width * 3];
        const uint8_t *row = (const uint8_t *)pixels->data + (size_t)j * pixels->bytes_per_line;
        for (int i = 0; i < width; i++, o += 3) {
            if (direct) {
                o[0] = row[4 * i + 2];
                o[1] = row[4 * i + 1];
                o[2] = row[4 * i];
                continue;
            }
            const unsigned long p = XGetPixel(pixels, i, j);
            o[0] = (uint8_t)(p >> 16);
            o[1] = (uint8_t)(p >> 8);
            o[2] = (uint8_t)p;
        }
    }
}

// X errors of the capture's own connection are expected (a window gone or
// partly off the screen); errors of any other connection in this process
// still go to the handler that was there before.
Display *gCaptureDisplay = nullptr;
bool gCaptureFailed = false;
XErrorHandler gHandlerBefore = nullptr;

int CaptureErrors(Display *d, XErrorEvent *e)
{
    if (d == gCaptureDisplay) {
        gCaptureFailed = true;
        return 0;
    }
    return gHandlerBefore ? gHandlerBefore(d, e) : 0;
}

// The whole window read with one GetImage request, as import reads a window
// of the 24-bit true-colour visual the tests' server has; false when the
// window is of another kind or cannot be read whole (gone, or partly off
// the screen), which the caller then leaves to import.
bool ReadWindowDirectly(unsigned long window, ScreenImage &image)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    gCaptureDisplay = d;
    gCaptureFailed = false;
    gHandlerBefore = XSetErrorHandler(CaptureErrors);
    bool ok = false;
    XWindowAttributes a;
    if (XGetWindowAttributes(d, window, &a) && !gCaptureFailed && a.map_state == IsViewable && a.depth == 24 &&
        a.visual && a.visual->c_class == TrueColor && a.visual->red_mask == 0xff0000 &&
        a.visual->green_mask == 0x00ff00 && a.visual->blue_mask == 0x0000ff && a.width > 0 && a.height > 0) {
        XImage *pixels = XGetImage(d, window, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
        XSync(d, False);
        if (pixels && !gCaptureFailed) {
            image.width = a.width;
            image.height = a.height;
            CopyPixels(pixels, a.width, a.height, image.rgb);
            ok = true;
        }
        if (pixels)
            XDestroyImage(pixels);
    }
    XSync(d, False);
    XSetErrorHandler(gHandlerBefore);
    gCaptureDisplay = nullptr;
    XCloseDisplay(d);
    return ok;
}

} // namespace

bool CaptureWindow(unsigned long window, ScreenImage &image)
{
    // Starting xwininfo and import for every capture cost more than many
    // tests themselves, and the tests poll the screen with captures.
    if (ReadWindowDirectly(window, image))
        return true;
    image = ScreenImage();
    char id[32];
    snprintf(id, sizeof id, "0x%lx", window);
    std::string geometry = RunProgram({"xwininfo", "-id", id});
    const char *w = strstr(geometry.c_str(), "Width: ");
    const char *h = strstr(geometry.c_str(), "Height: ");
    if (!w || !h)
        return false;
    image.width = atoi(w + 7);
    image.height = atoi(h + 8);
    std::string path = TestPath("capture.rgb");
    int status = -1;
    RunProgram({"import", "-window", id, "-depth", "8", "rgb:" + path}, &status, 20000);
    image.rgb = ReadFileBytes(path);
    remove(path.c_str());
    if (status == 0 && image.rgb.size() == (size_t)image.width * image.height * 3)
        return true;
    // A capture that failed or came back short is no image: its size must
    // not promise pixels that are not there.
    image = ScreenImage();
    return false;
}

int PixelsDiffering(const ScreenImage &a, const ScreenImage &b)
{
    if (a.width != b.width || a.height != b.height)
        return std::max(a.width * a.height, b.width * b.height);
    const size_t size = std::min(a.rgb.size(), b.rgb.size());
    const uint8_t *p = a.rgb.data(), *q = b.rgb.data();
    if (size == 0 || memcmp(p, q, size) == 0)
        return 0;
    int n = 0;
    for (size_t i = 0; i + 2 < size; i += 3)
        n += p[i] != q[i] || p[i + 1] != q[i + 1] || p[i + 2] != q[i + 2];
    return n;
}

bool CaptureWindowRect(unsigned long window, int x, int y, int width, int height, ScreenImage &image)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    int rx = 0, ry = 0;
    Window child;
    XImage *pixels = nullptr;
    if (XTranslateCoordinates(d, window, DefaultRootWindow(d), x, y, &rx, &ry, &child))
        pixels = XGetImage(d, DefaultRootWindow(d), rx, ry, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    if (pixels) {
        image.width = width;
        image.height = height;
        CopyPixels(pixels, width, height, image.rgb);
        XDestroyImage(pixels);
    }
    XCloseDisplay(d);
    return pixels != nullptr;
}

std::string WindowProperty(unsigned long window, const std::string &property)
{
    char id[32];
    snprintf(id, sizeof id, "0x%lx", window);
    std::string out = RunProgram({"xprop", "-id", id, property});
    size_t at = out.find(" = ");
    if (at == std::string::npos)
        at = out.find(":");
    if (at == std::string::npos)
        return "";
    std::string value = out.substr(at + (out[at] == ':' ? 1 : 3));
    while (!value.empty() && (value.back() == '\n' || value.back() == ' '))
        value.pop_back();
    return value;
}
