// The Appearance Manager's interface as far as the drawing core uses it:
// the theme's menu-bar height.
#pragma once

#include "TeloTypes.h"

extern "C" {

// The menu-bar height of the current look; non-zero when it cannot tell.
OSStatus GetThemeMenuBarHeight(int16_t *height);

} // extern "C"
