// A window's physical rectangle is its global content rectangle grown by
// the port's frame margins; the platform window and the structure region
// follow it. The frame port's pixels are the platform's main draw area:
// sizing the frame hands the new size to TeloPortSize, which the platform
// turns into a new draw area; the menu bar follows the frame's width.
// Show and hide animations are paced by TickCount and pump the platform
// between frames.
#include "PhysicalWindows.h"

#include "Appearance.h"
#include "BackingScale.h"
#include "Collections.h"
#include "CursorMouse.h"
#include "DirtyRects.h"
#include "Drawers.h"
#include "EventWait.h"
#include "ThemeLoad.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Offscreen.h"
#include "Resources.h"
#include "Shapes.h"
#include "SkinFrames.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "Windows.h"
#include "WindowTracking.h"
#include "WinterSysCursor.h"
#include "WinterSysCompositor.h"
#include "WinterSysEvents.h"
#include "WinterSysMainScroll.h"
#include "WinterSysMDI.h"
#include "WinterSysPort.h"
#include "WinterSysStartup.h"
#include "WinterSysStubs.h"
#include "WinterSysText.h"

#include <string.h>

// Turns a change to a toolbox window into matching changes of its port, its regions, its platform
// window and the dirty areas that get repainted. TeloMoveAndSizeWindow is the centre:
// TeloDragWindow feeds it a new global content rectangle for each mouse movement, and it decides
// by comparison whether to move, resize or both. TeloResizeFrame does the same work for the frame
// port, then for the menu bar port, whose width depends on it. CallDef tells a window's definition
// procedure of changes, so the port fields are set before it is called. The icon and option
// setters store into the window record, and most of them then have the window drawn again.
extern "C" void SystemDependantManageMainScrollBars(void) __attribute__((weak));

enum {
    kMinFrameSize = 64,
    // Close to the ends of the 16-bit coordinate range, so the frame's clip region excludes
    // nothing while 767 units stay free for offsets.
    kFrameClipLimit = 32000,
    // Used both as a bit of w->options and as the mask for byte 0 of a 'wwnd' resource, so a new
    // value would also change how stored resources are read.
    kOptionReaction = 0x40,
    kOptionDragged = 0x200,
    kCmdLineSize = 1024,
    kTicksPerSecond = 60
};

static const ResType kIconType = TELO_FOURCC('w', 'i', 'c', 'n');
static const ResType kCloseIconType = TELO_FOURCC('w', 'c', 'i', 'c');
static const ResType kWindowOptionsType = TELO_FOURCC('w', 'w', 'n', 'd');
static const double kLongestEffectSeconds = 3.0;
static const double kEffectLengthFactor = 20.0; // seconds x duration value
// Equals the factor for a theme speed of 100: 1 - 50 x 0.015 = 0.25. A theme without a speed value
// therefore animates as fast as one set to 100.
static const double kNoSpeedFactor = 0.25;

// Null until a caller installs one. It is called from TeloMoveAndSizeWindow when a resize was
// asked to invalidate.
static TeloAutoRetraceProc sAutoRetrace;
static TeloBreakMessProc sBreakMess;
// Static storage starts zeroed, so the directory reads as an empty string until TeloSetWorkingDir
// is called.
static char sWorkingDir[kTeloWorkingDirSize];
static char sCmdLine[kCmdLineSize];

extern "C" {

void *TeloFrameWnd = nullptr;
GrafPort TeloMenuBarGrafPort;
void *TeloMenuBarWnd = nullptr;
uint8_t TeloFrameWindowMinimized = 0;
int16_t MBarHeight = 0;
int16_t OffsetYMBar = 0;
char *TeloCmdLine = sCmdLine;
RgnHandle GrayRgn = nullptr;

} // extern "C"

static void InvalidateWhole(GrafPort *port)
{
    TeloAddDirtyRectPort(port, port->portRect.left, port->portRect.top, port->portRect.right, port->portRect.bottom);
}

// Sends one message to the window's definition procedure with a zero parameter. A window without a
// procedure ignores it, so callers need no test of their own.
static void CallDef(WindowRecord *w, int16_t message)
{
    if (w->windowDefProc)
        w->windowDefProc((int16_t)w->procID, w, message, 0);
}

