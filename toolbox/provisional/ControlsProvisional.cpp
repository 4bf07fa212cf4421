// Least forms of the calls the Control Manager makes into the appearance
// layer, the application and the Dialog Manager; each is weak so that the
// real module replaces it. The built-in definitions are ControlDefs'.
#include "ControlsProvisional.h"

#define PROVISIONAL __attribute__((weak))

extern "C" {

PROVISIONAL void TeloGetThemeButtonBackgroundBounds(const Rect *bounds, uint16_t, const ThemeButtonDrawInfo *,
                                                    Rect *out)
{
    if (bounds && out)
        *out = *bounds;
}

} // extern "C"
