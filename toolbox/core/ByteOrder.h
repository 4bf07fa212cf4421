// Byte order of stored toolbox data (big-endian on disk, little-endian host),
// overlapping memory moves, PackBits row packing and key names. Every
// conversion is its own inverse; the buffer forms work in place on any
// alignment and take no lock.
#pragma once

#include "TeloTypes.h"

extern "C" {

// Swaps the two bytes of the low 16 bits; the upper 16 bits pass unchanged.
uint32_t wintel2moto(uint32_t v);
// Reverses the four bytes.
uint32_t lintel2moto(uint32_t v);
// Swaps the bytes of each of the rectangle's four 16-bit fields in place.
void rintel2moto(Rect *r);

// In-place conversion of every whole 16-, 32- or 64-bit word of n bytes; a
// trailing part shorter than one word is left as it is.
void ZoneWintel2moto(void *buffer, int32_t n);
void ZoneLintel2moto(void *buffer, int32_t n);
void ZoneLLintel2moto(void *buffer, int32_t n);

// Copies n bytes; the blocks may overlap.
void FastMemCpy(void *dst, const void *src, uint64_t n);
// Copies n bytes (overlap allowed) and returns src + n, so that a reader
// can chain moves through a source cursor.
Ptr Blitte(void *dst, const void *src, int32_t n);
// Fills n bytes with value and returns dst + n.
Ptr RemplitZone(void *dst, int32_t n, uint8_t value);

// Packs srcBytes bytes with PackBits: a count byte n >= 0 then n + 1 literal
// bytes, or a count byte -(n - 1) then one byte repeated n times. Both
// cursors are advanced past what was read and written. The destination
// needs at most srcBytes + (srcBytes + 126) / 127 bytes.
void PackBits(Ptr *srcPtr, Ptr *dstPtr, int32_t srcBytes);

// Writes the display name of the key with that scan code into name, a
// zero-terminated Mac Roman string (room for 256 bytes).
void TeloCvtScanMacToKeyName(int16_t scanCode, char *name);

} // extern "C"

// Fields of a fixed byte order inside byte buffers of stored formats
// (resource maps, sound headers, WAV and AIFF chunks), read and written one
// byte at a time so that alignment and host order never matter.
inline uint16_t BE16(const uint8_t *p) { return (uint16_t)(p[0] << 8 | p[1]); }
inline uint32_t BE24(const uint8_t *p) { return (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2]; }
inline uint32_t BE32(const uint8_t *p)
{
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | (uint32_t)p[3];
}
inline uint16_t LE16(const uint8_t *p) { return (uint16_t)(p[0] | p[1] << 8); }
inline uint32_t LE32(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
inline void PutBE16(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)(v >> 8);
    p[1] = (uint8_t)v;
}
inline void PutBE24(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)(v >> 16);
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)v;
}
inline void PutBE32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)(v >> 24);
    p[1] = (uint8_t)(v >> 16);
    p[2] = (uint8_t)(v >> 8);
    p[3] = (uint8_t)v;
}
inline void PutLE16(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}
inline void PutLE32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}
