// Declarations of the alerts and panes that the
// document windows and file drops call before their own modules exist.
// Every one is weak, so the real routine replaces it at link time.
// Provisional. Main thread only.
#pragma once

#include "BrePanes.h"

#include "BreDocument.h"
#include "Windows.h"

// An 'ALRT' alert; the item hit.
int16_t AlerteStandard(int16_t idAlerte);
// The save-changes caution alert over a window: 1 save, 3 don't save,
// anything else cancels.
int16_t AlerteAttentionFenetre(WindowPtr fenetre, const char *texte);
// A yes/no question; true for yes.
Boolean AlerteQuestion(WindowPtr proprietaire, Boolean utf8, const char *texte);
