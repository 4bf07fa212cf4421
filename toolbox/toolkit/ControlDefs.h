// The toolkit's built-in control definitions: buttons, check boxes and
// radio buttons, edit and static texts, icons, pictures, user items and
// panes, tabs, progress bars, scroll bars and sliders. They keep no state
// of their own (they read the control record and its tagged data) and draw
// only through the Appearance interface, so the current theme decides the
// look. Each works in its owner's port and leaves the caller's port, pen,
// text and colours as they were. Main thread only.
#pragma once

#include "Appearance.h"
#include "Controls.h"

extern "C" {

// What the thumb message fills: where the mouse may drag the thumb, how
// far it may stray before the drag is abandoned, and the axis (1
// horizontal, 2 vertical).
struct IndicatorDragConstraint {
    Rect limitRect;
    Rect slopRect;
    int16_t axis;
};

enum { kDragHorizontalAxis = 1, kDragVerticalAxis = 2 };

// One tab's 'tabi' data; the id of the item is the tab number from 1.
#pragma pack(push, 2)
struct ControlTabInfoRec {
    int16_t version;
    int16_t iconSuiteID;
    char name[256]; // NUL-terminated
};
#pragma pack(pop)
static_assert(sizeof(ControlTabInfoRec) == 260, "a tab entry is 260 bytes");

// The definition of a proc id; the user-item definition (1000) for every
// kind the toolkit has no definition of its own for.
ControlDefProc TeloGetBuiltInControlDefProc(int16_t procID);

// Fills a button's draw information from the control and returns the
// theme button kind it is drawn as.
uint16_t TeloGetButtonDrawInfoFromControl(ThemeButtonDrawInfo *info, ControlHandle control);
// Fills a track's draw information from a scroll bar or slider; a scroll
// bar's bounds become its track without the arrows.
void TeloGetTrackDrawInfoFromControl(ThemeTrackDrawInfo *info, ControlHandle control);
// The colours an edit text is drawn in; with null, black (white in dark
// mode) on the current background.
void TeloSetEditTextColors(ControlHandle control);
// Erases r of the current window to its background and invalidates it,
// leaving pen, text and colours as they were.
void telo_EraseAndInvalRect(const Rect *r);

// The theme's knob pieces for the application's knob controls; each
// answers false when the current theme lacks the item.
Boolean TeloGetAireKnob(Rect *r);
Boolean TeloDrawKnob(const Rect *r);
Boolean TeloGetKnobArrowShape(int16_t shape[5]);
Boolean TeloGetKnobArrowColor(RGBColor *colour);
Boolean TeloGetKnobShadow(int16_t shadow[2]);

} // extern "C"
