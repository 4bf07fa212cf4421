// The switch of the MIDI input: while it is off, notes coming in from the
// MIDI ports are neither played through nor entered. The commands that
// flip it and redraw the Record palette are editing/BreClavierEtat.h's.
#pragma once

#include "TeloTypes.h"

Boolean IsEntreeMidiActive(void);
// Stores the switch (nothing redrawn); the previous value.
Boolean FixeEntreeMidiActive(Boolean active);
