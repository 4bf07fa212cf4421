// Stand-ins for the palette modules and the dock, until they are written.
// The register routines register each palette with its id, name and flags
// and no callbacks, so that its window state lives in the layout file from
// the first run. Every one is weak.
// Provisional. Main thread only.
#include "BrePalettesProvisoire.h"

#include "BreDemandes.h"
#include "BrePalettes.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "SIMAGES.h"
#include "SNUANCES.h"
#include "QuickDrawRecords.h"

#include <cstdio>

#define PROVISOIRE __attribute__((weak))




// The coloured value pop-up: until it is drawn in its colours, the number
// is typed in place over the rectangle (Escape keeps the value).
PROVISOIRE int16_t EditeShortCouleur(const Rect *rect, int16_t, int16_t valeur, void *, int16_t)
{
    if (!rect || !qd.thePort)
        return valeur;
    return EditeShortSurPlace(rect, false, valeur, nullptr, nullptr);
}
