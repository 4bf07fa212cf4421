// Stand-ins for the keyboard-map lookups of note step entry, which the
// shortcut editor uses: by key and modifiers, and by MIDI note.
#pragma once

#include "TeloTypes.h"

// The index of the map entry with that key and those modifiers; with
// `repli`, an entry with that key and no modifiers when no exact one
// exists; -1 when none.
int16_t ChercheRaccourciTouche(int16_t cle, uint16_t modifiers, Boolean repli);
// The index of the map entry with that MIDI note (above 0), -1 when none.
int16_t ChercheRaccourciMidi(int16_t note);
