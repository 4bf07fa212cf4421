// Putting a score back from a copy made before a change: the dialogs that
// edit a score live and offer Cancel keep a DupliquePartition copy and
// restore from it. Main thread; the caller suspends playback around it.
#pragma once

#include "BREPOBJ.h"

// Frees the parts of the score selected by the mask and puts back copies of
// those of `copie`, which DupliquePartition made with the same mask; the
// copy keeps its own parts (the caller disposes of it). The score keeps its
// document.
void RestaurePartiesPartition(PartitionHdl copie, PartitionHdl partition, int32_t masque);
