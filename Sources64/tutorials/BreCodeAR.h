// Packed data blocks: an 8-byte header (unpacked length, stored length,
// both u32 big-endian) before the bytes, packed with the LZH codec when
// that makes them smaller, else stored as they are. Main thread only (the
// codec's state is process-wide).
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

enum {
    kTailleEnteteAR = 8,
    // Largest unpacked length accepted from a block.
    kTailleMaxDepaquetee = 256 * 1024 * 1024
};

// A new handle (tag 'dzip') holding the block of the n bytes; null when
// memory runs out.
Handle EncodeAR(const void *octets, uint32_t n);
// The unpacked bytes of the block held in the `disponible` bytes at
// `bloc`, in a new handle (tag 'uzip'). Null, with "****Error : DecodeAR"
// on standard output, when the block's lengths do not fit what is there,
// or its data do not unpack to exactly the unpacked length; null too when
// memory runs out.
Handle DecodeAR(const void *bloc, uint32_t disponible);