// Margins are edge widths, not coordinates: top and left are subtracted, bottom and right added.
// Content {100, 50, 300, 400} with margins {20, 1, 1, 1} gives {80, 49, 301, 401}, in the order
// top, left, bottom, right.
static Rect Grown(const Rect &content, const Rect &margins)
{
    return Rect{(int16_t)(content.top - margins.top), (int16_t)(content.left - margins.left),
                (int16_t)(content.bottom + margins.bottom), (int16_t)(content.right + margins.right)};
}

static Rect GlobalContent(WindowRecord *w)
{
    Rect r;
    TeloGetWindowGlobalContent(w, &r);
    return r;
}

static Rect Union(const Rect &a, const Rect &b)
{
    Rect u;
    _UnionRect(&a, &b, &u);
    return u;
}

// The window's background for the platform: its frame-port area.
static void MarkBackgroundDirty(WindowRecord *w) { SystemDependantAddWindowToBackgroundDirty(w); }

// Paints one strip, in the window's local coordinates, with its theme background. The drawing
// calls work on the current port, so the caller's port is put back afterwards.
static void EraseStrip(WindowRecord *w, const Rect &strip, bool invalidate)
{
    // TeloMoveAndSizeWindow can pass a strip of no width or height, for example when a window
    // grows to the right while its height becomes 0.
    if (strip.left >= strip.right || strip.top >= strip.bottom)
        return;
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&w->port);
    // EraseRect fills with the port's background, so the theme brush must be set first.
    SetThemeBackground(w->backBrush, 32, true);
    EraseRect(&strip);
    if (invalidate)
        InvalRect(&strip);
    _SetPort(saved);
}

// Theme value n of the current theme; false when the theme has none.
static bool ThemeValue(int32_t n, int32_t *value)
{
    // size goes in as the room available and comes back as the item's size. An item that does not
    // report exactly four bytes counts as absent, so *value is meaningful only after a true
    // result.
    Collection theme = TeloCurrentTheme();
    int32_t size = sizeof *value;
    return theme && GetCollectionItem(theme, kTeloThemeValueTag, n, &size, value) == 0 && size == sizeof *value;
}

// One frame of an animation at fraction f (0 nothing shown, 1 all): the
// part of the window's pixels that shows and where.
static void AnimationFrame(WindowRecord *w, int16_t kind, double f)
{
    // The animation covers the physical window, so the frame margins are added to the content
    // size.
    const Rect &m = w->port.frameMargins;
    int32_t width = w->port.portRect.right - w->port.portRect.left + m.left + m.right;
    int32_t height = w->port.portRect.bottom - w->port.portRect.top + m.top + m.bottom;
    // Adding 0.5 rounds to the nearest unit: a width of 301 at f = 0.5 shows 151.
    int32_t shownW = (int32_t)(width * f + 0.5), shownH = (int32_t)(height * f + 0.5);
    switch (kind) {
    case kTeloEffectSlideRight: // out of the left edge: the right part shows first
        // A window 400 wide at f = 0.25 shows 100 columns at its left edge, taken from column 300
        // onwards.
        SystemDependantWindowAreaTransfer(w, 0, 0, shownW, height, width - shownW, 0, 1);
        break;
    case kTeloEffectSlideLeft:
        // The mirror case: the same window shows its first 100 columns at x = 300, so it enters
        // from the right.
        SystemDependantWindowAreaTransfer(w, width - shownW, 0, shownW, height, 0, 0, 1);
        break;
    case 1: // unrolls from the top
        SystemDependantWindowAreaTransfer(w, 0, 0, width, shownH, 0, 0, 1);
        break;
    default: { // opens from the middle
        // Position and source are the same point, so the pixels stay still while the opening
        // grows. A 400 x 200 window at f = 0.25 shows 100 x 50 at (150, 75).
        int32_t x = (width - shownW) / 2, y = (height - shownH) / 2;
        SystemDependantWindowAreaTransfer(w, x, y, shownW, shownH, x, y, 1);
        break;
    }
    }
}

