// Calls of the Event and Window Managers into toolbox modules that are not
// written yet: the event wait and mouse button, the physical windows and
// drawers of the main frame, control disposal, window classes and the
// queued Carbon-style event handlers. Each is a weak, least version that
// the real module replaces when it is linked in. Main thread.
#pragma once

#include "QuickDraw.h"

struct EventRecord;
struct WindowRecord;

extern "C" {

// Mouse and event wait.
Boolean Button(void);                 // one platform pass, then the button state
void lit_mouse(Point *pt);            // the global mouse position
int16_t GetDblTime(void);             // ticks
Boolean SystemEvent(EventRecord *event); // never claims an event here

// Physical windows and drawers.
void TeloCreatePhysicalWindow(WindowRecord *window, const Rect *globalRect, WindowRecord *behind, int32_t ignored);
void TeloDeletePhysicalWindow(WindowRecord *window);
void TeloShowHide(WindowRecord *window, Boolean show);
void TeloSendBehind(WindowRecord *window, WindowRecord *behind);
void TeloAdjustDrawers(WindowRecord *window);
WindowRecord *GetDrawerParent(WindowRecord *window);
void TeloCloseWindowDrawers(WindowRecord *window);
int32_t TeloDragWindow(WindowRecord *window, const Point *start, const Rect *limits);

// Window classes, controls and event handlers of other toolkit modules.
OSStatus SetWindowClass(WindowRecord *window, uint32_t windowClass);
WindowRecord *FrontNonFloatingWindow(void);
void KillControls(WindowRecord *window);
void TeloProcessEventHandledQueue(void);
void TeloPurgeEventHandledQueue(WindowRecord *window);

// Key translation through a 'KCHR' layout: character in bits 0-7.
int32_t TeloTranslateKeyKCHR(const void *layout, uint16_t keycode, uint32_t *state);

} // extern "C"
