// Platform answers for features without a Linux counterpart, and the few
// window-system calls that do work here: the single graphics device, the
// screen scale, the menu bar's port and the plug-in mouse state.
#pragma once

#include "TeloTypes.h"

struct GrafPort;
struct GDevice;
struct WindowRecord;

extern "C" {

// Whether a Windows language group (12 Hebrew, 13 Arabic) is installed:
// no group is, on this platform.
int32_t SystemDependantIsLanguageGroupInstalled(int32_t group);

// The single device; there is no next one.
GDevice **SystemDependantGetMainDevice(void);
GDevice **SystemDependantGetDeviceList(void);
GDevice **SystemDependantGetMaxDevice(const Rect *rect);
GDevice **SystemDependantGetNextDevice(GDevice **device);
void SystemDependantGetMainDeviceRect(Rect *out);
// 100; *applied is left as the caller set it.
int32_t SystemDependantGetScreenScale(Boolean *applied);
GrafPort *SystemDependantGetMenuBarGrafPort(void);
void SystemDependantGetRectMenu(Rect *out);
void TeloSetPluginMouseButton(uint16_t state);
uint16_t TeloGetPluginMouseButton(void);
int16_t SystemDependantGetMouseButton(void);
void SystemDependantStartLimitMouseMovements(const Rect *limits);
void SystemDependantStopLimitMouseMovements(void);
void SystemDependantSetMousePhysicalPos(Point pt);
void WinterSysStartLimitMouseMovements(const Rect *limits);
void WinterSysStopLimitMouseMovements(void);
void WinterSysSetMousePhysicalPos(Point pt);
void *SystemDependantPDFOpen(const char *path);
int32_t SystemDependantPDFPageCount(void *document);
void SystemDependantPDFClose(void *document);

int32_t SystemDependantIsShortcutValid(int32_t shortcut);
int32_t WinterSysIsRetinaSupported(void);
void SystemDependantScreenTransfer(void *destination, const Rect *dstRect, void *source, const Rect *srcRect,
                                   uint32_t flags);
int32_t SystemDependantScreenTransferInfo(void *area, int32_t *width, int32_t *height);
void SystemDependantSetScreenScale(int32_t percent);
int32_t SystemDependantUpdateScreens(int32_t flag);
void SystemDependantScreenChanged(void);
void SystemDependantUpdateMenus(void);
void SystemDependantInitMenuBar(void);
void SystemDependantSetPhysicalUpdate(WindowRecord *window, Boolean on);
void SystemDependantDisposeAdditionalWindowEffect(WindowRecord *window);
void SystemDependantSetHideOnDesactivate(WindowRecord *window, Boolean on);
void SystemDependantAdjustWindowAreaFromDock(Rect *area);
void SystemDependantUnDockWindow(WindowRecord *window);
void SystemDependantSendWindowBehind(void *physicalWindow, void *behind);
void SystemDependantShowWindow(void *physicalWindow);
void SystemDependantHideWindow(void *physicalWindow);
void SystemDependantMiniMaxiWindow(void *physicalWindow, int32_t how);
void SystemDependantSetWindowTitle(void *physicalWindow, const char *title);
void SystemDependantSetWindowClass(void *physicalWindow, int32_t windowClass);
void SystemDependantSetGrowGhost(const Rect *r);
void SystemDependantDisposeGrowGhost(void);
void SystemDependantUpdatePortPos(GrafPort *port);
void SystemDependantWindowMoved(WindowRecord *window);
int32_t SystemDependantIsWindowMiniaturised(void *physicalWindow);
void SystemDependantInvalidateGlobalDiffRect(const Rect *a, const Rect *b);
void SystemDependantSetWindowFullScreen(WindowRecord *window, Boolean on);
void SystemDependantSetWindowTransparency(WindowRecord *window, int32_t transparency);
void SystemDependantSetPluginWindow(void *window);
void SystemDependantDestroyPluginWindow(void *window);
Handle SystemDependantCreateTranslucentClipRgn(WindowRecord *window);
void SystemDependantDisposeTranslucentData(WindowRecord *window);
void SystemDependantCompleteTranslucentBackground(WindowRecord *window);
void SystemDependantTransferTranslucentDesktop(WindowRecord *window);
void TeloDisposeTranslucentData(GrafPort *port);
void TeloAllocateTranslucentData(GrafPort *port);
void TeloPrepareTranslucentUpdate(WindowRecord *window);
void TeloGlobalTranslucentDirtyRect(const Rect *r);
void TeloUpdateWhenTranslucentMove(WindowRecord *window, const Rect *oldRect);
// The menu bar and every window at the frame's scale take the new default
// scale and drop their pixels; the frame follows at its next resize.
void SystemDependantResetPortsForScale(void);

} // extern "C"
