// The counted preferences write (see the header).
#include "SVUEPAGEProvisoire.h"

static int32_t sSauvegardes;

void SauvePreferences(void) { sSauvegardes++; }

int32_t GetNbSauvegardesPreferences(void) { return sSauvegardes; }

#include "Portees.h"

__attribute__((weak)) int16_t GetZonePorteeAuPoint(PorteeHdl portee, int32_t y)
{
    if (!portee)
        return -1;
    const LongRect &r = (*portee)->rectPortee;
    return y >= r.top && y < r.bottom ? 0 : -1;
}