extern "C" {

void TeloCreatePhysicalWindow(WindowRecord *w, const Rect *globalRect, WindowRecord *behind, int32_t)
{
    if (!w || !globalRect)
        return;
    // The caller gives the content rectangle, while the platform window needs the larger one with
    // the frame. It has to be created first, since the title, stacking and show calls below use
    // w->platformWindow.
    Rect phys = Grown(*globalRect, w->port.frameMargins);
    SystemDependantCreatePhysicalWindow(w, &phys);
    SystemDependantSetWindowTitle(w->platformWindow, w->title);
    TeloCalculateThemeWindowPhysicalRegion(w, &phys, 0);
    // Both null and -1 ask for the front. The front place is directly behind the menu bar's
    // window, which keeps the bar above the windows.
    bool front = !behind || behind == (WindowRecord *)-1;
    SystemDependantSendWindowBehind(w->platformWindow, front ? TeloMenuBarWnd : behind->platformWindow);
    if (TeloCmdLine && TeloCmdLine[0]) {
        SystemDependantPosteLigneDeCommande(TeloCmdLine);
        TeloCmdLine[0] = 0;
    }
    if (w->visible) {
        SystemDependantMiniMaxiWindow(w->platformWindow, 0);
        SystemDependantShowWindow(w->platformWindow);
    }
}

void TeloDeletePhysicalWindow(WindowRecord *w)
{
    if (!w || !w->platformWindow)
        return;
    SystemDependantDestroyWindow(w->platformWindow);
    // Clearing the pointer makes a second call do nothing.
    w->platformWindow = nullptr;
}

void TeloSendBehind(WindowRecord *w, WindowRecord *behind)
{
    if (!w)
        return;
    // A null behind puts the window in front, just under the menu bar. The -1 form accepted by
    // TeloCreatePhysicalWindow is not translated here, so callers pass null or a real window.
    SystemDependantSendWindowBehind(w->platformWindow, behind ? behind->platformWindow : TeloMenuBarWnd);
    // The new order can change what shows anywhere under the window, so its whole structure bounds
    // are composited again.
    if (w->strucRgn)
        TeloGlobalTranslucentDirtyRect(&(*w->strucRgn)->rgnBBox);
}

void TeloSetFocusToWindow(WindowRecord *w)
{
    if (!w)
        return;
    SystemDependantShowWindow(w->platformWindow);
    SystemDependantSetFocus(w->platformWindow);
}

void TeloMoveAndSizeWindow(WindowRecord *w, int16_t frameOption, const Rect *globalRect, Boolean invalidate,
                           Boolean manageScrollBars, Boolean forceResize, Boolean adjustDrawers)
{
    if (!w || !globalRect)
        return;
    TeloProcessUnderMouse(0, nullptr, nullptr, 0);
    // Marked once here at the old place and size, and again at the end for the new ones, so that
    // both areas are refreshed.
    MarkBackgroundDirty(w);
    GrafPort *port = &w->port;
    Rect old = GlobalContent(w);
    int16_t width = (int16_t)(globalRect->right - globalRect->left);
    int16_t height = (int16_t)(globalRect->bottom - globalRect->top);
    int16_t oldWidth = (int16_t)(old.right - old.left), oldHeight = (int16_t)(old.bottom - old.top);
    // forceResize takes the resize path even at an unchanged size. The strips are then skipped,
    // but the regions are recalculated and the window is drawn again.
    bool resize = forceResize || width != oldWidth || height != oldHeight;
    bool move = globalRect->left != old.left || globalRect->top != old.top;
    if (!resize && !move) {
        MarkBackgroundDirty(w);
        return;
    }
    Rect oldPhys = Grown(old, port->frameMargins);
    Rect newPhys = Grown(*globalRect, port->frameMargins);

    if (resize) {
        TeloPortSize(port, width, height, 0, 0, true);
        _SetRect(&port->portRect, 0, 0, width, height);
        // Local coordinates start at 0, 0 whatever the window's place. Its place on the screen is
        // held in globalPosition alone.
        port->portBits.bounds = port->portRect;
        if (port->visRgn)
            RectRgn(port->visRgn, &port->portRect);
        // Sent after portRect and visRgn have the new size, but while globalPosition still holds
        // the old place. For a window that also moves, the structure region is set again from
        // newPhys below.
        CallDef(w, kWindowCalcRgnsMsg);
        // Only the newly exposed area is erased. Growing from 200 x 100 to 260 x 140 erases {0,
        // 200, 140, 260} on the right and {100, 0, 140, 260} at the bottom.
        if (width > oldWidth)
            EraseStrip(w, Rect{0, oldWidth, height, width}, false);
        if (height > oldHeight)
            EraseStrip(w, Rect{oldHeight, 0, height, width}, true);
        CallDef(w, kWindowDrawMsg);
    }
    if (!move) {
        TeloCalculateThemeWindowPhysicalRegion(w, &newPhys, 0);
        Rect u = Union(oldPhys, newPhys);
        // The union is global but the dirty list of a window's port is local, so the position is
        // subtracted. With the window at h = 50, a physical left edge of 49 becomes -1: the
        // margins lie at negative coordinates.
        _OffsetRect(&u, (int16_t)-port->globalPosition.h, (int16_t)-port->globalPosition.v);
        TeloAddDirtyRectPort(port, u.left, u.top, u.right, u.bottom);
        TeloProcessTranslucentDirtyRect(w);
    } else {
        if (w->strucRgn)
            RectRgn(w->strucRgn, &newPhys);
        // The new position must be in place before the region calculation and the platform call
        // that follow.
        port->globalPosition.h = globalRect->left;
        port->globalPosition.v = globalRect->top;
        if (resize)
            TeloCalculateThemeWindowPhysicalRegion(w, &newPhys, 0);
        Rect out;
        SystemDependantSetWindowFrame(w, w->platformWindow, newPhys.left, newPhys.top,
                                      (int16_t)(newPhys.right - newPhys.left), (int16_t)(newPhys.bottom - newPhys.top),
                                      frameOption, &out);
        TeloUpdateWhenTranslucentMove(w, &oldPhys);
        // One rectangle covers both the uncovered and the newly covered area. It goes to the frame
        // port, whose coordinates are global, so no offset is applied here.
        Rect u = Union(oldPhys, newPhys);
        TeloAddDirtyRectPort(&TeloFrameGrafPort, u.left, u.top, u.right, u.bottom);
    }
    if (resize)
        InvalidateWhole(port);
    // A pure move does not reach the hook, even with invalidate set. The hook receives the
    // physical rectangle, margins included.
    if (invalidate && resize) {
        SystemDependantInvalidateGlobalDiffRect(&oldPhys, &newPhys);
        if (sAutoRetrace)
            sAutoRetrace(w, &newPhys);
    }
    // Done last because drawers are placed by the window's final position and size.
    if (adjustDrawers)
        TeloAdjustDrawers(w);
    // The function is a weak symbol: its address is null when the program links no definition, so
    // it must be tested before the call.
    if (manageScrollBars && SystemDependantManageMainScrollBars)
        SystemDependantManageMainScrollBars();
    MarkBackgroundDirty(w);
}

int32_t TeloDragWindow(WindowRecord *w, const Point *start, const Rect *limits)
{
    if (!w || !start)
        return 1;
    Rect bounds;
    if (limits)
        bounds = *limits;
    else if (TeloFrameWnd)
        bounds = TeloFrameGrafPort.portRect;
    else
        bounds = *TeloGetScreensBound();
    // Only limits that start at 0 are lowered by the menu bar and the top margin; other tops are
    // taken as given. With a bar of 22, no offset and a top margin of 20, the content may go no
    // higher than 42, which keeps the frame below the bar.
    if (bounds.top == 0) {
        int16_t bar = 0;
        if (GetThemeMenuBarHeight(&bar) != 0)
            bar = 0;
        bounds.top = (int16_t)(bounds.top + bar + OffsetYMBar + w->port.frameMargins.top);
    }
    // Stays in force until the matching stop call after the loop, so no path between the two may
    // return early.
    SystemDependantStartLimitMouseMovements(&bounds);
    GrafPtr saved;
    GetPort(&saved);
    // GetMouse answers in the current port's coordinates. The frame port makes them global, the
    // same system as r.
    _SetPort(&TeloFrameGrafPort);
    Point last = *start;
    Rect r = GlobalContent(w);
    bool moved = false;
    while (StillDown()) {
        Point now;
        GetMouse(&now);
        if (now.h != last.h || now.v != last.v) {
            int16_t height = (int16_t)(r.bottom - r.top);
            _OffsetRect(&r, (int16_t)(now.h - last.h), (int16_t)(now.v - last.v));
            // Top and bottom move together, so a clamped window keeps its height and the call
            // below does not take it for a resize.
            if (r.top < bounds.top) {
                r.top = bounds.top;
                r.bottom = (int16_t)(r.top + height);
            }
            TeloMoveAndSizeWindow(w, 0, &r, false, true, false, true);
            // Read back rather than assumed, so the next step starts from where the window really
            // is.
            r = GlobalContent(w);
            // Movement is measured from the previous mouse point, not from the start. After being
            // held at the top, the window therefore follows the first downward movement at once.
            last = now;
            moved = true;
        }
        // Limits the loop to about one move per tick while events are still handled. The signed
        // difference survives the counter's wrap: at 0xFFFFFFFF until becomes 0, the difference is
        // -1, and the wait goes on.
        uint32_t until = TickCount() + 1;
        while ((int32_t)(TickCount() - until) < 0)
            SystemDependantWaitAndDoEvent(1);
    }
    _SetPort(saved);
    SystemDependantStopLimitMouseMovements();
    if (moved && (w->options & kOptionDragged)) {
        w->options &= ~(uint32_t)kOptionDragged;
        CallDef(w, kWindowDrawMsg);
    }
    return 1;
}

int32_t TeloGetShowHideTicks(WindowRecord *w, Boolean show)
{
    if (!w)
        return 0;
    int16_t kind = show ? w->classEffect.openEffect : w->classEffect.closeEffect;
    int16_t duration = show ? w->classEffect.openDuration : w->classEffect.closeDuration;
    if (w->withoutEffects || kind == kTeloEffectNone || kind == kTeloEffectNoneToo)
        return 0;
    double seconds = kLongestEffectSeconds;
    // A larger duration value means a shorter effect: 10 gives 2 seconds and 20 gives 1. Values of
    // 6 and below, zero and negatives included, stay at the longest time of 3 seconds.
    if (duration > 0 && kEffectLengthFactor / duration < seconds)
        seconds = kEffectLengthFactor / duration;
    int32_t speed;
    double factor = kNoSpeedFactor;
    if (ThemeValue(kTeloThemeSpeedValue, &speed))
        factor = speed > 50 ? 1.0 - (speed - 50) * 0.015 : 1.0 + (50 - speed) * 0.06;
    // Two seconds at speed 50 make 120 ticks. Fractions are cut, and TeloShowHide plays nothing
    // unless the result is above zero.
    return (int32_t)(seconds * factor * kTicksPerSecond);
}

void TeloShowHide(WindowRecord *w, Boolean show)
{
    if (!w)
        return;
    // The animation copies from the window's pixels, so these must exist and hold the drawn frame
    // before the first step.
    TeloAllocatePortForDraw(&w->port);
    CallDef(w, kWindowDrawMsg);
    int32_t ticks = TeloGetShowHideTicks(w, show);
    if (ticks > 0) {
        int16_t kind = show ? w->classEffect.openEffect : w->classEffect.closeEffect;
        uint32_t start = TickCount();
        // One frame per tick at most, so a stopped clock cannot hold the loop.
        for (int32_t frame = 0; frame <= ticks; frame++) {
            int32_t elapsed = (int32_t)(TickCount() - start);
            if (elapsed >= ticks)
                break;
            // Progress comes from the clock and not from the frame count, so a slow machine shows
            // fewer steps instead of a longer effect. At 30 of 120 ticks, a showing window is at
            // 0.25 and a hiding one at 0.75.
            double f = (double)elapsed / ticks;
            AnimationFrame(w, kind, show ? f : 1.0 - f);
            SystemDependantDoEvent(0);
            SystemDependantWaitAndDoEvent(1);
        }
    }
    // The loop ends before f reaches its final value; this call brings the window to its fully
    // shown or hidden state.
    if (show)
        SystemDependantShowWindow(w->platformWindow);
    else
        SystemDependantHideWindow(w->platformWindow);
    if (ticks > 0) {
        SystemDependantDisposeAdditionalWindowEffect(w);
        InvalidateWhole(&w->port);
    }
}

void TeloResizeFrame(int16_t width, int16_t height)
{
    // One negative side is enough to replace both with the platform's size, or with the main
    // device's before the frame window exists.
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
    // Both states are taken before they are lost: the old flag is overwritten next, and zero sizes
    // are raised to the minimum below. A 0 x 0 request thus sets the flag to 1 while the port
    // keeps 64 x 64 pixels.
    bool wasMinimised = TeloFrameWindowMinimized != 0;
    bool zero = width == 0 || height == 0;
    TeloFrameWindowMinimized = zero ? 1 : 0;
    if (width < kMinFrameSize)
        width = kMinFrameSize;
    if (height < kMinFrameSize)
        height = kMinFrameSize;

    GrafPort *frame = &TeloFrameGrafPort;
    int32_t scale = TeloGetDefaultBackingScale();
    // Must be worked out before the scale and portRect are overwritten below. A missing draw area
    // counts as a change, so the first call builds one.
    bool changed = wasMinimised != (TeloFrameWindowMinimized != 0) || scale != TeloPortPixelScale(frame) ||
                   !frame->drawArea[0] || frame->portRect.right - frame->portRect.left != width ||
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
        TeloRetraceDesktop(nullptr);
        InvalidateWhole(frame);
    }
    if (TeloFrameWnd && !zero) {
        // Read after TeloPortSize, which may have replaced the pixel buffer and its row length.
        qd.screenBits.baseAddr = frame->pixelBuffer;
        qd.screenBits.rowBytes = frame->portBits.rowBytes;
        qd.screenBits.bounds = frame->portRect;
    } else {
        SystemDependantGetScreenRect(&qd.screenBits.bounds);
    }
    if (TeloMenuBarWnd) {
        TeloMenuBarGrafPort.portBits.backingScale = (uint16_t)scale;
        TeloMenuBarGrafPort.globalPosition.h = 0;
        TeloMenuBarGrafPort.globalPosition.v = OffsetYMBar;
        _SetRect(&TeloMenuBarGrafPort.portRect, 0, 0, width, MBarHeight);
        TeloMenuBarGrafPort.portBits.bounds = TeloMenuBarGrafPort.portRect;
        // A hidden bar has no height: its rectangle is kept up to date, but no pixels are made for
        // it.
        if (MBarHeight > 0) {
            TeloPortSize(&TeloMenuBarGrafPort, width, MBarHeight, 0, 0, !TeloMenuBarGrafPort.drawArea[0]);
            TeloDrawMenuBar();
            InvalidateWhole(&TeloMenuBarGrafPort);
        }
    }
    calcule_portclip();
    if (SystemDependantManageMainScrollBars)
        SystemDependantManageMainScrollBars();
    if (changed) {
        // The desktop layer is as large as the frame: rebuilt at each new
        // size, or closed windows would leave their last picture behind.
        SystemDependantUpdateAll();
        TeloGlobalInvalidateAllWindows();
    }
}

