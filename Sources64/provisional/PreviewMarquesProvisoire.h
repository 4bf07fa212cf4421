// Stand-ins for what the marks editor needs of modules not built yet: the
// end of note audition and the styled-text refresh. All weak, so the real
// routines replace them at link time.
// Provisional.
#pragma once

#include "BreDocument.h"

void ArreteEcoute(void);
void ActualiseTextesStyles(PartitionHdl partition);
