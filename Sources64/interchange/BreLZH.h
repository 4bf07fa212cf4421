// The -lh5- codec of the LHA archiver, memory to memory: LZ77 over an
// 8192-byte window with static Huffman coding in blocks. Its state is
// process-wide: one encoding or decoding at a time, on the main thread.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

// Decodes until `longueurSortie` bytes are produced and returns how many
// were written: fewer only after a damaged table ("Bad table"). Bits asked
// for past the input read as zeros. The first and fourth arguments are 0.
uint32_t DecodeLZH(int32_t, const void *entree, uint32_t longueurEntree, int32_t, void *sortie,
                   uint32_t longueurSortie);
// True when the last DecodeLZH needed bits past the end of its input.
Boolean LZHEntreeDepassee(void);
// Encodes the whole input; the number of bytes written, or 0 when the
// result would not be smaller than the input (or than `capacite`), or
// memory ran out.
uint32_t EncodeLZH(int32_t, const void *entree, uint32_t longueurEntree, int32_t, void *sortie, uint32_t capacite);

// The codec's failure: records the message (a damaged table "Bad table",
// "Out of memory.") for LZHErreur and notes it on standard error; it shows
// nothing, since the codec runs inside opens that may be silent. The
// decoding then ends with the bytes produced so far.
void error(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The reason the last DecodeLZH stopped short, or null when it did not.
const char *LZHErreur(void);
