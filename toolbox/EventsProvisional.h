// Calls of the Event and Window Managers into toolbox modules that are not
// written yet: desk accessories, control disposal, window classes and the
// queued Carbon-style event handlers. Each is a weak, least version that
// the real module replaces when it is linked in. Main thread.
#pragma once

#include "CursorMouse.h"
#include "QuickDraw.h"

struct EventRecord;
struct WindowRecord;

extern "C" {

// Desk accessories.
Boolean SystemEvent(EventRecord *event); // never claims an event here

// Window classes, controls and event handlers of other toolkit modules.
OSStatus SetWindowClass(WindowRecord *window, uint32_t windowClass);
WindowRecord *FrontNonFloatingWindow(void);
void KillControls(WindowRecord *window);
void TeloProcessEventHandledQueue(void);
void TeloPurgeEventHandledQueue(WindowRecord *window);

} // extern "C"
