// Staff effect automation: the per-block levels of a staff channel for the
// meters.
#pragma once

#include "TeloTypes.h"

// The peaks of a block of interleaved stereo samples (mixing scale), read
// on every fourth frame, as 0..255 per side; the extras come back as 0.
void NiveauxCreteBloc(const int32_t *bloc, int32_t frames, int16_t *gauche, int16_t *droite, int16_t *extra1,
                      int16_t *extra2);
