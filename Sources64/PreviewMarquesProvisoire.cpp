// Stand-ins of the marks editor (see PreviewMarquesProvisoire.h).
#include "PreviewMarquesProvisoire.h"

#include "BREPOBJ.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int32_t ExecuteDialogueMarques(int16_t *onglet)
{
    (void)onglet;
    return 0;
}

// The target's parts of the mask are replaced by copies of the source's.
PROVISOIRE void CopieContenuDocument(SDoc *source, SDoc *cible, int32_t masque)
{
    if (!source || !cible || !source->partitionCourante || !cible->partitionCourante)
        return;
    LiberePartiesPartition(cible->partitionCourante, masque);
    CopiePartiesPartition(source->partitionCourante, cible->partitionCourante, masque);
}

PROVISOIRE void ArreteEcoute(void) {}

PROVISOIRE void ActualiseTextesStyles(PartitionHdl partition) { (void)partition; }
