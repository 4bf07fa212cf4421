// Drawers: windows of class 20 attached to the left or right edge of a
// parent window. They slide out of the parent, follow it when it moves or
// resizes, stay just behind it in the window list and close with it. The
// link and the side live in the drawer's property collection. Main thread.
#pragma once

#include "TeloTypes.h"

struct WindowRecord;

extern "C" {

OSStatus SetDrawerParent(WindowRecord *drawer, WindowRecord *parent);
// The parent, or null when there is none or it is no longer in the list.
WindowRecord *GetDrawerParent(WindowRecord *window);
OSStatus OpenDrawer(WindowRecord *drawer);
OSStatus CloseDrawer(WindowRecord *drawer);
// Places the drawers of window beside it (and a drawer behind its parent).
void TeloAdjustDrawers(WindowRecord *window);
// Closes the drawers of window, their own drawers first.
void TeloCloseWindowDrawers(WindowRecord *window);

} // extern "C"
