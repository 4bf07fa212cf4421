// The work mark every element carries for the walks that visit elements
// once. Main thread only.
#pragma once

struct Partition;
typedef Partition **PartitionHdl;

// Clears the work mark of every element of the score.
void EffaceMarquesElements(PartitionHdl partition);
