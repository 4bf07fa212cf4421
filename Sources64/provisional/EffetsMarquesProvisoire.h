// What the playback effects of marks need of modules not built yet, each
// defined weak so that its owner's definition replaces it at link time.
#pragma once

#include "TeloTypes.h"

struct EltPortee;
struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

// Plays a chord copy (members linked by the chord flag) with an instrument
// slot. Here it only notes the call for GetTraceEcouteNotes.
void EcouteNotes(PartitionHdl partition, PorteeHdl portee, int16_t instrument, EltPortee *copie, int16_t option);
// "slot:pitch@offset ..." of the last audition, for tests.
const char *GetTraceEcouteNotes(void);
// Renumbers the links of a score before play data are computed; nothing
// to renumber here.
void RecalculeLiens(PartitionHdl partition);
