// What turning free texts into lyrics needs of the lyrics layout and the
// staff time maps, in the form they take until those modules are built.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// A syllable slot of a bar: the time in the bar comes first.
struct PositionSyllabe {
    int32_t temps;    // ticks from the bar's start
    int32_t element;  // the note's index in the staff
};
// Room a caller gives for the slots of one bar.
enum { kMaxPositionsSyllabes = 512 };

int16_t GetPositionsSyllabesMesure(PositionSyllabe *positions, PorteeHdl portee, int16_t a, int16_t b, int32_t mesure,
                                   int16_t c, int16_t d, int16_t e, int16_t f);
int32_t ConvertitTempsPortee(PorteeHdl portee, int32_t temps);
