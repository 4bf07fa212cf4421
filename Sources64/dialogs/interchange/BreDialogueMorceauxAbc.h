// The tune list of an ABC file that holds several tunes, with its preview.
// The ABC import asks it (it installs itself as the import's chooser).
// Main thread only.
#pragma once

#include "Lists.h"
#include "TeloTypes.h"

enum { kDialogueMorceauxABC = 1074 };
// The position in the file's index of the tune chosen, -1 for none.
int32_t ChoisitMorceauABC(void);
// The list of the open tune dialog, null when it is not up.
ListHandle GetListeMorceauxABC(void);
