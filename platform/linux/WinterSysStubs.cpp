// Fixed answers for platform queries that have no meaning on Linux: one
// device, no system dock, no iconified or translucent windows, no page
// previews; everything happens inside the one main window.
#include "WinterSysStubs.h"

#include "BackingScale.h"
#include "GDevices.h"
#include "QuickDraw.h"
#include "PhysicalWindows.h"
#include "Windows.h"
#include "WinterSysEvents.h"
#include "WinterSysFonts.h"
#include "WinterSysPort.h"

// Answers the toolbox's platform calls with constants or empty bodies, and forwards the few that
// have something behind them: the current graphics device, the menu bar's port and the mouse
// button. The answers fit together, so a caller that follows the usual sequence ends early: the
// device list stops after one entry, and a document open yields null with zero pages. The one
// value kept here is the plug-in mouse state. SystemDependantResetPortsForScale is the exception
// that does real work, moving the ports and the frame to a new backing scale.
enum { kScreenScalePercent = 100 };

// Holds the last state passed to TeloSetPluginMouseButton, 0 until the first call.
static uint16_t sPluginMouseButton;

extern "C" {

int32_t SystemDependantIsLanguageGroupInstalled(int32_t group)
{
    (void)group;
    return 0;
}

GDHandle SystemDependantGetMainDevice(void) { return GetGDevice(); }
GDHandle SystemDependantGetDeviceList(void) { return GetGDevice(); }
GDHandle SystemDependantGetMaxDevice(const Rect *) { return GetGDevice(); }
// Null ends a device walk: starting from SystemDependantGetDeviceList, a loop handles one device
// and stops.
GDHandle SystemDependantGetNextDevice(GDHandle) { return nullptr; }

// Copies through the device handle with no test, so a current device must exist and out must be
// valid.
void SystemDependantGetMainDeviceRect(Rect *out) { *out = (*GetGDevice())->gdRect; }

int32_t SystemDependantGetScreenScale(Boolean *) { return kScreenScalePercent; }

GrafPort *SystemDependantGetMenuBarGrafPort(void) { return &TeloMenuBarGrafPort; }
// A copy of the rectangle as it is now; it does not follow later changes to the port.
void SystemDependantGetRectMenu(Rect *out) { *out = TeloMenuBarGrafPort.portRect; }

void TeloSetPluginMouseButton(uint16_t state) { sPluginMouseButton = state; }
uint16_t TeloGetPluginMouseButton(void) { return sPluginMouseButton; }

int16_t SystemDependantGetMouseButton(void) { return WinterSysGetMouseButton(); }
void SystemDependantStartLimitMouseMovements(const Rect *limits) { WinterSysStartLimitMouseMovements(limits); }
void SystemDependantStopLimitMouseMovements(void) { WinterSysStopLimitMouseMovements(); }
void SystemDependantSetMousePhysicalPos(Point pt) { WinterSysSetMousePhysicalPos(pt); }
// The SystemDependant mouse calls above end in these three empty bodies, so the pointer is neither
// confined nor moved, and null limits do no harm.
void WinterSysStartLimitMouseMovements(const Rect *) {}
void WinterSysStopLimitMouseMovements(void) {}
void WinterSysSetMousePhysicalPos(Point) {}

// The null result reads as a failed open; the page count and close below ignore their argument, so
// passing that null on is harmless.
void *SystemDependantPDFOpen(const char *) { return nullptr; }
int32_t SystemDependantPDFPageCount(void *) { return 0; }
void SystemDependantPDFClose(void *) {}

int32_t SystemDependantIsShortcutValid(int32_t) { return 1; }
int32_t WinterSysIsRetinaSupported(void) { return 1; }
void SystemDependantScreenTransfer(void *, const Rect *, void *, const Rect *, uint32_t) {}

// Returns 0 and clears whichever outputs were given, so the caller does not go on with
// uninitialised sizes. Either pointer may be null.
int32_t SystemDependantScreenTransferInfo(void *, int32_t *width, int32_t *height)
{
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    return 0;
}

// The percentage is dropped, so SystemDependantGetScreenScale goes on answering 100 after this
// call.
void SystemDependantSetScreenScale(int32_t) {}
int32_t SystemDependantUpdateScreens(int32_t) { return 1; }
void SystemDependantScreenChanged(void) {}
void SystemDependantUpdateMenus(void) {}
void SystemDependantInitMenuBar(void) {}
void SystemDependantSetPhysicalUpdate(WindowRecord *, Boolean) {}
void SystemDependantDisposeAdditionalWindowEffect(WindowRecord *) {}
void SystemDependantSetHideOnDesactivate(WindowRecord *, Boolean) {}
void SystemDependantAdjustWindowAreaFromDock(Rect *) {}
void SystemDependantUnDockWindow(WindowRecord *) {}
void SystemDependantSendWindowBehind(void *, void *) {}
void SystemDependantShowWindow(void *) {}
void SystemDependantHideWindow(void *) {}
void SystemDependantMiniMaxiWindow(void *, int32_t) {}
void SystemDependantSetWindowTitle(void *, const char *) {}
void SystemDependantSetWindowClass(void *, int32_t) {}
void SystemDependantSetGrowGhost(const Rect *) {}
void SystemDependantDisposeGrowGhost(void) {}
void SystemDependantUpdatePortPos(GrafPort *) {}
void SystemDependantWindowMoved(WindowRecord *) {}
int32_t SystemDependantIsWindowMiniaturised(void *) { return 0; }
void SystemDependantInvalidateGlobalDiffRect(const Rect *, const Rect *) {}
void SystemDependantSetWindowFullScreen(WindowRecord *, Boolean) {}
void SystemDependantSetWindowTransparency(WindowRecord *, int32_t) {}
void SystemDependantSetPluginWindow(void *) {}
void SystemDependantDestroyPluginWindow(void *) {}
Handle SystemDependantCreateTranslucentClipRgn(WindowRecord *) { return nullptr; }
void SystemDependantDisposeTranslucentData(WindowRecord *) {}
void SystemDependantCompleteTranslucentBackground(WindowRecord *) {}
void SystemDependantTransferTranslucentDesktop(WindowRecord *) {}
void TeloDisposeTranslucentData(GrafPort *) {}
void TeloAllocateTranslucentData(GrafPort *) {}
void TeloPrepareTranslucentUpdate(WindowRecord *) {}
void TeloGlobalTranslucentDirtyRect(const Rect *) {}
void TeloUpdateWhenTranslucentMove(WindowRecord *, const Rect *) {}

void SystemDependantResetPortsForScale(void)
{
    // Every port drops its pixels, which come back at the new scale on next
    // use; ports that followed the frame's scale take the new one, windows
    // with a scale of their own keep it. Glyphs rendered at the old scale
    // go, and the frame is rebuilt at its present size.
    int32_t frameScale = TeloPortPixelScale(&TeloFrameGrafPort);
    // The frame's old scale has to be in hand before any port changes, as it decides which windows
    // follow. With the frame at 1 and a new default of 2, a window at 1 goes to 2 and a window at
    // 3 stays at 3.
    int32_t scale = TeloGetDefaultBackingScale();
    SystemDependantFreePortData(&TeloMenuBarGrafPort);
    TeloSetPortBackingScale(&TeloMenuBarGrafPort, scale);
    for (WindowPeek w = WindowList; w; w = w->nextWindow) {
        // Read before this port is given its new scale; afterwards the old one could no longer be
        // compared.
        bool follows = TeloPortPixelScale(&w->port) == frameScale;
        SystemDependantFreePortData(&w->port);
        if (follows)
            TeloSetPortBackingScale(&w->port, scale);
    }
    WinterSysFreeFontCache();
    // Comes last, once the ports have their scales and the old glyphs are gone. The frame's own
    // scale is not set in this function; it changes through this call.
    TeloResizeFrame(-1, -1);
}

} // extern "C"
