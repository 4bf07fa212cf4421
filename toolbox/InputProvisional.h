// The mouse, desktop and drop-registry calls that the platform's input
// handling and screen update use, in their least form, beside the Event
// and Window Managers proper. Main thread only.
#pragma once

#include "Events.h"
#include "EventsProvisional.h"
#include "WindowTracking.h"
#include "Windows.h"

extern "C" {

// The global pointer position, and whether the pump may look at windows
// and X events (initially 1).
extern Point TeloWindowsPosMouse;
extern uint8_t TeloIsProcessWindowMessages;

void TeloSetMousePos(Point *point, Boolean physical);
// delta: wheel steps, positive towards the end; true when handled.
Boolean TeloProcessWheelMouse(int16_t delta);
void TeloGereCursorWindows(void);
// The menu of the bar whose title letter is c (upper case); its title
// rectangle in titleRect.
Boolean TeloRechercheRaccourciMenuBar(char c, Rect *titleRect);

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
