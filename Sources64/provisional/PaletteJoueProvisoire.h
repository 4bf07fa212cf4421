// What the play transport palette calls of modules not built yet: the
// post-processing dialog and the metronome restart.
// Weak, provisional.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

// The post-processing dialog.
void DialoguePostTraitement(SDoc *doc);
// The metronome restarted with the score's settings.
void RelanceMetronome(PartitionHdl partition);
