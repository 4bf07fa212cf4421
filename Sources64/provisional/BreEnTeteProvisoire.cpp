// Least forms of the play marker, page palette, zoom tool and in-place
// number entry the navigation bar and the scroll bars call. Provisional.
#include "BreEnTeteProvisoire.h"
#include "SMISEPAG.h"
#include "CompatAccessors.h"
#include "DialogPlacement.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void MetAJourPaletteModePage(void) {}

// Without the entry field the number stays as it was.
PROVISOIRE int32_t SaisieNombreRect(const Rect *, int16_t, int32_t valeur, int32_t minimum, int32_t maximum, int16_t)
{
    return valeur < minimum ? minimum : (valeur > maximum ? maximum : valeur);
}
