// The font chooser until the system dialogs draw it: it answers Cancel.
#include "WinterSysFontDialogProvisional.h"

extern "C" __attribute__((weak)) Boolean WinterSysGetFont(int32_t, const char *, int16_t, int16_t,
                                                          WinterFontChoice *, int16_t)
{
    return 0;
}
