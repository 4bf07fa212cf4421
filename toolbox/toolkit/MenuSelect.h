// Menu choices and the highlighted title: the mouse in the menu bar,
// pop-up menus and keyboard equivalents each give one choice, (menu id <<
// 16) + item number, 0 for nothing; the title of the chosen menu stays
// highlighted until HiliteMenu(0). Also the font menu, the enable state of
// the bar saved around a modal dialog, and the lookup of the Edit menu.
// Main thread only; no locks.
#pragma once

#include "Events.h"
#include "Menus.h"
#include "Windows.h"

extern "C" {

// Id of the menu whose title stays highlighted after a choice; cleared by
// HiliteMenu(0).
extern int16_t TheMenu;
// Menu id (high half) and item (low half) last under the mouse when the
// menu definition chose, enabled or not.
extern uint32_t MenuDisable;

// The highlighted title when none.
enum { kNoHilitedMenu = 0x7FFF };
// Title states handed to TeloDrawMenuBarItem.
enum { kMenuTitleNormal = 0, kMenuTitleHilited = 1, kMenuTitleDisabled = 3 };

// Selection. Choices of menus with negative ids go to SystemMenu and give
// 0, except from PopUpMenuSelect, which returns them as they are.
int32_t MenuSelect(Point startPoint);
// Shows the menu with item popUpItem at the global point (top, left);
// TheMenu is left as it was. The caller puts the menu among the
// hierarchical menus first and takes it out afterwards.
int32_t PopUpMenuSelect(MenuHandle menu, int16_t top, int16_t left, int16_t popUpItem);
// Keyboard equivalents: MenuKey is the command key alone; MenuEvent takes
// the low byte of a key event's message and its modifiers.
int32_t MenuKey(int16_t character);
int32_t MenuExtendedKey(int16_t character, uint16_t modifiers);
int32_t MenuEvent(const EventRecord *event);
// The per-menu search of the keyboard equivalents, submenus included: the
// choice of the first matching item, 0 when it is not active or none
// matches. character is taken as typed (upper-cased letters).
int32_t telo_find_key_menu(MenuHandle menu, int16_t character, uint16_t modifiers);

// Title highlighting. HiliteMenu(0) takes the id from TheMenu and clears
// it; highlighting the highlighted title again takes the highlight off.
void HiliteMenu(int16_t menuID);
// Toggles the highlight of a title; 0 redraws the highlighted one.
void FlashMenuBar(int16_t menuID);
// The id of the highlighted title, kNoHilitedMenu when none.
int16_t TeloGetHilitedMenu(void);

int32_t MenuChoice(void);
// Non-zero while MenuSelect runs.
Boolean TeloIsMenuOpen(void);
// The bar menu whose title rectangle holds the global point; null when none.
MenuHandle telo_find_menu_bar(Point globalPoint);

// Replaces the items of the menu by the names of the installed fonts
// (names starting with '~' left out), each shown as it is. Returns the
// number of fonts; a null menu only rebuilds and counts the registry.
int16_t TeloCreateFontMenu(MenuHandle menu);

// The enable state of the bar kept by a dialog while it is up: the menu
// list it was saved from, its bar count, and the bar menus' enable flags
// in bar order (null entries skipped). All zero when nothing is saved.
struct TeloSavedMenuState {
    Handle menuList;
    int16_t barCount;
    uint32_t *flags; // block 'amm3'
};
// The saved state a dialog holds; null for a null dialog.
TeloSavedMenuState *TeloDialogMenuState(WindowPtr dialog);
// Saves the bar menus' enable flags in the dialog and disables every bar
// menu; nothing when the dialog already holds a save. The bar is not
// redrawn.
void telo_PreserveEtatMenu(WindowPtr dialog);
// Gives the flags back when the bar is still the one saved, frees the save
// and redraws the bar.
void telo_RestaureEtatMenu(WindowPtr dialog);
// True with the Edit menu's id: the menu whose first plain 'X' item is
// item 3, followed by 'C' and 'V'.
Boolean telo_TrouveMenuEdit(int16_t *menuID);

} // extern "C"
