// Weak stand-in of the application's window area, used by the accessor
// layer until the application exports its own: the screen the window is
// on (the main one without a window), below the menu bar.
#include "CompatAccessors.h"

#include "GDevices.h"

extern "C" {

__attribute__((weak)) void ApplicationDependantGetRectMaxWindow(WindowPtr window, Rect *out)
{
    if (!out)
        return;
    *out = Rect{0, 0, 0, 0};
    GDHandle device = nullptr;
    if (window) {
        Rect s;
        CarboniseGetWindowStructRect(window, &s);
        device = GetMaxDevice(&s);
    }
    if (!device || !*device)
        device = GetMainDevice();
    if (!device || !*device)
        return;
    *out = (*device)->gdRect;
    out->top = (int16_t)(out->top + CarboniseGetMenuBarHeight());
}

} // extern "C"
