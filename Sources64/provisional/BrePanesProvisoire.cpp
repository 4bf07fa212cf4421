// Least forms of the palette, item-kit, cache, screen and page-view calls
// the panes use. Provisional.
#include "BrePanesProvisoire.h"
#include "BreDocument.h"
#include "BreEnTete.h"
#include "BreFenetre.h"
#include "BrePanes.h"
#include "Dialogs.h"
#include "GDevices.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "Windows.h"

#define PROVISOIRE __attribute__((weak))


// Three diagonal ridges in the square, as a grow box is drawn.
PROVISOIRE void DessineBoiteAgrandir(DialogPtr dialogue, int16_t item)
{
    Rect r;
    if (!TeloGetDialogItemRect(dialogue, item, &r) && r.right <= r.left)
        return;
    EraseRect(&r);
    for (int16_t k = 4; k <= 12; k += 4) {
        _MoveTo((int16_t)(r.right - 2 - k), (int16_t)(r.bottom - 2));
        _LineTo((int16_t)(r.right - 2), (int16_t)(r.bottom - 2 - k));
    }
}


