// The playing order of a score read from a document of an older version,
// which stored no order of its own: its player followed the jump and repeat
// marks alone and carried the dynamics level of a bar across every jump.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// Drops a user-given order, builds the order from the marks (a temporary
// list, tag 'cvtn', becomes the score's list) and states the level in
// force where each jump lands, so that the score plays as it did; the
// level curves are rebuilt.
void ConvertitAncienOrdreLecture(PartitionHdl partition);
