// Least forms of the play marker, page palette, zoom tool and in-place
// number entry the navigation bar and the scroll bars call. Provisional.
#include "BreEnTeteProvisoire.h"
#include "SMISEPAG.h"
#include "CompatAccessors.h"
#include "DialogPlacement.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void MetAJourPaletteModePage(void) {}

