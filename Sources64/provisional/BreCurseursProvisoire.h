// Least forms of the help palette the mouse tracking writes to.
// Provisional.
#pragma once

#include "BrePalettes.h"

#include "TeloTypes.h"

// Shows a text in the help line or tip; ajuste lets the palette grow to it.
// Shows help string n of the help palette (-1 clears it).
