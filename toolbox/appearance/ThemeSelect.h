// Choosing the current theme: at start-up, on request and from the user's
// "Themes" folder, which is kept up to date from the installed themes; and
// applying the theme to the menus and every open window. Main thread only.
#pragma once

#include "TeloTypes.h"

extern "C" {

// Reads the theme folder name of the user's Themes folder and installs it
// (the first theme found there when name is null); true when the current
// theme was replaced. Dark mode and the menu-bar height are worked out
// again and the screen repainted in every case.
Boolean SetTheme(const char *name);
// Installs the start-up theme: the default the application named, else the
// first word of "settings.txt" in the Themes folder, else the platform's
// default, else the first theme found; then applies it on screen.
void InitTheme(void);
// Measures every menu again and reframes, reshapes and redraws every
// window in the current theme.
void UpdateThemeOnScreen(void);
// Copies the installed themes into the user's Themes folder: missing files
// and files the installation has newer.
void TeloMajSkinDir(void);

} // extern "C"
