// The event pump: the one place that reads the X server. Each pass polls
// the pointer (mouse buttons become mouse-down and mouse-up events, with X
// button events catching clicks shorter than a pass), drains
// the single-instance queue, recomposes dirty windows and turns pending X
// events into toolbox events: keys, wheel, focus (with the clipboard
// exchange), exposure, resizing, selections, the close request (the Quit
// shortcut) and drops. Main thread only.
#pragma once

#include "TeloTypes.h"

extern "C" {

// Registers WM_DELETE_WINDOW as the main window's only protocol and puts
// in the X error handler that logs protocol errors and goes on.
void WinterSysInitMDICloseEvt(void);
// 1 when the pass took at least one X event.
int32_t WinterSysDoEvent(void);
int32_t SystemDependantDoEvent(int32_t any);
// Waits for X input at most ticks / 60 s, then pumps.
void WinterSysWaitAndDoEvent(int32_t ticks);
void SystemDependantWaitAndDoEvent(int32_t ticks);
// Further descriptors the wait wakes for (a MIDI input's poll descriptor),
// in slots 0..3; fd -1 empties the slot. WinterSysTakeWake answers 1 once
// after a wait that one of them ended, so that the caller can serve it.
enum { kWinterSysWakeSlots = 4 };
void WinterSysSetWakeFd(int32_t slot, int32_t fd);
int32_t WinterSysGetWakeFd(int32_t slot);
int32_t WinterSysTakeWake(void);
// Bit 0 primary, bit 1 secondary button; 0 while inactive or without a
// window.
int16_t WinterSysGetMouseButton(void);
// The button of the last press posted as a mouse-down (1 primary, 2
// secondary), even when the button is up again by the time it is read.
int16_t WinterSysGetLastPressButton(void);
Point WinterSysGetMousePos(Point *out);
void WinterSysSetApplActive(Boolean active);
Boolean WinterSysIsApplActive(void);
uint32_t WinterSysGetAutoKey(void);
uint32_t SystemDependantGetAutoKey(int32_t any);
void *WinterSysInternalGetFrameProc(void);
// A caret position and text style for an input method (20-byte style
// record); nothing reads it back but the getter.
void SystemDependantIMESetPosition(int16_t h, int16_t v, const void *style);
void SystemDependantIMEGetPosition(int16_t *hOut, int16_t *vOut, void *styleOut);
// How many X protocol errors were logged (for the tests).
int32_t WinterSysGetXErrorCount(void);
// Whether the pump may look at windows and X events (initially 1; the
// plug-in host and the mouse-keys loop clear it).
extern uint8_t TeloIsProcessWindowMessages;

} // extern "C"
