// Services the sample driver, the template loader and element expansion call
// that belong to modules not built yet: alternation links,
// MIDI note entry. Each does the least its callers need and is
// replaced when its owner lands. Main thread, except where the
// clock step calls it.
#pragma once

#include "BreCacheRendu.h"
#include "BreMarquesEffets.h"
#include "TeloTypes.h"

struct EltPortee;
struct Instrument;
struct ParamFx;
struct Portee;
typedef Portee **PorteeHdl;



// MIDI note entry from the virtual keyboard: nothing is entered until
// note entry from a played keyboard exists (false: not entered).
Boolean EntreeMidiNoteOn(int16_t note);
void EntreeMidiNoteOff(int16_t note);
