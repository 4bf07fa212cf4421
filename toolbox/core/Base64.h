// Base64 text in the URL-safe alphabet (no padding written; both alphabets
// and padding accepted on reading) and a PackBits-like run-length packing
// with an end marker (128). Every result lives in a Memory Manager handle.
#pragma once

#include "TeloTypes.h"

extern "C" {

// Text of `count` bytes followed by a zero byte ('b64 '); null when memory
// is short.
Handle TeloEncodePtrBase64(const void *bytes, int32_t count);
Handle TeloEncodeBase64(Handle h);
// Decodes a zero-terminated text into `out`, resized to the bytes produced.
void TeloDecodeBase64(const char *text, Handle out);

// Packed stream ('afha'), sized exactly; a line feed follows the end marker
// when asked.
Handle TeloRLEPack(const void *bytes, int32_t count, Boolean appendLineFeed);
// True when exactly outLength bytes were produced into `out`.
Boolean TeloRLEUnpack(const void *packed, int32_t packedLength, int32_t outLength, void *out);
// Unpacks into a new handle ('afha') sized to the bytes produced.
Handle TeloRLEUnpackHandle(const void *packed, int32_t packedLength, int32_t sizeHint);

} // extern "C"
