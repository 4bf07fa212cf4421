// Stand-in for the symbol drawing's rest of a given duration until that
// module exists; weak, so the real routine replaces it at link time.
// Provisional.
#pragma once

#include "TeloTypes.h"

// The rest (with its dots) for a duration in ticks, its glyph at (x, y + 1)
// in the current music font; nothing for a duration of 0.
void DessineSilenceDuree(int16_t x, int16_t y, int32_t duree, float interligne);
