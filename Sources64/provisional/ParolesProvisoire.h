// What turning free texts into lyrics needs of the staff time maps, in the
// form it takes until that module is built.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

int32_t ConvertitTempsPortee(PorteeHdl portee, int32_t temps);
