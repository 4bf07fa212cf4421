// Stand-ins for the alerts, panes and document protection that the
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
// True when the document's password protection refuses the action.
Boolean DocumentVerrouille(SDoc *doc, int16_t action);
