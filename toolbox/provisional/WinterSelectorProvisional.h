// Least forms of what the file selector's model calls whose own modules are
// not written yet: the change of folder and the search.
// Each definition is weak: the real module's definition replaces it.
#pragma once

#include "WinterSelector.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorList.h"
#include "WinterSelectorLoop.h"
#include "WinterSelectorRecents.h"
#include "WinterIcons.h"

extern "C" {

// Changes folder: mode 0 with a full path, or relative ("..", a subfolder
// name); reloads the listing. True when the new folder was listed.
Boolean SelectorGoTo(DialogPtr dialog, int32_t mode, const char *text, Boolean relative, Boolean record);

// Search.
Boolean IsSearchRunning(void);
void StopSearch(void);
void StartSearch(DialogPtr dialog, const char *text, const char *folder);

} // extern "C"
