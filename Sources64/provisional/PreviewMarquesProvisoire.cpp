// Stand-ins of the marks editor (see PreviewMarquesProvisoire.h).
#include "PreviewMarquesProvisoire.h"

#include "BREPOBJ.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int32_t ExecuteDialogueMarques(int16_t *onglet)
{
    (void)onglet;
    return 0;
}

PROVISOIRE void ArreteEcoute(void) {}

PROVISOIRE void ActualiseTextesStyles(PartitionHdl partition) { (void)partition; }
