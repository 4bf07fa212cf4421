// The duration selector of a dialog: a scroll bar over an item whose value
// is the index of the chosen duration in a list of durations (ticks, 40320
// a quarter note). One selector at a time: installing another replaces
// the table and the control.
#pragma once

#include "Controls.h"
#include "Dialogs.h"
#include "TeloTypes.h"

enum { kMaxMenuDurees = 32 };

// The list is ended by a negative value; null takes the default list. At
// most kMaxMenuDurees entries are kept.
void InstalleMenuDurees(DialogPtr dialogue, int16_t item, const int32_t *durees);
// The duration of the chosen entry (0 without a selector).
int32_t GetMenuDurees(void);
// Chooses the (last) entry equal to the duration; any other duration
// changes nothing.
void SetMenuDurees(int32_t duree);
// The selector's control, or null.
ControlHandle GetControleMenuDurees(void);
