// Where the file selector keeps its settings between runs: a path the
// application chose, else "WteloFileSelector.pref" in the user's
// preferences folder. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stddef.h>

extern "C" {

// Forces the settings file's path (copied); null or "" returns to the
// default place.
void SetSelectorPrefPath(const char *path);
// The path in use into buffer; false (and an empty buffer) when it does not
// fit.
Boolean GetSelectorPrefPath(char *buffer, size_t size);

} // extern "C"
