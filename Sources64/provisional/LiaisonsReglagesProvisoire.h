// Stand-in for the slur services the MusicXML import calls around its
// passes: the slur-update switch, the saved slur drawing settings and the
// recomputation of every slur of a score. Main thread only. Provisional.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

Boolean GetMiseAJourLiaisons(void);
void SetMiseAJourLiaisons(Boolean actif);
void SauveReglagesLiaisons(void);
void RestaureReglagesLiaisons(void);
// Here: the score's links are rebuilt (RecalculeLiaisonsPartition).
void RecalculeLiaisonsCouleesPartition(PartitionHdl partition);
