// Stand-ins for the sample page's Edit and Process commands until they are
// built: they redraw what a command's caller expects redrawn, and the
// Process menu's loop search (command 3) runs.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

void CommandeEditionSample(DialogPtr dialogue, int16_t commande);
void EditeurSample(DialogPtr dialogue, int16_t commande);
