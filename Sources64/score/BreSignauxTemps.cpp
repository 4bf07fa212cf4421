// The observer of a score's times; see the header.
#include "BreSignauxTemps.h"

static void (*sObservateur)(PartitionHdl partition);

void InstalleObservateurTempsPartition(void (*observateur)(PartitionHdl partition)) { sObservateur = observateur; }

void SignaleTempsPartitionChange(PartitionHdl partition)
{
    if (sObservateur)
        sObservateur(partition);
}
