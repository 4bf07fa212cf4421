#pragma once

#include "Preferences.h"

#include "QuickDraw.h"

#include <cstdint>

struct Portee;
typedef Portee **PorteeHdl;
// The row of a staff at a window height, negative when none: until the
// staff rows land, the staff's window rectangle is its one row 0.
int16_t GetZonePorteeAuPoint(PorteeHdl portee, int32_t y);

// The bar-number label of a bar above its system in the page view, and the
// band rectangle across the system at that height; false when the bar is
// not on a shown page. Until the layout handles land.
struct SDoc;
