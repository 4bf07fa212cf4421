// What the play transport palette calls of modules not built yet: the
// metronome restart.
// Weak, provisional.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

// The metronome restarted with the score's settings.
void RelanceMetronome(PartitionHdl partition);
