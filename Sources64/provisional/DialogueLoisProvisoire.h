// Stand-ins for what the rules editor needs of modules not built yet: the
// instrument chooser of the audio-tracks subsystem and the rule-name
// labels of the lyrics subsystem.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// Runs the instrument dialog on the staff (or a temporary staff of the
// score) set to the slot; the resulting slot.
int16_t ChoisitInstrument(PartitionHdl partition, PorteeHdl portee, int16_t slot);
// Rebuilds the rule-name labels of the staff.
void RecalculeNomsLois(PorteeHdl portee);