RgnHandle TeloGetGrayRgn(void)
{
    if (!GrayRgn)
        GrayRgn = NewRgn();
    if (!GrayRgn)
        return nullptr;
    // Filled again at each call, from screen bounds that TeloResizeFrame maintains. Callers share
    // this one handle, so they must not dispose of it, and its contents may change with the next
    // call.
    if (TeloFrameGrafPort.drawArea[0])
        RectRgn(GrayRgn, &qd.screenBits.bounds);
    else
        SetEmptyRgn(GrayRgn);
    return GrayRgn;
}

RgnHandle GetGrayRgn(void) { return TeloGetGrayRgn(); }

void TeloSetAutoRetraceVect(TeloAutoRetraceProc proc) { sAutoRetrace = proc; }
TeloAutoRetraceProc TeloGetAutoRetraceVect(void) { return sAutoRetrace; }
void SetBreakMessProcess(TeloBreakMessProc proc) { sBreakMess = proc; }
TeloBreakMessProc GetBreakMessProcess(void) { return sBreakMess; }

void TeloGetWorkingDir(char *buffer)
{
    if (buffer)
        memcpy(buffer, sWorkingDir, sizeof sWorkingDir);
}

Boolean TeloSelectFont(char *name, int16_t *size, int16_t *style, Boolean styleEditable, int16_t x, int16_t y,
                       float *pointSize)
{
    return SystemDependantSelectFont(name, size, style, styleEditable, x, y, pointSize);
}

