// Dragging with the mouse: a translucent copy of the dragged area follows
// the mouse in a window of its own until the button comes up. The file
// selector's entries drag over its drop zones (the sidebar, the path bar,
// the file list), which are marked as the mouse passes and scroll when it
// stands just beyond them.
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

// Follows the mouse with a translucent image of dragged (local to window;
// drawn by draw, or copied from the window when draw is null) until the
// button is released; the release point (global) goes to finalPoint. False
// when the drag window could not be made.
Boolean WinterDragImage(WindowPtr window, int32_t callbackData, SelectorDragDrawProc draw, const Rect *dragged,
                        Point mouse, Point *finalPoint, WinterDragTrackProc track, void *trackData);
// An entry's drag over the selector's drop zones: the index under the
// release point in the sidebar (an insertion index, or a section header) or,
// with otherZones, the path segment or the list entry; -1 elsewhere. onto is
// 1 when the target was framed (a drop into it), 0 for an insertion line;
// zoneItem receives the dialog item of the zone, -1 for none. With insert,
// the favourites show insertion lines.
int32_t SelectorDragTrack(DialogPtr dialog, int32_t index, SelectorDragDrawProc draw, uint32_t level,
                          const Rect *dragged, Boolean insert, Boolean otherZones, Boolean *onto, int16_t *zoneItem);

} // extern "C"
