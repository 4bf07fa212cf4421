// Stand-ins for the services the staff kinds call before their modules
// exist. Main thread only.
#include "PorteesProvisoire.h"
#include "BREPOBJ.h"
#include "MetriquesPortee.h"

void AppliqueAffichageOptionnel(PorteeHdl portee) { AjusteHauteurMinimalePortee(portee); }

void DessineDebutPorteeStandard(PorteeHdl, const Rect *, const Rect *, uint32_t, uint8_t) {}
void DessineDebutPorteeSansCle(PorteeHdl, const Rect *, const Rect *, uint32_t, uint8_t) {}

int32_t DessineBarreMesureStandard(PorteeHdl, int16_t, int16_t x, int16_t, uint8_t, uint8_t) { return x; }
__attribute__((weak)) void AjouteItemsMenuStandard(PorteeHdl, Handle) {}
__attribute__((weak)) int32_t CliquePorteeStandard(PorteeHdl, const LongRect *, int32_t, uint8_t, EltPortee *, uint8_t *, uint16_t *,
                             uint32_t)
{
    return 0;
}
__attribute__((weak)) Boolean ExecuteItemMenuStandard(PorteeHdl, int16_t) { return false; }
