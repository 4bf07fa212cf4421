// The switch of a window port between margins excluded (the pixel base and
// size cover the content only) and margins included (the whole buffer,
// frame and title areas too). Callers switch only when the mode changes.
#pragma once

#include <stdint.h>

struct GrafPort;

extern "C" {

void TeloAdjustPortBaseForMargins(GrafPort *port, uint8_t include);

} // extern "C"
