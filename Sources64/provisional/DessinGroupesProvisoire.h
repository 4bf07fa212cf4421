// The staff-group names dialog until the name dialogs land.
#pragma once

#include "BreDocument.h"

int32_t GetNbDialoguesNomsGroupe(void);
