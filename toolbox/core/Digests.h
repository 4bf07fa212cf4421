// XXH64 and MD5 digests: a streaming form over a state block of the tagged
// allocator (start, add blocks, end) and a one-shot form. XXH64 keys the
// in-memory caches (pixel conversions, cursor and menu images); MD5 names
// clip paths and checks data. States belong to one caller at a time.
#pragma once

#include "TeloTypes.h"

extern "C" {

// XXH64 running state (tag 'xxh_'). Accumulators are in lane order.
struct TeloHashState {
    uint64_t totalLength;
    uint64_t acc[4];
    uint8_t pending[32];
    uint32_t pendingCount;
    uint32_t reserved1;
    uint64_t reserved2;
};

// MD5 context (tag 'AmD1'); the bit count is low word then high word.
struct TeloMD5Context {
    uint32_t state[4];
    uint32_t bitCount[2];
    uint8_t buffer[64];
};

enum : uint64_t { kTeloHashSeed = 0xCAFEDECAull };

// Output forms of TeloMD5End besides the one-word fold.
enum {
    kTeloMD5Words = 4,    // W0..W3, the digest bytes read big-endian by four
    kTeloMD5Fold64 = 2,   // bytes 0-7 XOR bytes 8-15, as one 64-bit word
    kTeloMD5Text = -8,    // 32 lower-case hex digits and a zero byte
    kTeloMD5FoldText = -2 // 8 hex digits of the 32-bit fold and a zero byte
};

TeloHashState *TeloHashStart(void);
Boolean TeloHashAddBlock(TeloHashState *state, const void *data, uint32_t length);
// Hashes a block of 32-bit pixels as a shorter run description when that
// is clearly smaller; below 256 bytes it is TeloHashAddBlock.
Boolean TeloHashUpdate(TeloHashState *state, const void *data, uint32_t length);
// Writes the digest into n 32-bit words of out (see the forms in the .cpp)
// and frees the state.
void TeloHashEnd(TeloHashState *state, uint32_t *out, int16_t n);
void TeloHashAbort(TeloHashState *state);
Boolean TeloHashCompute(const void *data, uint32_t length, uint32_t *out, int16_t n);

TeloMD5Context *TeloMD5Start(void);
void TeloMD5AddBlock(TeloMD5Context *context, const void *data, uint32_t length);
// Clears the first |form| words of out, writes the requested form, wipes and
// frees the context. The text forms write one byte past |form| words.
void TeloMD5End(TeloMD5Context *context, uint32_t *out, int16_t form);
Boolean TeloMD5Compute(const void *data, uint32_t length, uint32_t *out, int16_t form);
Boolean TeloMD5IsOk(const uint32_t *words, int16_t n);
Boolean TeloMD5Compare(const uint32_t *a, const uint32_t *b, int16_t n);

} // extern "C"
