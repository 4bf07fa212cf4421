// The harmonica definition editor (dialog 1088) over a definition
// (sound/DefHarmonica.h). Main thread only.
#pragma once

#include "DefHarmonica.h"
#include "Dialogs.h"
#include "TeloTypes.h"

// The editor's showing and reading of dialog 1088. The reading refuses
// (false, "Bad input", offending items selected) when a shown pitch item
// holds no note name.
void AfficheOptionsHarmonica(DialogPtr dialogue, DefHarmonica *def);
Boolean LitDialogueHarmonica(DialogPtr dialogue, DefHarmonica *def);
Boolean EditeDefinitionHarmonica(DefHarmonica *def);
