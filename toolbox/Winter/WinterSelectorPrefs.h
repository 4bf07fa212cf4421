// The file selector's settings file, "WteloFileSelector.pref" in the
// user's preferences folder: the recent folders, the folders opened in the
// outline, the favourites, then the window rectangle, the columns, the sort
// order, the view sizes and every on/off choice of the options and sidebar
// menus, in 16-bit little-endian words and flag bytes. Read when a selector
// opens, written whole (through a fresh file renamed over the old one)
// when it closes. Main thread only.
#pragma once

#include "WinterSelector.h"

#include <stddef.h>
#include <stdio.h>

extern "C" {

enum { kSelectorPrefsVersion = 0x0104 };

// A forced path for the file (tests, applications that keep their own
// settings folder); null returns to the preferences folder.
void SetSelectorPrefPath(const char *path);
// The path in use into buffer; false (and an empty buffer) when it does not
// fit.
Boolean GetSelectorPrefPath(char *buffer, size_t size);
// Fills the request (already at its defaults) and the three lists from the
// file; a missing file, a wrong version word or a damaged part leaves the
// defaults of everything after the damage.
void ReadSelectorPrefs(SelectorRequest *request);
// Writes the file from the request and the lists; false when it could not
// be written (the old file then stays as it was).
Boolean WriteSelectorPrefs(SelectorRequest *request);

Boolean WritePrefWord(FILE *file, int32_t value);
Boolean ReadPrefWord(FILE *file, int16_t *value);
Boolean WritePrefFlag(FILE *file, uint8_t value);
Boolean ReadPrefFlag(FILE *file, uint8_t *value);

} // extern "C"
