// What the name dialogs need of the dialog kit's edit fields, the text
// tools' angle dial and mouse wheel, the score copies and
// the views, in their final form. Weak stand-ins in
// DialoguesNomsProvisoire.cpp until those modules are built. Provisional.
#pragma once

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreStyles.h"
#include "Dialogs.h"

// Edit fields over dialog items. A text may begin with a style header.
void CreeChampEdition(DialogPtr dialogue, int16_t item, const char *texte, const StyleTexte *style, Boolean style2,
                      Boolean unicode, Boolean palette, int32_t longueurMax, uint32_t masqueInterdits);
void CreeChampEditionNombre(DialogPtr dialogue, int16_t item, int32_t valeur);
// The text cut to longueurMax - 1 bytes; the style at its start in *style
// when given.
void LitTexteChampEdition(DialogPtr dialogue, int16_t item, char *texte, int32_t longueurMax, StyleTexte *style);
int32_t GetNombreChampEdition(DialogPtr dialogue, int16_t item);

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

