// Window records and the window lists. A window is a colour port followed
// by the Window Manager's fields; WindowList runs front to back through
// nextWindow, and the open menu panes have a list of their own. Main thread
// only. Only the fields the screen update reads exist so far.
#pragma once

#include "QuickDraw.h"

extern "C" {

struct WindowRecord;
typedef WindowRecord *WindowPeek;
typedef WindowRecord *WindowPtr;

struct WindowRecord {
    CGrafPort port;
    uint32_t isWindowPort; // 1 for a window port
    uint16_t windowKind;   // 8 user window, 2 dialog, 0 the full-screen window
    uint8_t visible;       // non-zero while shown
    uint8_t hilited;       // non-zero while active
    WindowPeek nextWindow; // next window behind, null at the end
    void *platformWindow;  // the platform layer's handle, null when none
};

// Front window of the window list, and front pane of the open menus.
extern WindowPeek WindowList;
extern WindowPeek WindowPaneList;

} // extern "C"
