// What the control column needs of the staff model until it provides it.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// Whether a staff takes part when Shift spreads a play switch: kinds 0, 2,
// 3, 7, 8, 9, 10 and 11, not the staves that follow another staff's switch
// (link kinds 6 and 8).
Boolean PorteeJouable(PorteeHdl portee);
