// Weak stand-ins of the note marks (see SMARQUESProvisoire.h).
#include "SMARQUESProvisoire.h"

#include "BREPOBJ.h"
#include "Portees.h"
#include "SMARQUES.h"
#include "SRESOLUT.h"

__attribute__((weak)) float GetLargeurSymboleMicrotonal(int32_t) { return 0.0f; }

__attribute__((weak)) void DessineSymboleMicrotonal(int32_t, float) {}

__attribute__((weak)) Boolean GetDecalagePaletteMarque(uint16_t, int8_t *, int8_t *) { return false; }

// The tablature record's anchor: the horizontal offsets of both pairs add
// up; vertically the tablature offset counts (less the note offset for a
// mark right of the head), upwards.
__attribute__((weak)) void CalculePositionMarqueTablature(Boolean ecran, PorteeHdl portee, const EltPortee *,
                                                          const MarqueElement *marque, int32_t *x, int32_t *y)
{
    if (!portee || !marque || !x || !y)
        return;
    MarqueElement m = *marque;
    const int32_t dx = DecalXMarque(&m) + DecalTabXMarque(&m);
    int32_t dy = DecalTabYMarque(&m);
    if (StyleMarque(&m) == kStyleMarqueDroite)
        dy -= DecalYMarque(&m);
    if (ecran) {
        *x += (int32_t)EchelleResolutionFloat((float)dx);
        *y -= (int32_t)EchelleResolutionFloat((float)dy);
    } else {
        *x += EchelleTaillePortee((*portee)->partition, dx);
        *y -= EchelleTaillePortee((*portee)->partition, dy);
    }
}
