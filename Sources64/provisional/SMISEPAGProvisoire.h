// Stand-ins for the printing services the page layout calls, until
// printing exists. Weak: the real ones replace them. The staff-geometry
// snapshot is the player's (ParametresMiseEnPage.h).
#pragma once

#include "ParametresMiseEnPage.h"

#include "Dialogs.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;
struct ReglagesPartition;
struct PageSetup;
struct ElementPageMep;

void RedessineTousDocuments(void);
// Document switches: layout suspended, layout limited to the first pages.
Boolean MiseEnPageSuspendue(SDoc *doc);
Boolean PremieresPagesSeulement(SDoc *doc);
