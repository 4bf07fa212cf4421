// Stand-ins for the selection's score-model callees: element x positions
// are taken at their start times' layout x (no head shift), drum events at
// the first element from the tick, and Gregorian staves select by element
// without widening to neume groups. Weak, provisional.
#include "BreSelectionProvisoire.h"

#include "BREPOBJ.h"
#include "Portees.h"
#include "SPOSITIO.h"
#include "TempsElements.h"

#define PROVISOIRE __attribute__((weak))

static PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

PROVISOIRE int32_t GetElementAvantPositionX(PorteeHdl portee, int32_t x, int32_t)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!partition || !(*portee)->elements)
        return -1;
    int32_t dernier = -1;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        if (((EltPortee *)*(*portee)->elements)[i].drapeaux & kDrapeauAccord)
            continue;
        if (TempsVersPositionX(partition, GetTempsElement(portee, i)) >= x)
            break;
        dernier = i;
    }
    return dernier;
}

PROVISOIRE uint32_t GetTempsEvenementBatterie(PorteeHdl portee, uint32_t t)
{
    const int32_t n = portee && (*portee)->elements ? (*portee)->nbElements : 0;
    for (int32_t i = 0; i < n; i++)
        if (GetTempsElement(portee, i) >= t)
            return GetTempsElement(portee, i);
    return t;
}

