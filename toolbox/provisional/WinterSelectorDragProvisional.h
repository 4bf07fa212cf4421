// Least forms of the file selector's drag tracking, whose own module (the
// translucent drag window, feedback and automatic scrolling) is not written
// yet: a held press follows the mouse without an image and ends as a drop
// at the release point. Each definition is weak: the real module's
// definition replaces it.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

extern "C" {

// Draws the dragged image (callback data or the dragged index) into a
// rectangle of the current port.
typedef void (*SelectorDragDrawProc)(int32_t data, const Rect *r);
// Follows a drag: message 0 at the start, 1 after each move, 2 at the end;
// false stops it.
typedef Boolean (*WinterDragTrackProc)(int16_t message, Point global, void *data);

// Follows the mouse until the button is released; the release point
// (global) goes to finalPoint. True when the drag could be followed.
Boolean WinterDragImage(WindowPtr window, int32_t callbackData, SelectorDragDrawProc draw, const Rect *dragged,
                        Point mouse, Point *finalPoint, WinterDragTrackProc track, void *trackData);
// An entry's drag over the selector's drop zones: the index under the
// release point in the sidebar (an insertion index) or, with otherZones,
// in the file list; -1 elsewhere. onto is 1 over a folder of the list;
// zoneItem receives the dialog item of the zone, -1 for none.
int32_t SelectorDragTrack(DialogPtr dialog, int32_t index, SelectorDragDrawProc draw, uint32_t level,
                          const Rect *dragged, Boolean insert, Boolean otherZones, Boolean *onto, int16_t *zoneItem);

} // extern "C"
