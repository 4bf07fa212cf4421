// The two-bar and four-bar repeat signs: vector pictures built once per run
// on a 1000 x 1000 frame (slashes and two dots) and drawn scaled into a
// square centred on the element, with the bar count above. The pictures
// stay for the life of the process. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// Draws the sign centred on (x, y), screen units; a null staff only builds
// the picture.
void DessineRepetitionDeuxMesures(PorteeHdl portee, int16_t x, int16_t y);
void DessineRepetitionQuatreMesures(PorteeHdl portee, int16_t x, int16_t y);

// The cached picture of the sign for 2 or 4 bars, built on first use; null
// for another count or when it cannot be recorded.
Handle GetPictureRepetition(int16_t nbMesures);
