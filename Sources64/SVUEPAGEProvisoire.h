// The preferences write until the preferences module lands: counted, so
// that callers can tell it happened. Main thread only.
#pragma once

#include <cstdint>

void SauvePreferences(void);
int32_t GetNbSauvegardesPreferences(void);

struct Portee;
typedef Portee **PorteeHdl;
// The row of a staff at a window height, negative when none: until the
// staff rows land, the staff's window rectangle is its one row 0.
int16_t GetZonePorteeAuPoint(PorteeHdl portee, int32_t y);
