// Turning a staff into an audio track staff: see the header.
#include "PorteeNumeriqueInstallation.h"

#include "PorteeNumerique.h"
#include "Portees.h"
#include "TypesPortees.h"

void InstallePorteeAudio(PorteeHdl portee, uint32_t frequencePackee, int16_t bits)
{
    if (!portee)
        return;
    InstalleTypePorteeNumerique(portee, frequencePackee, bits);
    if ((*portee)->procs.InitMetriques)
        (*portee)->procs.InitMetriques(portee);
}
