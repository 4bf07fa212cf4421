// Sung-staff invalidation after a change of the score's timing.
#include "BreChantLecture.h"

#include "BREPOBJ.h"
#include "Portees.h"

Boolean InvalideChantPartition(PartitionHdl partition)
{
    if (!partition)
        return false;
    Boolean marquee = false;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (!portee || !(*portee)->chantee)
            continue;
        (*portee)->chantRendu = 0;
        (*portee)->chantPerime = 1;
        MarquePorteeModifiee(portee);
        marquee = true;
    }
    return marquee;
}