void TeloSetWorkingDir(const char *text)
{
    if (!text)
        text = "";
    // At most 1023 bytes are taken so that the terminator fits. The cut is made by bytes and can
    // fall inside a multibyte character.
    size_t n = strnlen(text, sizeof sWorkingDir - 1);
    memcpy(sWorkingDir, text, n);
    sWorkingDir[n] = 0;
}

int32_t TeloIsMainScrollBarsEnabled(void) { return 1; }
char *GetTeloCmdLine(void) { return TeloCmdLine; }
void *TeloGetFrameWnd(void) { return TeloFrameWnd; }
void QuitApp(void) { SystemDependantExitCursor(); }
void TeloSetUnicodeKbd(Boolean) {}
void TeloWindowsClickInDesk(void) {}

void TeloIconiseFenetre(WindowRecord *w)
{
    // TeloIconiseWindow serves both directions, so the collapsed attribute is tested first: asking
    // twice for the same state must not undo it.
    if (w && !(w->attributes & kWindowAttrCollapsed))
        TeloIconiseWindow(w);
}

void TeloDesiconiseFenetre(WindowRecord *w)
{
    if (w && (w->attributes & kWindowAttrCollapsed))
        TeloIconiseWindow(w);
}

void TeloWindowsFixeIconeFenetre(WindowRecord *w, int16_t id)
{
    // Stored without a redraw, so it shows at the next drawing. The close box setter below redraws
    // at once.
    if (w)
        w->windowIcon = id;
}

