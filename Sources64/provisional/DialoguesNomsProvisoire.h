// What the name dialogs need of the score copies and
// the views, in their final form. Weak stand-ins in
// DialoguesNomsProvisoire.cpp until those modules are built. Provisional.
#pragma once

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreStyles.h"
#include "Dialogs.h"


// Puts the parts of the score selected by the mask back from a copy that
// DupliquePartition made with the same mask.
void RestaurePartiesPartition(PartitionHdl copie, PartitionHdl partition, int32_t masque);

