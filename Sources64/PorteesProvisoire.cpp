// Stand-ins for the services the staff kinds call before their modules
// exist. Main thread only.
#include "PorteesProvisoire.h"
#include "BREPOBJ.h"
#include "MetriquesPortee.h"

void AppliqueAffichageOptionnel(PorteeHdl portee) { AjusteHauteurMinimalePortee(portee); }

// The header and bar-start slots are ArmuresPortee's: a weak copy here
// would be the one a static link keeps.
void AjouteItemsMenuStandard(PorteeHdl, Handle) {}
int32_t CliquePorteeStandard(PorteeHdl, const LongRect *, int32_t, uint8_t, EltPortee *, uint8_t *, uint16_t *,
                             uint32_t)
{
    return 0;
}
Boolean ExecuteItemMenuStandard(PorteeHdl, int16_t) { return false; }
