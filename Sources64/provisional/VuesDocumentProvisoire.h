// Stand-ins for the staff text store that deleting a view needs before the
// text module carries it. Weak: the real routines replace them at link
// time. Provisional.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// Deletes text item i of the staff: its text goes, the items after it move
// down and the count drops by one. Nothing for an index out of range.
void SupprimeTextePortee(PorteeHdl portee, int16_t i);
