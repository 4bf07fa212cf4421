// Weak stand-in of the theme's list box frame: the edit text frame, which
// has the same sunken look, until the theme engine draws its own.
#include "ListsProvisional.h"

#include "Appearance.h"

extern "C" {

__attribute__((weak)) OSStatus DrawThemeListBoxFrame(const Rect *r, uint32_t state)
{
    return DrawThemeEditTextFrame(r, state);
}

} // extern "C"
