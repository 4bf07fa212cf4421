// Small leaf routines other code takes by address: a pitch shift and a
// 16-bit comparison for the chord code, and the sample size of a stream.
// None allocates or keeps state.
#pragma once

#include "TeloTypes.h"

struct EltPortee;
struct Tonalite;

// Moves the note's pitch by `pas` semitones, clamped to 0..127; the key
// state is part of the callback's form and never read.
void DecaleHauteurChromatique(EltPortee *note, Tonalite *tonalite, uint8_t monte, uint16_t pas);
// For qsort over signed 16-bit values: a - b computed in 32 bits.
int32_t CompareShort(const void *a, const void *b);
// Bytes per sample of a live stream (bits / 8, truncated).
int16_t GetNbOctetsFlux(int16_t index);
