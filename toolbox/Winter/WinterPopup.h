// Small widgets shared by the system dialogs: the one shared pop-up menu
// built item by item and popped up at the mouse, pop-up buttons with a
// shortened caption, UTF-8 text drawn in a box and shortened with "...",
// user items with drawing procedures, the key map test, a wait for mouse
// movement and the simple box (a message, an optional one-line field, OK
// and Cancel). Main thread only.
#pragma once

#include "TeloTypes.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Menus.h"

struct ThemeButtonDrawInfo;

extern "C" {

enum { kWinterPopupMenuID = 31313 };

void WinterInitPopupMenu(void);
// The item's number; the item shows the text exactly.
int16_t WinterAddItemPopupMenu(const char *text, Boolean checked);
void WinterDisableLastItemPopupMenu(void);
void WinterSetLastItemCmdPopupMenu(char key);
// The chosen item, 0 or less when none.
int16_t WinterDoPopupMenu(int16_t itemUnderMouse);
int16_t WinterDoAndDisposePopupMenu(int16_t itemUnderMouse);
// 1 and the item's text, or 0 and "" for a number outside the menu.
int16_t WinterGetItemPopupMenu(int16_t item, char *buffer);
void WinterDisposePopupMenu(void);
MenuHandle WinterGetPopupMenu(void);

void WinterDisplayPopupButton(GrafPtr unused, const Rect *r, const char *caption, Boolean adorned);
void WinterDrawPopUpButtonContentUTF(const Rect *r, uint16_t kind, const ThemeButtonDrawInfo *info, void *caption,
                                     int16_t depth, Boolean colorDevice);
// Shortening: mode > 0 at the end, 0 at the start, < 0 never.
void WinterDrawTextInBox(const char *text, const Rect *r, uint16_t fontKind, uint32_t state, int16_t just,
                         Boolean wrap, Boolean erase, int16_t mode, Boolean centre);
// The text shortened so as to fit width pixels in the current port's font,
// into out (size bytes). Never splits a UTF-8 character.
void WinterShortenText(const char *text, int32_t width, int16_t mode, char *out, size_t size);

// Item lists in resource form ('DITL', big-endian words) for dialogs made
// in code: a new list of count items, then each item with its rectangle,
// type and text (at most 255 bytes).
Handle WinterNewItemList(int16_t count);
void WinterAddItemToList(Handle list, int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t type,
                         const char *text);

// Appends a user item drawn by proc as item count + 1; returns its number.
int16_t WinterCreateUserItem(DialogPtr dialog, int16_t count, ControlUserItemProcPtr proc, const Rect *r);

// The key's bit in a key map as GetKeys fills it.
int16_t KPressed(const KeyMap keys, int16_t key);
int16_t IsKPressed(int16_t key);
void WinterWaitMouseMoved(Point *where);

// A modal box at the global bounds with a message (UTF-8, or null), a
// one-line field when buffer is given (its text on entry; on OK the typed
// text, cut to size - 2 bytes after a whole character) and OK (and
// Cancel); true when OK ended it. OK is disabled while the field is empty.
Boolean WinterSimpleBox(const Rect *bounds, const char *message, char *buffer, int32_t size, uint32_t forbidden,
                        Boolean withCancel);

} // extern "C"
