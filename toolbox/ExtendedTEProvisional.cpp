// Weak stand-ins of calls the styled-text engine makes (see the header).
#include "ExtendedTEProvisional.h"

#include "ColorManager.h"
#include "ExtendedTESegments.h"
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

FAIBLE void ExtendedTESetStartEnd(ExtendedTEHandle te, int32_t start, int32_t end)
{
    if (!te || !*te)
        return;
    int32_t length = (*te)->length;
    start = start < 0 ? 0 : start > length ? length : start;
    end = end < 0 ? 0 : end > length ? length : end;
    if (start > end) {
        int32_t t = start;
        start = end;
        end = t;
    }
    (*te)->selStart = (*te)->selAnchor = start;
    (*te)->selEnd = (*te)->selActive = end;
}

FAIBLE void ExtendedTEDoText(ExtendedTEHandle, int32_t, int32_t, float) {}

} // extern "C"
