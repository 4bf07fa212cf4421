// Touch-ups of a whole score that the imports apply after they built it:
// written-out fast ornaments recognised, the raw silences merged, the
// beams grouped again. The edit commands on the selection are the editing
// view's (BreEditSelection.h). Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// Like the recognition of the selection's ornaments over the whole score,
// for figures whose notes each last less than maxMs milliseconds at the
// score's tempi: played music, where a figure of written notes must stay
// notes.
void ReconnaitOrnementsRapidesPartition(PartitionHdl partition, int32_t maxMs);
// The silences an import leaves merged into rests of the bar's values.
void FusionneSilencesPartition(PartitionHdl partition);
// The same on one staff of the score, without the score's update marks.
void FusionneSilencesBrutsPortee(PartitionHdl partition, PorteeHdl portee);
void RecalculeGroupesPartition(PartitionHdl partition, uint8_t flag);
