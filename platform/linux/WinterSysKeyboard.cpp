// Key names for the shortcut editor. Until the X keysym tables exist every
// key is named by its toolbox key code in the "M%02x" form that also serves
// as the last resort for keys without a known keysym.
#include "WinterSysKeyboard.h"

#include <stdio.h>

extern "C" {

void WinterSysGetKeyName(int32_t code, char *out)
{
    if (!out)
        return;
    snprintf(out, 256, "M%02x", (unsigned)(code & 0xFFFF));
}

void SystemDependantGetKeyName(int16_t code, char *out)
{
    WinterSysGetKeyName(code, out);
}

} // extern "C"
