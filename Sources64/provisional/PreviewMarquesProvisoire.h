// Stand-ins for what the marks editor needs of modules not built yet: the
// tabbed dialog with the editor's callbacks, the end of note audition and the
// styled-text refresh. All weak, so the real routines replace them at link time.
// Provisional.
#pragma once

#include "BreDocument.h"

// Runs dialog 7000 with its tabs over the editor's state; 1 when confirmed.
// The stand-in answers cancel.
int32_t ExecuteDialogueMarques(int16_t *onglet);
void ArreteEcoute(void);
void ActualiseTextesStyles(PartitionHdl partition);
