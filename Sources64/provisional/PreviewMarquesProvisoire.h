// Stand-in for what the marks editor needs of modules not built yet: the
// styled-text refresh. Weak, so the real routine replaces it at link time.
// Provisional.
#pragma once

#include "BreDocument.h"

void ActualiseTextesStyles(PartitionHdl partition);
