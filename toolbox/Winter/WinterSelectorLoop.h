// The file selector's dialog core: one run from the request to the user's
// answer. It builds the window, lists the folder, runs the modal loop with
// its filter (keys, window moves, idle work, hover help), dispatches item
// hits, checks the choice (entering folders, asking before a file is
// replaced) and plays the selector's interface sounds. Main thread only.
#pragma once

#include "Collections.h"
#include "Dialogs.h"
#include "WinterSelector.h"

extern "C" {

// Interface sounds, by number: files "<name>.wav" in the "Sounds" folder
// beside the program.
enum {
    kSelectorSoundTrash = 0,
    kSelectorSoundOut = 1,
    kSelectorSoundForbidden = 2,
    kSelectorSoundInsert = 3,
    kSelectorSoundCopy = 4,
    kSelectorSoundMove = 5
};

Boolean SelectorModalFilter(DialogPtr dialog, EventRecord *event, int16_t *itemHit);
int16_t SelectorItemHit(DialogPtr dialog, int16_t *itemHit, Point where, Boolean doubleClick);
// Where the last press in the selector went down, in the dialog's local
// coordinates: a click acts where it was made, whatever the port in use
// and wherever the mouse has gone since.
Point SelectorClickPoint(DialogPtr dialog);
// Whether that press was a secondary (context) click.
Boolean SelectorClickWasSecondary(void);
// The modifiers of that press (shiftKey, cmdKey; optionKey for a
// secondary button).
uint16_t SelectorClickModifiers(void);
Boolean SelectorConfirmReplace(DialogPtr dialog, const char *folder, const char *name);
void SelectorMessage(int16_t n, const char *defaultFormat, ...);
Boolean SelectorConfirm(int16_t n, const char *defaultFormat, ...);
int32_t SelectorPlaySound(int16_t sound);
// The window's wheel handler (userData: the dialog): scrolls the sidebar,
// the list's columns or its rows, whichever lies under the mouse, and
// answers not handled, so that the event goes on.
OSStatus SelectorWheel(struct TeloEventRec *event, Collection parameters, void *dialog);
// One wheel step of delta at a point of the dialog (local coordinates).
void SelectorWheelAt(DialogPtr dialog, Point where, int32_t delta);
// The new folder button: asks a name and makes the folder in the listed one.
void SelectorNewFolderByName(DialogPtr dialog);

// The double-click rule of the loop: the same item as the last click, at
// most 7 pixels away in both directions, within the double-click time.
struct SelectorClickState {
    int16_t item;
    Point where;    // relative to the item's top-left corner
    uint32_t tick;  // 0 after a double click
};
Boolean SelectorIsDoubleClick(const SelectorClickState *last, int16_t item, Point where, uint32_t tick,
                              uint32_t doubleTime);
// Remembers a click that did not end the loop.
void SelectorRememberClick(SelectorClickState *last, int16_t item, Point where, uint32_t tick, Boolean wasDouble);

// The new selected entry of an arrow key (key codes 123 left, 124 right,
// 125 down, 126 up) from the current one, for n entries.
int32_t SelectorArrowTarget(int32_t current, int16_t keyCode, int32_t n, Boolean iconView, int32_t columns);

} // extern "C"
