// Dirty rectangles: every port keeps five rectangles (window pixel
// coordinates, right and bottom exclusive) of what drawing changed since the
// last screen update; free slots are all zero and come after the used ones.
// Main thread only, no allocation: the list lives in the port record.
#pragma once

#include "QuickDrawRecords.h"

enum {
    kTeloDirtySlots = 5,
    kTeloDirtyMergeSlack = 99 // pixels a merge may transfer needlessly
};

struct GrafPort;

extern "C" {

// Area of the union rectangle minus the areas of a and b (negative when
// they overlap), saturated to 32 bits.
int32_t GetExtraZoneBetweenRect(const Rect *a, const Rect *b);

// Adds r (exclusive edges, already in window coordinates) clipped to
// limits to the five slots, merging by cost so the list never grows.
void TeloAddDirtyRectToList(Rect *slots, const Rect *limits, const Rect *r);

// Adds an inclusive rectangle in port coordinates to the port's list.
void TeloAddDirtyRectPort(GrafPort *port, int16_t left, int16_t top, int16_t right, int16_t bottom);
// The same for the current port.
void TeloAddDirtyRect(int16_t left, int16_t top, int16_t right, int16_t bottom);

// Hands the dirty rectangles of the menu bar, the frame, the menu panes and
// the visible windows (back to front) to the platform, emptying them, until
// a round hands over nothing. Called on every pass of the event pump.
void TeloUpdateDirtyWindows(void);
// Asks the platform to redraw the whole frame, menu bar and every window.
void TeloGlobalInvalidateAllWindows(void);

} // extern "C"
