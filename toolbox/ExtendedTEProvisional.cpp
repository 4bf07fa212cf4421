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

FAIBLE uint16_t CarboniseGetTextAttribPortCourant(void) { return qd.thePort ? qd.thePort->txAttrib : 0; }

FAIBLE void CarboniseEraseColorRect(const Rect *rect, const RGBColor *color)
{
    if (rect)
        EraseInColor(color, [rect] { EraseRect(rect); });
}

FAIBLE void CarboniseEraseColorRgn(RgnHandle rgn, const RGBColor *color)
{
    if (rgn)
        EraseInColor(color, [rgn] { EraseRgn(rgn); });
}

FAIBLE void CarboniseEraseRect(const Rect *rect)
{
    if (!rect || !qd.thePort)
        return;
    RGBColor back;
    GetBackColor(&back);
    EraseInColor(&back, [rect] { EraseRect(rect); });
}

} // extern "C"
