// Restoring a score's parts from a copy (see RestaurePartiesPartition.h).
#include "RestaurePartiesPartition.h"

#include "Portees.h"
#include "TablesMesures.h"

void RestaurePartiesPartition(PartitionHdl copie, PartitionHdl partition, int32_t masque)
{
    if (!copie || !partition)
        return;
    DocumentModele *doc = (*partition)->document;
    // The bar tables are checked once, after every part is back.
    SuspendVerifMesures();
    LiberePartiesPartition(partition, masque);
    CopiePartiesPartition(copie, partition, masque);
    (*partition)->document = doc;
    ReprendVerifMesures();
    RecalculeGeometriePortees(partition);
}
