// The staff-group names dialog until the name dialogs land.
#pragma once

#include "BreDocument.h"

// The names dialog of a group; true when closed with OK. The stand-in
// counts its calls and answers false.
Boolean DialogueNomsGroupe(SDoc *doc, int16_t groupe);
int32_t GetNbDialoguesNomsGroupe(void);
