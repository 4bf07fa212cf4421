// Weak stand-ins of toolkit calls the editing half makes (see the header).
#include "ExtendedTEScreenProvisional.h"

#include "ColorManager.h"
#include "ExtendedTEEdit.h"
#include "Shapes.h"
#include "TextState.h"

#define FAIBLE __attribute__((weak))

namespace {

// The record's port made current with a neutral pen and black on white,
// and everything given back afterwards.
template <class Call> void InRecordPort(ExtendedTEHandle te, Call call)
{
    if (!te)
        return;
    GrafPtr saved;
    GetPort(&saved);
    if ((*te)->port)
        _SetPort((*te)->port);
    if (!qd.thePort) {
        call();
        return;
    }
    RGBColor fore, back;
    GetForeColor(&fore);
    GetBackColor(&back);
    const int16_t penMode = qd.thePort->pnMode;
    const Point penSize = qd.thePort->pnSize;
    const Pattern penPat = qd.thePort->pnPat;
    PenNormal();
    const RGBColor black = {0, 0, 0}, white = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBForeColor(&black);
    RGBBackColor(&white);
    call();
    qd.thePort->pnMode = penMode;
    qd.thePort->pnSize = penSize;
    qd.thePort->pnPat = penPat;
    RGBForeColor(&fore);
    RGBBackColor(&back);
    _SetPort(saved);
}

} // namespace

extern "C" {

} // extern "C"
