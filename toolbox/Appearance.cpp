// Until a theme is loaded the look cannot tell its menu-bar height, and the
// callers fall back to their own default.
#include "Appearance.h"

extern "C" {

OSStatus GetThemeMenuBarHeight(int16_t *height)
{
    (void)height;
    return -1;
}

} // extern "C"
