// The singing languages' pop-up, until its owner builds it.
#pragma once

#include "TeloTypes.h"

// A pop-up of the installed singing languages at the mouse, the number
// `courante` checked: the chosen language's number, or -1 when none was
// chosen.
int16_t PopupLangueChant(int16_t courante);
