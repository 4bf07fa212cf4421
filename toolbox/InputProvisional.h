// The Event Manager, window lookup, mouse and desktop calls that the
// platform's input handling and screen update use, in their least form: a
// small event queue, the window under a point, the drop-handler registry
// and a plain desk. Main thread
// only, except PostEvent, which takes critical section 0.
#pragma once

#include "Windows.h"

extern "C" {

struct EventRecord {
    uint16_t what;
    uint32_t message;
    uint32_t when;
    Point where;
    uint16_t modifiers;
};

typedef int32_t (*TeloDropHandler)(WindowRecord *window, Point local, int32_t item, const char *path, int32_t mode,
                                   const char *path2);

// The global pointer position, and whether the pump may look at windows
// and X events (initially 1).
extern Point TeloWindowsPosMouse;
extern uint8_t TeloIsProcessWindowMessages;

// Appends an event with the current modifiers, pointer position and time;
// 0 when kept.
OSErr PostEvent(int16_t what, uint32_t message);
// Appends an event with the given modifiers and time.
void TeloPostPseudoEvent(int16_t what, uint32_t message, uint16_t modifiers, uint32_t when, Point where);
// Takes the oldest event whose kind is in mask (bit 1 << what).
Boolean GetNextEvent(int16_t mask, EventRecord *event);
// The time of the event being made, in ticks.
uint32_t TeloGetLastTickCountEvent(void);
void FlushEvents(int16_t mask, int16_t stopMask);

void TeloSetMousePos(Point *point, Boolean physical);
// True while the mouse button is down; runs the event pump once.
Boolean Button(void);
// delta: wheel steps, positive towards the end; true when handled.
Boolean TeloProcessWheelMouse(int16_t delta);
void TeloGereCursorWindows(void);
// The menu of the bar whose title letter is c (upper case); its title
// rectangle in titleRect.
Boolean TeloRechercheRaccourciMenuBar(char c, Rect *titleRect);

// The first visible window whose structure contains the global point.
WindowRecord *TeloGetWindowFromPt(Point point);
void TeloWindowGlobalToLocal(WindowRecord *window, Point *point);
void TeloInstallDragAndDrop(WindowRecord *window, TeloDropHandler handler);
int32_t TeloIsMainScrollBarsEnabled(void);
void *TeloGetFrameWnd(void);

// The desktop: its pattern and colours, and the theme's background
// picture (an offscreen port, null when the theme has none).
extern Pattern deskPat;
extern RGBColor deskForeC;
extern RGBColor deskBackC;
GrafPort *TeloLoadBackgroundPicture(void);
void TeloDisposeBackgroundPicture(GrafPort *picture);

} // extern "C"
