// What the swing, short-bar, speaker and parameter dialogs need of the
// dialog item kit, in its final form. Weak definitions in
// BreSwingProvisoire.cpp stand in until the kit has them.
#pragma once

#include "Controls.h"
#include "Dialogs.h"
#include "TeloTypes.h"

int16_t GetShortPotard(DialogPtr dialogue, int16_t item);
void SetValeurControle(DialogPtr dialogue, int16_t item, int16_t valeur);
// The duration pop-up: a list of ticks ended by a negative value.
void InstalleMenuDurees(DialogPtr dialogue, int16_t item, const int32_t *durees);
void SetMenuDurees(int32_t duree);
int32_t GetMenuDurees(void);
