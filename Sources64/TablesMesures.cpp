// Bar tables: growth, numbering, setters and getters of the bar fields.
// Main thread only.
#include "TablesMesures.h"
#include "BREPOBJ.h"
#include "Memory.h"

// Copies, forgets or frees the four bar-table handles of a score, along with their count. A copy
// gives the target its own handles, which LibereTablesMesures later disposes.
static const OSType kTagsCopie[4] = {TELO_FOURCC('d', 't', 'm', '1'), TELO_FOURCC('d', 't', 'm', '2'),
                                     TELO_FOURCC('d', 't', 'm', '3'), TELO_FOURCC('d', 't', 'm', '4')};

// The target's present handles are overwritten without being disposed, so it must not own any.
Boolean CopieTablesMesures(PartitionHdl source, PartitionHdl cible)
{
    if (!source || !cible || !(*source)->tablesMesures[0])
        return false;
    Handle copies[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int m = 0; m < 4; m++) {
        Handle t = (*source)->tablesMesures[m];
        if (!t)
            continue;
        copies[m] = HandToHandMem(t, kTagsCopie[m]);
        if (!copies[m]) {
            // The target is written only after all copies succeed, so a failure undoes the earlier
            // ones and leaves it unchanged.
            for (int k = 0; k < m; k++)
                DisposeHandleMem(copies[k]);
            return false;
        }
    }
    for (int m = 0; m < 4; m++)
        (*cible)->tablesMesures[m] = copies[m];
    (*cible)->nbTablesMesures = (*source)->nbTablesMesures;
    return true;
}

// Drops the handles without disposing them; partition must not be null.
void OublieTablesMesures(PartitionHdl partition)
{
    for (int m = 0; m < 4; m++)
        (*partition)->tablesMesures[m] = nullptr;
    (*partition)->nbTablesMesures = 0;
}

void LibereTablesMesures(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int m = 0; m < 4; m++)
        DisposeHandleMem((*partition)->tablesMesures[m]);
    OublieTablesMesures(partition);
}
