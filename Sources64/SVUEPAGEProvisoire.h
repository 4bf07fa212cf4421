#pragma once

#include "Preferences.h"

#include <cstdint>

struct Portee;
typedef Portee **PorteeHdl;
// The row of a staff at a window height, negative when none: until the
// staff rows land, the staff's window rectangle is its one row 0.
int16_t GetZonePorteeAuPoint(PorteeHdl portee, int32_t y);
