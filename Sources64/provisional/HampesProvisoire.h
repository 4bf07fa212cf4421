// Stand-ins for what the stem and stem-direction code calls of modules not
// written yet: the selection of a score. Each is weak
// so that the real routine replaces it at link time.
#pragma once

#include "TeloTypes.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

// Editing: the staff's selected element range [premier, fin).
#include "BreSelection.h"
// Whether a staff is selected.
Boolean IsPorteeSelectionnee(PorteeHdl portee);
