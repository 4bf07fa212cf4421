// Window records and the window lists. A window is a colour port followed
// by the Window Manager's fields; WindowList runs front to back through
// nextWindow, and the open menu panes have a list of their own. Main thread
// only. Only the fields the screen update reads exist so far.
#pragma once

#include "Appearance.h"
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
    RgnHandle strucRgn;    // outline of the whole window, global coordinates
    // Drop procedure: (window, local point, item index, path, mode 0 drop /
    // 1 test, path); null when none.
    int32_t (*dropHandler)(WindowRecord *, Point, int32_t, const char *, int32_t, const char *);
    uint8_t pinned;             // never moved by the main window's scroll bars
    uint8_t deferredShow;       // drawn from the deferred rectangles while set
    Rect deferredSrcRect;       // part of the window's pixels shown (points)
    Rect deferredDstRect;       // where it is shown (main-window points)
    uint16_t transparency;      // thousandths, 0 opaque
    uint16_t blurBehind;        // blur radius of what lies behind, points
    TeloWindowShadow classShadow; // shadow of the window's class
};

// Front window of the window list, and front pane of the open menus.
extern WindowPeek WindowList;
extern WindowPeek WindowPaneList;

} // extern "C"
