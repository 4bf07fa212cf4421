// The preferences dialog, in its final form's interface; until its pages
// are built it offers only those that are (PreferencesDialogueProvisoire.cpp).
#pragma once

#include "TeloTypes.h"

// Runs the preferences dialog (dialog 5000, pages 'Tong' 1000): OK keeps
// the changes and saves them, Cancel puts the preferences back.
void DialoguePreferences(void);
