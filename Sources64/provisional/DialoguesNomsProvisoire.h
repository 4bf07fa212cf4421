// What the name dialogs need of the text
// tools' angle dial and mouse wheel, the score copies and
// the views, in their final form. Weak stand-ins in
// DialoguesNomsProvisoire.cpp until those modules are built. Provisional.
#pragma once

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreStyles.h"
#include "Dialogs.h"

// The angle dial of an item: drawn with the angle in degrees, and a click
// on it tracked into the angle (kept within 0..359).
void DessineCadranAngle(DialogPtr dialogue, int16_t item, int16_t angle, int16_t option);
void SuitCadranAngle(DialogPtr dialogue, int16_t item, Point souris, int16_t *angle, int16_t etendue);

// The dialog's mouse-wheel handler: (dialog, item under the mouse, delta),
// true when the item took the turn.
typedef Boolean (*ProcMoletteDialogue)(DialogPtr dialogue, int16_t item, int32_t delta);
void InstalleMoletteDialogue(DialogPtr dialogue, ProcMoletteDialogue proc);
void RetireMoletteDialogue(void);

// Puts the parts of the score selected by the mask back from a copy that
// DupliquePartition made with the same mask.
void RestaurePartiesPartition(PartitionHdl copie, PartitionHdl partition, int32_t masque);

