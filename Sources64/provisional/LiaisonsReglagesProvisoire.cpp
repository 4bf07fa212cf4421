#include "LiaisonsReglagesProvisoire.h"

#include "BreLiaison.h"

static Boolean sMiseAJour = false;

Boolean GetMiseAJourLiaisons(void) { return sMiseAJour; }
void SetMiseAJourLiaisons(Boolean actif) { sMiseAJour = actif; }
void SauveReglagesLiaisons(void) {}
void RestaureReglagesLiaisons(void) {}
void RecalculeLiaisonsCouleesPartition(PartitionHdl partition)
{
    if (partition)
        RecalculeLiaisonsPartition(partition);
}
