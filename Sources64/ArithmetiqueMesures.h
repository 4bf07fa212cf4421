// Bar and tick arithmetic over the notated bar table: durations, bar starts
// with extrapolation past the last bar, the bar at a time, beats, rounded
// multiply-divide, binary searches over sorted records and layout widths.
// Ticks: 40320 per quarter note, 161280 per whole note. Main thread only.
#pragma once

#include "TeloTypes.h"

enum { kTicksNoire = 40320, kTicksRonde = 161280 };

// Index of the first record whose key equals the value, else of the last
// record whose key is smaller; -1 for no record or a value below the first.
int32_t RechercheDichotomiqueI32(const void *base, int32_t nb, int32_t taille, int32_t position, int32_t valeur);
int32_t RechercheDichotomiqueI16(const void *base, int32_t nb, int32_t taille, int32_t position, int16_t valeur);
int32_t RechercheDichotomiqueF32(const void *base, int32_t nb, int32_t taille, int32_t position, float valeur);

// a × b / c in single precision, rounded half away from zero.
int32_t MulDivArrondi(int32_t a, int32_t b, int32_t c);
