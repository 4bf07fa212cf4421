// Weak stand-ins for the name dialogs (see DialoguesNomsProvisoire.h).
// Provisional.
#include "DialoguesNomsProvisoire.h"

#include "BreItems.h"
#include "BreDialogueProvisoire.h"
#include "BreStyles.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "Portees.h"
#include "TablesMesures.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void RestaurePartiesPartition(PartitionHdl copie, PartitionHdl partition, int32_t masque)
{
    if (!copie || !partition)
        return;
    // The document link is held across the copy and put back afterwards, so the score stays tied
    // to its own document.
    SDoc *doc = (*partition)->document;
    // Bar checks stay suspended while parts are freed and not yet replaced; an early return added
    // before ReprendVerifMesures would leave them off.
    SuspendVerifMesures();
    LiberePartiesPartition(partition, masque);
    CopiePartiesPartition(copie, partition, masque);
    (*partition)->document = doc;
    ReprendVerifMesures();
    // Geometry is recomputed last, from the restored parts.
    RecalculeGeometriePortees(partition);
}

