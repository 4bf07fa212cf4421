// The percussion kits shown in a dialog's list.
#pragma once

#include "Dialogs.h"
#include "Lists.h"
#include "TeloTypes.h"

// A list in the dialog item with one row per kit name, in kit order; null
// when the list cannot be made.
ListHandle CreeListeKits(DialogPtr dialogue, int16_t item, TeloDialogItemProc dessinItem, ListDefProc dessinCellule);
