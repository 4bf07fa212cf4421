// Calls of the compatibility accessor layer that the application's dialog
// kit needs, in their final form; weak definitions stand in until the
// layer itself is built.
#pragma once

#include "Controls.h"
#include "Dialogs.h"
#include "Events.h"
#include "Windows.h"

extern "C" {

void CarboniseSetMagicDialog(DialogPtr dialog, uint64_t value);
uint64_t CarboniseGetMagicDialog(DialogPtr dialog);
void CarboniseSetDialogRefCon(DialogPtr dialog, intptr_t refCon);
intptr_t CarboniseGetDialogRefCon(DialogPtr dialog);
void CarboniseAdapteStaticText(DialogPtr dialog, int16_t id, int16_t font, int16_t size);
void CarboniseSetDialogTextFont(DialogPtr dialog, int16_t font, int16_t size, int16_t face);
void CarboniseSetWindowClass(WindowPtr window, uint32_t windowClass);
void CarboniseMoveDialog(DialogPtr dialog, int16_t h, int16_t v, Boolean front);
void CarboniseSizeDialog(DialogPtr dialog, int16_t width, int16_t height, Boolean update);
void CarboniseGetWindowStructRect(WindowPtr window, Rect *out);
int16_t CarboniseGetWindowTitleHeight(WindowPtr window);
int16_t CarboniseGetMenuBarHeight(void);
void CarboniseGetRectControlItem(DialogPtr dialog, int16_t item, Rect *out);
Boolean CarboniseIsDialogEvent(const EventRecord *event);
int16_t CarboniseTrackControl(ControlHandle control, Point point, ControlActionProcPtr action);
void CarboniseDisplayCloseDialog(DialogPtr dialog);
int16_t CarboniseGetNbItemDitl(int16_t id);
void CarboniseSetDialogTitle(DialogPtr dialog, const char *text);
void CarboniseGetDialogTitle(DialogPtr dialog, char *text);

} // extern "C"

extern "C" {

int64_t CarboniseGetControlReference(ControlHandle control);
// The control under a local point of the dialog and its part; 0 for none.
int16_t CarboniseFindControlDialog(Point point, DialogPtr dialog, ControlHandle *control);

} // extern "C"
