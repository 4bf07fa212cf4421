// The event pump of the main window, as far as the window's start needs
// it: the close protocol, the drop target and one pass over pending X
// events and the single-instance queue. Main thread only.
#pragma once

#include "TeloTypes.h"

extern "C" {

// Asks the window manager to send WM_DELETE_WINDOW instead of killing us.
void WinterSysInitMDICloseEvt(void);
// Makes the main window a drop target (nothing yet).
void WinterSysInitDnD(void);
// One pass: drains the single-instance queue, redraws exposed parts of the
// main window, follows its size and notes a close request.
void SystemDependantDoEvent(int32_t wait);
// True once the window manager asked to close the main window.
Boolean WinterSysIsCloseRequested(void);
int16_t WinterSysGetMouseButton(void);

} // extern "C"
