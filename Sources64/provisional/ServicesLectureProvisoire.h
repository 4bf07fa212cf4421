// Stand-ins for the services of the player whose owners are not built yet:
// singing and the pitch envelope of a note (ConstruitRampeHauteur,
// declared with the envelopes in BreRampes.h). Each does the least the
// player needs and gives way to the real one at link time (weak
// definitions). Provisional. Main thread, except where the clock step
// calls them.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;
struct JeuAttributs;


