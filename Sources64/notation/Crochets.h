// The number of flags (or beams) a note value takes. Any thread.
#pragma once

#include <cstdint>

// Flags or beams of a duration in ticks; when both halves of the tuplet
// byte are above 1 the duration is first scaled by low / high nibble.
// Negative for the values longer than a quarter: -1 a half, -2 a whole,
// -3 a breve; 0 a quarter; 1 an eighth, 2 a sixteenth ... 6 a 256th, 7
// anything shorter.
int16_t GetNombreCrochets(int32_t duree, uint8_t nolet);
