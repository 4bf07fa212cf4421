// The instrument choice that other dialogs offer: the instrument dialog run
// on a staff, or on a hidden staff of the score, starting from a slot.
// Main thread.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// Runs the instrument dialog from `slot` on the staff (null: on a hidden
// staff made for the purpose and removed afterwards) and gives the slot
// the dialog ended with, `slot` itself when it was cancelled. The staff
// keeps its own instrument and play state: only the slot is the answer.
int16_t ChoisitInstrument(PartitionHdl partition, PorteeHdl portee, int16_t slot);
