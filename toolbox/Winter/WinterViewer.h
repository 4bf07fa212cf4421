// The file selector's full-screen viewer: the entries of the current list
// one at a time on a whole screen, with zoom, panning, a dragged zoom
// rectangle, copies and cropped copies saved beside the file, a slideshow,
// and the caller's hook asked first about clicks and keys. Modal over the
// selector; its zoom, panning and crop start afresh at each opening, its
// screen and slideshow flag stay for the process. Main thread.
#pragma once

#include "Dialogs.h"
#include "Events.h"
#include "TeloTypes.h"

extern "C" {

enum {
    kViewerPictureItem = 1,
    kViewerCancelItem = 2,
    kViewerSlideshowDelayMs = 2000,
    // The hook's messages.
    kViewerHookMouseDown = 8,
    kViewerHookKeyDown = 9,
    kViewerHookItemStarts = 10,
    kViewerHookItemChanging = 11,
    kViewerHookSlideshowDelay = 12,
    kViewerHookAfterEvent = 13
};

// Runs the viewer over the selector's dialog until it is closed; nothing
// when the list is empty.
void OpenViewer(DialogPtr selector);
void MoveViewerToScreen(DialogPtr dialog, int16_t n);
void DrawViewer(DialogPtr dialog, int16_t item);
void ViewerShowItem(DialogPtr dialog, int32_t index);
Boolean ViewerFilter(DialogPtr dialog, EventRecord *event, int16_t *item);
void ViewerSaveCopy(DialogPtr dialog);

// The name a copy of path gets: "<folder><base> [copy n].<extension>" (or
// "cropped"), n the first number whose name is free; false when no name
// fits out.
Boolean ViewerCopyName(const char *path, Boolean cropped, char *out, size_t size);

// The viewer's state, for its callers and tests.
struct ViewerState {
    float zoom, panX, panY;
    Rect crop;
    int16_t screen;
    Boolean slideshowOn;
    uint64_t slideshowNext;
};
ViewerState *ViewerGetState(void);
// Zoom, panning and crop as at an opening.
void ViewerResetView(void);
// The millisecond clock the slideshow reads (null: the system's).
typedef uint64_t (*ViewerClockProc)(void);
void ViewerSetClock(ViewerClockProc clock);

} // extern "C"
