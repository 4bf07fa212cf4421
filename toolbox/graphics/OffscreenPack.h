// The packed offscreen block 'poff' that score files and interface images
// store: a 32-byte little-endian header (logical and physical size, backing
// scale, plane flag, sizes) followed by the pixel storage as it lies in
// memory, or by red, green, blue (and opacity) planes run-length packed.
#pragma once

#include "OffscreenPixels.h"

#pragma pack(push, 1)
struct OffscreenPackHeader {
    int16_t top, left, bottom, right; // logical bounds
    uint16_t scale;
    int16_t physTop, physLeft, physBottom, physRight;
    uint8_t hasPlane;
    uint8_t zero;
    uint32_t planeSize;  // packed form: physical width x height; else 0
    uint32_t dataSize;   // raw form: row bytes x rows; packed: planes x plane size
    uint32_t packedSize; // packed form: run-length bytes that follow; else 0
};
#pragma pack(pop)
static_assert(sizeof(OffscreenPackHeader) == 32, "the packed block header is 32 bytes");

extern "C" {

// Raw form when pack is 0, planes run-length packed otherwise; null for a
// null offscreen or when memory is short.
Handle OffscreenPack(Offscreen *off, uint8_t pack);
// The offscreen a block describes; null when the block is damaged (its
// length, sizes, scale and physical size do not agree) or memory is short.
Offscreen *OffscreenUnpack(Handle block);

} // extern "C"
