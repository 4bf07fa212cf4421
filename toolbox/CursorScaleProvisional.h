// The cursor scale: the factor the user gives to colour and offscreen
// cursors on top of the backing scale. Main thread.
#pragma once

#include "TeloTypes.h"

extern "C" {

void TeloSetCursorScale(float scale);
double TeloGetCursorScale(void);

} // extern "C"
