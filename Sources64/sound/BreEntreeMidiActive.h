// The switch of the MIDI input: while it is off, notes coming in from the
// MIDI ports are neither played through nor entered.
#pragma once

#include "TeloTypes.h"

Boolean IsEntreeMidiActive(void);
