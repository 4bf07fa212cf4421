// What the swing, short-bar, speaker and parameter dialogs need of the
// dialog item kit's buttons and duration pop-up, in their final form. Weak
// definitions in BreSwingProvisoire.cpp stand in until the kit has them.
#pragma once

#include "Controls.h"
#include "Dialogs.h"
#include "TeloTypes.h"

// The duration pop-up: a list of ticks ended by a negative value.
void InstalleMenuDurees(DialogPtr dialogue, int16_t item, const int32_t *durees);
void SetMenuDurees(int32_t duree);
int32_t GetMenuDurees(void);
