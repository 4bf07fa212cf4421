#include "SVUEPAGEProvisoire.h"

#include "Portees.h"

__attribute__((weak)) int16_t GetZonePorteeAuPoint(PorteeHdl portee, int32_t y)
{
    if (!portee)
        return -1;
    const LongRect &r = (*portee)->rectPortee;
    return y >= r.top && y < r.bottom ? 0 : -1;
}

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"

