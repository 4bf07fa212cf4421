// Weak stand-ins of calls the styled-text engine makes (see the header).
#include "ExtendedTEProvisional.h"

#include "ColorManager.h"
#include "Shapes.h"

#define FAIBLE __attribute__((weak))

namespace {

// Erases with a colour as the background, giving the port its colours back.
template <class Erase> void EraseInColor(const RGBColor *color, Erase erase)
{
    if (!qd.thePort || !color)
        return;
    RGBColor back, fore;
    GetBackColor(&back);
    GetForeColor(&fore);
    RGBBackColor(color);
    erase();
    RGBBackColor(&back);
    RGBForeColor(&fore);
}

} // namespace

extern "C" {

} // extern "C"
