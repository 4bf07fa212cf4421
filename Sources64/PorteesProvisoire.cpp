// Stand-ins for the services the staff kinds call before their modules
// exist. Main thread only.
#include "PorteesProvisoire.h"
#include "BREPOBJ.h"
#include "MetriquesPortee.h"

void AppliqueAffichageOptionnel(PorteeHdl portee) { AjusteHauteurMinimalePortee(portee); }

void DessineDebutPorteeStandard(PorteeHdl, const Rect *, const Rect *, uint32_t, uint8_t) {}
void DessineDebutPorteeSansCle(PorteeHdl, const Rect *, const Rect *, uint32_t, uint8_t) {}

int32_t DessineObjetStandard(PorteeHdl, int16_t, int16_t, EltPortee *elements, uint32_t, int32_t i, int32_t n,
                             int16_t, int16_t, uint8_t, uint8_t)
{
    while (elements && i < n - 1 && (elements[i].drapeaux & kDrapeauAccord))
        i++;
    return i + 1;
}

int32_t DessineBarreMesureStandard(PorteeHdl, int16_t, int16_t x, int16_t, uint8_t, uint8_t) { return x; }
void AjouteItemsMenuStandard(PorteeHdl, Handle) {}
int32_t CliquePorteeStandard(PorteeHdl, const LongRect *, int32_t, uint8_t, EltPortee *, uint8_t *, uint16_t *,
                             uint32_t)
{
    return 0;
}
Boolean ExecuteItemMenuStandard(PorteeHdl, int16_t) { return false; }