void TeloWindowsFixeIconeCloseFenetre(WindowRecord *w, int16_t id)
{
    if (!w)
        return;
    w->closeBoxIcon = id;
    CallDef(w, kWindowDrawMsg);
}

// A big-endian word at the start of resource (type, n), or absent.
static int16_t ResourceWord(ResType type, int16_t n, int16_t absent)
{
    Handle h = GetResource(type, n);
    // Two bytes are needed for the word. Bytes 01 2C give 300, and D8 F1 gives -9999, the value
    // for no icon, so a resource can also ask for none.
    if (!h || !*h || GetHandleSize(h) < 2)
        return absent;
    const uint8_t *p = (const uint8_t *)*h;
    return (int16_t)((p[0] << 8) | p[1]);
}

void TeloWindowsDetermineIcone(WindowRecord *w, int16_t n)
{
    if (!w)
        return;
    // The two resource types are looked up separately under the same number; if one is absent,
    // only that icon falls back to its default.
    w->windowIcon = ResourceWord(kIconType, n, kTeloNoWindowIcon);
    w->closeBoxIcon = ResourceWord(kCloseIconType, n, kTeloNoCloseBoxIcon);
    CallDef(w, kWindowDrawMsg);
}

// The two settings live in different fields, a in options and b in spareFlag. Both are cleared as
// well as set, so the result does not depend on earlier values.
static void SetReactionBits(WindowRecord *w, bool a, bool b)
{
    if (a)
        w->options |= kOptionReaction;
    else
        w->options &= ~(uint32_t)kOptionReaction;
    if (b)
        w->spareFlag |= kSpareFlagOption;
    else
        w->spareFlag &= (uint8_t)~kSpareFlagOption;
}

void TeloWindowsFixeReactionFenetre(WindowRecord *w, Boolean a, Boolean b)
{
    if (!w)
        return;
    SetReactionBits(w, a, b);
    CallDef(w, kWindowDrawMsg);
}

void TeloWindowsCompleteSpareFlag(WindowRecord *w, int16_t n)
{
    if (!w)
        return;
    Handle h = GetResource(kWindowOptionsType, n);
    // Bytes 0 and 2 are read, hence the minimum of three. A shorter resource is treated like an
    // absent one: the window's default decides the first setting and the second is off.
    if (h && *h && GetHandleSize(h) >= 3) {
        const uint8_t *p = (const uint8_t *)*h;
        SetReactionBits(w, (p[0] & kOptionReaction) != 0, (p[2] & kSpareFlagOption) != 0);
    } else {
        SetReactionBits(w, w->defaultReaction != 0, false);
    }
    CallDef(w, kWindowDrawMsg);
}

} // extern "C"
