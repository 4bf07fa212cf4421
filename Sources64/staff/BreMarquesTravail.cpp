// The elements' work marks (see BreMarquesTravail.h).
#include "BreMarquesTravail.h"

#include "BREPOBJ.h"
#include "Portees.h"

// Resets the work mark on each staff in turn; a null score, a null staff or a staff without an
// element block is passed over.
void EffaceMarquesElements(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        const int32_t n = portee ? ((*portee)->elements ? (*portee)->nbElements : 0) : 0;
        for (int32_t i = 0; i < n; i++)
            ((EltPortee *)*(*portee)->elements)[i].marqueTravail = 0;
    }
}
