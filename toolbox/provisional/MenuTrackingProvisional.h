// Least forms of the calls the menu tracking and the toolbox start-up make
// into modules still to be written: the
// theme's language and flash count, the
// system resource files and the dialog edit commands. Each is weak, so
// the real module replaces it. Main thread only.
#pragma once

#include "MenuSelect.h"
#include "MenuTracking.h"
#include "ThemeState.h"
#include "Menus.h"
#include "Windows.h"

extern "C" {

// Theme: flashes of a chosen item (0 without a theme).

// Edit commands on a dialog's active text item.

} // extern "C"
