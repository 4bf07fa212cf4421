// Touch-ups of a whole score (see the header). The ornaments' recognition
// and the silences' merging share their work with the edit commands on the
// selection, in the editing view's BreEditSelection.cpp.
#include "BreRetouchesPartition.h"

#include "BREPOBJ.h"
#include "BreGroupesLies.h"

void RecalculeGroupesPartition(PartitionHdl partition, uint8_t flag)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        RecalculeGroupesElements((*partition)->portees[k], flag);
}
