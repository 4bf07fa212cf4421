// The score model's signals about a score's timing (see
// BreSignauxPartition.h).
#include "BreSignauxPartition.h"

#include "BreTempo.h"

// Rebuilds a score's tempo table and only then calls the one observer installed, so the observer
// measures with the new table. The rebuild happens even when nobody observes.
static ObservateurTempsPartition sObservateurTemps = nullptr;

ObservateurTempsPartition InstalleObservateurTempsPartition(ObservateurTempsPartition observateur)
{
    const ObservateurTempsPartition avant = sObservateurTemps;
    sObservateurTemps = observateur;
    return avant;
}

void SignaleTempsPartitionChange(PartitionHdl partition)
{
    if (!partition)
        return;
    RecalculeTableTempos(partition);
    if (sObservateurTemps)
        sObservateurTemps(partition);
}
