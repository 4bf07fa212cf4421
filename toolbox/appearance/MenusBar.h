// The menu bar as the screen shows it: the band of the platform's menu-bar
// port, its background and the titles of the bar's menus, laid out left to
// right (mirrored in right-to-left layout) in the menu-title font, and the
// height of the band. The drawing goes through the Appearance entry points
// of the menu bar, whose built-in look is here too. Main thread only.
#pragma once

#include "Menus.h"

// Title and bar states.
enum {
    kThemeMenuBarNormal = 0,
    kThemeMenuBarSelected = 1,
    kThemeMenuTitleDisabledState = 3,
    kThemeMenuTitleUnderMouse = 4
};

// The procedure that draws a title's text inside its rectangle; userData is
// what the caller handed to DrawThemeMenuTitle (the menu handle for the bar).
typedef void (*MenuTitleDrawingProcPtr)(const Rect *title, int16_t depth, Boolean colorDevice, uintptr_t userData);

extern "C" {

// Appearance entry points of the menu bar.
OSStatus DrawThemeMenuBarBackground(const Rect *bounds, uint16_t state);
OSStatus DrawThemeMenuTitle(const Rect *menuBar, const Rect *title, uint16_t state, uint32_t attributes,
                            MenuTitleDrawingProcPtr proc, uintptr_t userData);
// The width a title takes beyond its text.
OSStatus GetThemeMenuTitleExtra(int16_t *width, Boolean squished);

// The built-in look behind them: the bar's port is made current for the
// drawing and the caller's port comes back.
void TeloDrawThemeMenuBarBackground(const Rect *bounds, uint16_t state);
void TeloDrawThemeMenuTitle(const Rect *menuBar, const Rect *title, uint16_t state, MenuTitleDrawingProcPtr proc,
                            uintptr_t userData);
int16_t TeloGetThemeMenuTitleExtra(int16_t *width);
// The height of the platform's menu-bar rectangle.
int16_t TeloGetThemeMenuBarHeight(void);

// Lays the bar's titles out and, when the platform shows the bar, draws it.
void TeloDrawMenuBar(void);
// Redraws one bar menu's title in a state (0 normal, 1 pulled down,
// 3 disabled, 4 under the mouse); menus outside the bar are ignored.
void TeloDrawMenuBarItem(MenuHandle menu, int16_t state);
// The title procedure of the bar: userData is the menu handle.
void TeloDrawMenuTitleText(const Rect *title, int16_t depth, Boolean colorDevice, uintptr_t userData);
// Sets MBarHeight from the menu-title font, resizing the frame when it
// changed, and redraws the bar.
void TeloCalculeMBarHeight(void);
// Shows the titles' keyboard letters (the option key held alone).
void TeloSetMenuBarUnderlineFlag(Boolean on);

} // extern "C"
