// What is left of the sample driver's and element expansion's stand-ins:
// every service they answered for is built; the headers and declarations
// the modules took through this one stay until they include them
// themselves.
#pragma once

#include "BreCacheRendu.h"
#include "BreMarquesEffets.h"
#include "TeloTypes.h"

struct EltPortee;
struct Instrument;
struct ParamFx;
struct Portee;
typedef Portee **PorteeHdl;
