// The menu definition every menu uses: items measured in the theme's
// menu-item font, laid out in columns that fit the screen, placed for
// pop-ups, drawn through the Appearance entry points with their shortcut
// labels, and hit-tested. Main thread only.
#pragma once

#include "Menus.h"

extern "C" {

// Messages mDrawMsg (0), mChooseMsg (1), mSizeMsg (2) and mPopUpMsg (3);
// others do nothing. Draw and choose work in the current port (the menu's
// pane) with rect its local rectangle and hit a point in it; size lays the
// menu out for a pane whose top is hit.v; pop-up sets *rect so that item
// *item lies centred on hit (global), kept on screen.
void TeloVectMenuPane(int16_t message, MenuHandle menu, Rect *rect, Point hit, int16_t *item);

// The item drawing procedure of DrawThemeMenuItem: userData is the
// MenuItemRec. Text in the current colour and the menu-item font.
void VectDrawMenuPaneItem(const Rect *itemRect, int16_t depth, Boolean colorDevice, uintptr_t userData);

// Redraws item n in the current port: state 0 normal, 1 selected (a
// disabled item or a separator is drawn disabled whatever the state).
void TeloDrawMenuItemState(MenuHandle menu, int16_t n, int16_t state);

// The shortcut label of an item ("Ctrl+Shift+S"); empty without a command
// key. out holds at least 32 bytes.
void TeloShortcutText(const MenuItemRec *item, char *out);

// Measures item n (width and height); TeloCalculeAireItem ignores a
// missing item.
void TeloCalcMenuItemSize(MenuHandle menu, int16_t n);
void TeloCalculeAireItem(MenuHandle menu, int16_t n);
// Every item, then the menu's size.
void TeloCalculeLargeurToutItemMenu(MenuHandle menu);
// Every menu of the menu list.
void TeloRecalcAllMenuItems(void);
// Lays the measured items out in columns for a pane whose top is top and
// sets the menu's width and height.
void TeloCalcMenuSize(MenuHandle menu, int16_t top);
// The item size with the current port's font instead of the theme's.
void TeloCalcMenuItemSizeInPort(MenuHandle menu, int16_t n);
// Every item measured with this font, then the menu's size.
void TeloCalcMenuSizeWithFont(MenuHandle menu, int16_t font, int16_t style, int16_t size);

// The size of the menu-item font.
float TeloGetMenuFontSize(void);

// Every UTF-16 unit below 32 becomes a space.
void TeloSupprimeUnicodeSpecialChars(uint16_t *text, int32_t length);

} // extern "C"
