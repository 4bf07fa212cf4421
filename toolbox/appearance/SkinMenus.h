// Menu panes of the skinned look (the pane in the theme's menu brush,
// items over it or highlighted with the theme's piece, separators as
// grooves), their metrics, and the list of installed themes. The menu bar
// itself is MenusBar's. Main thread only.
#pragma once

#include "Appearance.h"
#include "Collections.h"
#include "Regions.h"

// Menu item states.
enum { kTeloMenuItemActive = 0, kTeloMenuItemSelected = 1, kTeloMenuItemDisabled = 3, kTeloMenuItemUnderMouse = 4 };

// What TeloIterateThemes hands on for each theme: its folder name, 0, the
// theme freshly read (disposed after the call) and the caller's data;
// false stops the enumeration.
typedef Boolean (*TeloThemeIteratorProcPtr)(const char *name, int16_t unused, Collection theme, void *data);

extern "C" {

// Erases bounds with the menu background brush (103).
void TeloDrawThemeMenuBackground(const Rect *bounds);
// The pane's region: its rectangle. Always 0.
OSStatus TeloGetThemeMenuBackgroundRegion(const Rect *bounds, uint16_t menuType, RgnHandle region);
// An item's background for its state, then, with proc, its text in the
// menu-item font through the theme's text effect or the menu colours
// (itemType 1: a submenu's triangle at the item's end).
void TeloDrawThemeMenuItem(const Rect *menuRect, const Rect *itemRect, int16_t virtualTop, int16_t virtualBottom,
                           uint16_t state, uint16_t itemType, MenuItemDrawingProcPtr proc, uintptr_t userData);
// A groove across a wide rectangle's middle or down a tall one's left.
void TeloDrawThemeMenuSeparator(const Rect *bounds);
int16_t TeloGetThemeMenuSeparatorHeight(void);
void TeloGetThemeMenuItemExtra(uint16_t itemType, int16_t *height, int16_t *width);

// Every folder of the user's Themes folder holding a command file, after
// the installed themes were copied there; the current folder is kept.
void TeloIterateThemes(TeloThemeIteratorProcPtr proc, void *data);

} // extern "C"
