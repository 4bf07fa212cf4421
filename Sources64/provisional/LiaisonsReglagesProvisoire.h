// Stand-in for the slur services the MusicXML import calls around its
// passes: the slur-update switch and the saved slur drawing settings. Main
// thread only. Provisional.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

Boolean GetMiseAJourLiaisons(void);
void SetMiseAJourLiaisons(Boolean actif);
void SauveReglagesLiaisons(void);
void RestaureReglagesLiaisons(void);
