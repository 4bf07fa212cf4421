// Least forms of the Menu Manager hooks and the theme start-up the menu
// tracking and the toolbox start-up need; weak, so the real modules
// replace them.
#include "MenuTrackingProvisional.h"

#include "MenusBar.h"

#define PROVISIONAL __attribute__((weak))

extern "C" {

PROVISIONAL TeloMenuHookProc MenuHook = nullptr;
PROVISIONAL TeloMBarHookProc MBarHook = nullptr;

PROVISIONAL void TeloMajSkinDir(void) {}
// Without themes the start-up still needs the bar's height from the
// menu-title font, as the theme selection gives it.
PROVISIONAL void InitTheme(void) { TeloCalculeMBarHeight(); }

} // extern "C"
