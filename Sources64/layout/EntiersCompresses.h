// Arrays of 32-bit integers packed into a self-describing 'rice' block: a
// big-endian u32 count of the bytes that follow, the parameter k (1..31 for
// the bit code, 0 for raw big-endian words), then the data. The number of
// values is not stored: the caller keeps it. Any thread; no shared state.
#pragma once

#include "TeloTypes.h"

// A new 'rice' handle holding the block, or null when memory fails. With
// `signe`, values are first mapped v >= 0 -> 2v, v < 0 -> -2v + 1, which
// covers -INT32_MAX .. INT32_MAX (INT32_MIN has no code of its own).
Handle CompresseEntiers(const int32_t *valeurs, int32_t nb, Boolean signe);
// Decodes nb values from the parameter byte at `donnees` (the byte after the
// count), of which `taille` bytes are readable. False when the block ends
// before nb values; the values decoded so far are kept, the rest are 0.
Boolean DecompresseEntiers(const uint8_t *donnees, Size taille, int32_t *valeurs, int32_t nb, Boolean signe);
