// Sustain-pedal marks of a staff, until the preferences and configuration
// subsystem keeps them: each mark is a record of the staff's 'MIDI'/'pedl'
// collection item, in time order.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

struct MarquePedale {
    int32_t temps;             // ticks
    int16_t pourcent;          // 0 up
    int16_t genre;
    uint8_t change;            // a new press or a release
    uint8_t reserve;
};

// Adds or updates a pedal mark: a down mark (percentage above 0) within
// 10079 ticks of an existing one updates it.
void AjouteMarquePedale(PorteeHdl portee, int32_t t, int16_t pourcent, int16_t genre, Boolean change);
// The marks of a staff: their count, at most `max` copied.
int32_t GetMarquesPedale(PorteeHdl portee, MarquePedale *marques, int32_t max);
