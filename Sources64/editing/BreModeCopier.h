// The paste mode dialog (dialog 1176): which kinds of score content copy,
// cut and paste of a time selection carry, as twelve check boxes over the
// bits of the paste mask. Main thread only.
#pragma once

#include "TeloTypes.h"

enum { kDialogueModeCopier = 1176, kNbBitsModeCopier = 12 };

// Shows the user's mask (ModeCopierCollerBak); on OK both the mask in
// force and the user's become the boxes ticked. True for OK.
Boolean DialogueModeCopierColler(void);
