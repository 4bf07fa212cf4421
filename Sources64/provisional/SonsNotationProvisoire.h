// Sound numbers of a MIDI program and bank, and of a percussion kit and
// key, as the notation objects will give them; until they do, the sound
// number conversions of the instruments stand in.
#pragma once

#include <stdint.h>

// program (0..), bank value (MSB x 128 + LSB; 0 for none).
int32_t GetNumeroSonMidi(int16_t programme, uint16_t banque);
// 20000 + kit x 125 (kits below 64) + key (at most 124).
int32_t GetNumeroSonPercussion(int16_t kit, int16_t touche);
