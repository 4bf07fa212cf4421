// Least forms of the services declared in UTFTextProvisional.h. All weak:
// the modules that own these names replace them.
#include "UTFTextProvisional.h"

#include "DrawText.h"
#include "FontRegistry.h"
#include "FontSettings.h"
#include "Memory.h"
#include "PictureBits.h"
#include "Pictures.h"
#include "Shapes.h"
#include "WinterSysDefaults.h"

#include <string.h>

#define PROVISIONAL __attribute__((weak))

extern "C" {

PROVISIONAL OSErr GetThemeFont(uint16_t, int16_t, Str255 name, int16_t *size, uint8_t *style)
{
    // No theme is loaded: no theme font.
    if (name)
        name[0] = 0;
    if (size)
        *size = 0;
    if (style)
        *style = 0;
    return -1;
}

} // extern "C"
