// Services the MIDI drivers call that belong to modules not built yet: the
// MIDI maps, the virtual keyboard (which records its calls), the note and
// velocity adjustment of the element expansion, special marks and the
// staff curve state.
// Each does the least the drivers need.
#pragma once

#include "BreClavierEtat.h"
#include "BreMetronome.h"
#include "TeloTypes.h"

struct Instrument;
struct EltPortee;
struct Portee;
typedef Portee **PorteeHdl;

Handle ChargeMidiMap(const char *fichier, uint8_t genre);
void LibereMidiMap(Handle map);
void CreeMidiMapDefaut(void);

