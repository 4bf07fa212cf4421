// What the dialog item layer needs of the sliders and of the edit fields of
// the dialog kit, in their final form. Weak stand-ins in
// BreItemsProvisoire.cpp until those modules are built. Provisional.
#pragma once

#include "Controls.h"
#include "Dialogs.h"
#include "ExtendedTE.h"

// The slider's own move: its top-left corner to (h, v).
void DeplaceControle(ControlHandle controle, int16_t h, int16_t v);
// The styled-text record of the edit field that lives in the item, or null.
ExtendedTEHandle GetTEChampEdition(DialogPtr dialogue, int16_t item);
