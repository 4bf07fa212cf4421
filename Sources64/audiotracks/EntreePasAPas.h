// Lookups in the keyboard map for the input paths that carry commands:
// computer keys with their modifiers, and MIDI notes. Main thread.
#pragma once

#include "TeloTypes.h"

// The index of the map entry with that key and those modifiers; with
// `repli`, an entry with that key and no modifiers when no exact one
// exists; -1 when none.
int16_t ChercheRaccourciClavier(int16_t cle, uint16_t modifiers, Boolean repli);
// The index of the map entry with that MIDI note (above 0), -1 when none.
int16_t ChercheRaccourciMidi(int16_t note);
