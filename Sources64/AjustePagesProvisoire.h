// What the fit-to-pages dialog needs of the layout commands, until they
// fit a score to a page count. Weak stand-ins in AjustePagesProvisoire.cpp.
// Provisional.
#pragma once

#include "BreDocument.h"

struct ReglagesPartition;

// Searches the layout scale of the settings block that gives the target
// page count, refitting the staves' heights first when asked.
void AjustePartitionNbPages(SDoc *doc, Boolean ajustePortees, ReglagesPartition *reglages, int32_t inutilise1,
                            int32_t inutilise2, int32_t inutilise3, int16_t nbPages);
