// Turning a staff of any kind into an audio track staff (kind 10), for the
// rendering of a staff into a track. Main thread.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// The staff takes the audio track kind with that rate (packed) and sample
// size: its table, its metrics and a new empty stream of that format
// (the stream it held before is the caller's). Its elements are left as
// they are.
void InstallePorteeAudio(PorteeHdl portee, uint32_t frequencePackee, int16_t bits);
