// The file selector's search: the folder tree below the current folder is
// walked a few entries at a time from the dialog's idle, and the files
// whose names match the text join the list as they are found. Also the
// search button, the summary the path bar shows over the results, and the
// list's type-to-select.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

#include <stddef.h>

extern "C" {

// Starts walking folder (ending with "/") for names matching text: a
// wildcard pattern when it holds "*", else a part of the name ignoring
// case. True when the folder's listing started.
Boolean StartSearch(DialogPtr dialog, const char *text, const char *folder);
// Looks at up to budget + 1 entries; the walk ends by itself.
void SearchStep(DialogPtr dialog, int32_t budget);
Boolean IsSearchRunning(void);
void StopSearch(void);
// The platform's search tool: none on this platform, so always false and
// the internal walk is used.
Boolean SystemSearch(DialogPtr dialog, const char *text);
void SetSearchActive(DialogPtr dialog, Boolean on);
void ClearSearchText(void);
// The search button: stops a running search, else searches for the
// field's text (an empty text lists the folder again).
void SearchButtonClicked(DialogPtr dialog);
void DrawSearchButton(DialogPtr dialog, const Rect *r);
// "No item found in current folder", "One item found in ...", "n items
// found in ...".
void SearchSummary(char *out, size_t size);

// Selects the first entry starting with the keys typed in quick
// succession; Tab goes to the next one, wrapping.
void TypeSelect(DialogPtr dialog, char key);
// The tick clock TypeSelect reads (tests); null restores TickCount.
void SetTypeSelectClock(uint32_t (*clock)(void));

} // extern "C"
