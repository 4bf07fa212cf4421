// XXH64 with the library's seed, its run-packed update for pixel blocks, and
// MD5 with its folded and text outputs. Input words are read little-endian
// (the host order) whatever their alignment. No shared state: each state
// block belongs to the caller between its start and end calls.
#include "Digests.h"

#include "ByteOrder.h"
#include "Memory.h"

#include <stdio.h>
#include <string.h>

namespace {

const OSType kTagHashState = TELO_FOURCC('x', 'x', 'h', '_');
const OSType kTagHashScratch = TELO_FOURCC('R', 'L', 'E', 'x');
const OSType kTagMD5Context = TELO_FOURCC('A', 'm', 'D', '1');

const uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
const uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
const uint64_t kPrime3 = 0x165667B19E3779F9ull;
const uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
const uint64_t kPrime5 = 0x27D4EB2F165667C5ull;

// A run marker is this value with the run length minus one in its low byte;
// data words that look like one are escaped by a marker of length 0.
const uint32_t kRunMarker = 0x71AB5600u;
// Blocks below this size are hashed as they stand.
const uint32_t kPackedMinimum = 256;

// The count r must stay between 1 and 63 here, and between 1 and 31 in Rotl32: a count of 0 would
// shift by the full width, which C++ leaves undefined.
inline uint64_t Rotl64(uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }
inline uint32_t Rotl32(uint32_t v, int r) { return (v << r) | (v >> (32 - r)); }

inline uint64_t Read64(const uint8_t *p)
{
    uint64_t v;
    memcpy(&v, p, 8);
    return v;
}

inline uint32_t Read32(const uint8_t *p)
{
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}

inline uint64_t XxhRound(uint64_t acc, uint64_t input)
{
    acc += input * kPrime2;
    acc = Rotl64(acc, 31);
    return acc * kPrime1;
}

inline uint64_t XxhMergeRound(uint64_t acc, uint64_t value)
{
    acc ^= XxhRound(0, value);
    return acc * kPrime1 + kPrime4;
}

void XxhConsumeStripe(TeloHashState *s, const uint8_t *p)
{
    for (int lane = 0; lane < 4; lane++)
        s->acc[lane] = XxhRound(s->acc[lane], Read64(p + 8 * lane));
}

uint64_t XxhDigest(const TeloHashState *s)
{
    uint64_t h;
    // The accumulators hold input only once a full stripe was consumed, which is the case from 32
    // bytes on. Shorter input sits wholly in pending, so the digest starts from the seed instead.
    if (s->totalLength >= 32) {
        h = Rotl64(s->acc[0], 1) + Rotl64(s->acc[1], 7) + Rotl64(s->acc[2], 12) + Rotl64(s->acc[3], 18);
        for (int lane = 0; lane < 4; lane++)
            h = XxhMergeRound(h, s->acc[lane]);
    } else {
        h = kTeloHashSeed + kPrime5;
    }
    h += s->totalLength;
    const uint8_t *p = s->pending;
    uint32_t left = s->pendingCount;
    // The tail, at most 31 bytes, goes in steps of 8, 4 and 1: 29 pending bytes give three 8-byte
    // words, one 4-byte word and one byte.
    while (left >= 8) {
        h ^= XxhRound(0, Read64(p));
        h = Rotl64(h, 27) * kPrime1 + kPrime4;
        p += 8;
        left -= 8;
    }
    if (left >= 4) {
        h ^= (uint64_t)Read32(p) * kPrime1;
        h = Rotl64(h, 23) * kPrime2 + kPrime3;
        p += 4;
        left -= 4;
    }
    while (left > 0) {
        h ^= (uint64_t)*p * kPrime5;
        h = Rotl64(h, 11) * kPrime1;
        p++;
        left--;
    }
    // Brings the high bits back down into the low ones, which the multiplications cannot do, since
    // they carry only upwards.
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}

// Writes the run (v, c) as nothing, the word itself, or marker and word.
inline uint32_t *FlushRun(uint32_t *out, uint32_t v, uint32_t c)
{
    // A count of 0 occurs at the start and after an escaped word. Runs of 2 to 256 give low bytes
    // 1 to 255, so 0 stays free for the escape. Five words of 7 become 0x71AB5604 and 7.
    if (c == 1) {
        *out++ = v;
    } else if (c >= 2) {
        *out++ = kRunMarker | (c - 1);
        *out++ = v;
    }
    return out;
}

// MD5 round functions and the per-step rotation amounts and sine constants.
const int kMD5Shift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                           5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                           4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                           6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
const uint32_t kMD5Sine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

void MD5Transform(uint32_t state[4], const uint8_t block[64])
{
    uint32_t m[16];
    for (int i = 0; i < 16; i++)
        m[i] = (uint32_t)block[4 * i] | (uint32_t)block[4 * i + 1] << 8 | (uint32_t)block[4 * i + 2] << 16 |
               (uint32_t)block[4 * i + 3] << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; i++) {
        uint32_t f;
        int g;
        // Each quarter walks the 16 message words in its own order: step 16 takes word (5 * 16 +
        // 1) & 15 = 1, step 32 word 5 and step 48 word 0.
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) & 15;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) & 15;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) & 15;
        }
        // The old d is kept in t because the next line overwrites it; b changes last because c
        // takes its old value and the sum still reads it.
        uint32_t t = d;
        d = c;
        c = b;
        b = b + Rotl32(a + f + kMD5Sine[i] + m[g], kMD5Shift[i]);
        a = t;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    memset(m, 0, sizeof m);
}

} // namespace

extern "C" {

TeloHashState *TeloHashStart(void)
{
    // The cleared block supplies the zero totalLength and pendingCount, so only the accumulators
    // need starting values. Their sums wrap modulo 2^64.
    TeloHashState *s = (TeloHashState *)NewPtrMemClear(sizeof(TeloHashState), kTagHashState);
    if (!s)
        return nullptr;
    s->acc[0] = kTeloHashSeed + kPrime1 + kPrime2;
    s->acc[1] = kTeloHashSeed + kPrime2;
    s->acc[2] = kTeloHashSeed;
    s->acc[3] = kTeloHashSeed - kPrime1;
    return s;
}

// Keeps up to 31 bytes back until a stripe is full, so the digest does not depend on how the
// caller cuts the data into calls. Null data is refused even with a zero length.
Boolean TeloHashAddBlock(TeloHashState *s, const void *data, uint32_t length)
{
    if (!s || !data)
        return false;
    const uint8_t *p = (const uint8_t *)data;
    s->totalLength += length;
    if (s->pendingCount + length < 32) {
        memcpy(s->pending + s->pendingCount, p, length);
        s->pendingCount += length;
        return true;
    }
    // Completes the stripe an earlier call began: with 20 bytes pending, the first 12 new ones
    // fill it and the loop below goes on behind them.
    if (s->pendingCount) {
        uint32_t fill = 32 - s->pendingCount;
        memcpy(s->pending + s->pendingCount, p, fill);
        XxhConsumeStripe(s, s->pending);
        p += fill;
        length -= fill;
        s->pendingCount = 0;
    }
    while (length >= 32) {
        XxhConsumeStripe(s, p);
        p += 32;
        length -= 32;
    }
    memcpy(s->pending, p, length);
    s->pendingCount = length;
    return true;
}

// Each call packs its block on its own, so cutting the same pixels into other blocks can change
// the digest, unlike with TeloHashAddBlock.
Boolean TeloHashUpdate(TeloHashState *s, const void *data, uint32_t length)
{
    if (length < kPackedMinimum || !data)
        return TeloHashAddBlock(s, data, length);
    if (!s)
        return false;
    // The scan stops once W - 2 words are written, but the word that crosses
    // that line may add up to four (a run pair and an escape pair) and the
    // last word follows: W + 2 words at most, beyond a block of exactly W.
    uint32_t *desc = (uint32_t *)NewPtrMem((Size)((uint64_t)length + 8), kTagHashScratch);
    if (!desc)
        return false;
    const uint8_t *bytes = (const uint8_t *)data;
    const uint32_t words = length / 4;
    uint32_t *out = desc;
    // The open run is c copies of v, with c = 0 for none; i indexes the next word to read and x is
    // the word just read.
    uint32_t v = 0, c = 0, i = 0, x = 0;
    while (true) {
        x = Read32(bytes + 4 * i);
        // A data word such as 0x71AB5604 would read as a marker, so it goes out as 0x71AB5600
        // followed by itself. The open run is flushed first to keep the order.
        if ((x & ~0xFFu) == kRunMarker) {
            out = FlushRun(out, v, c);
            *out++ = kRunMarker;
            *out++ = x;
            c = 0;
        } else if (c > 0 && x != v) {
            out = FlushRun(out, v, c);
            v = x;
            c = 1;
        } else if (c <= 255 && i != words - 1) {
            // Starts a run or lengthens it, up to 256 words. The last word of the block is kept
            // out, because it is written after the loop.
            v = x;
            c++;
        } else {
            out = FlushRun(out, v, c);
            v = x;
            c = 1;
        }
        i++;
        // The second test gives up when packing no longer pays. A description cut short here has
        // at least words - 1 words after the last store, so it fails the size test below and is
        // not hashed.
        if (i == words || (uint32_t)(out - desc) >= words - 2)
            break;
    }
    // The last word read stands for the run still pending.
    *out++ = x;
    uint32_t described = (uint32_t)(out - desc);
    Boolean ok;
    // For 64 equal words the loop writes a marker for 63 and the word, then x follows: 3 words,
    // fewer than 63. So 12 bytes are hashed, and totalLength grows by 12, not 256.
    if (described < words - 1)
        ok = TeloHashAddBlock(s, desc, described * 4);
    else
        ok = TeloHashAddBlock(s, data, length);
    DisposePtrMem((Ptr)desc);
    return ok;
}

// n = 1: the 32-bit fold of h; n >= 2: n / 2 64-bit words h << i; else nothing.
void TeloHashEnd(TeloHashState *s, uint32_t *out, int16_t n)
{
    if (!s)
        return;
    uint64_t h = XxhDigest(s);
    if (out && n == 1) {
        out[0] = (uint32_t)(h >> 32) ^ (uint32_t)h;
    } else if (out && n >= 2) {
        // With n = 4, out receives h and then h << 1; with an odd n the last word stays untouched.
        for (int i = 0; i < n / 2; i++) {
            uint64_t w = h << i;
            memcpy(out + 2 * i, &w, 8);
        }
    }
    DisposePtrMem((Ptr)s);
}

void TeloHashAbort(TeloHashState *s)
{
    if (s)
        DisposePtrMem((Ptr)s);
}

Boolean TeloHashCompute(const void *data, uint32_t length, uint32_t *out, int16_t n)
{
    TeloHashState *s = TeloHashStart();
    if (!s)
        return false;
    if (!data) {
        TeloHashAbort(s);
        return false;
    }
    // TeloHashUpdate leaves the state allocated when it fails, so it is released here; on success
    // TeloHashEnd does that.
    if (!TeloHashUpdate(s, data, length)) {
        TeloHashAbort(s);
        return false;
    }
    TeloHashEnd(s, out, n);
    return true;
}

TeloMD5Context *TeloMD5Start(void)
{
    TeloMD5Context *c = (TeloMD5Context *)NewPtrMemClear(sizeof(TeloMD5Context), kTagMD5Context);
    if (!c)
        return nullptr;
    c->state[0] = 0x67452301;
    c->state[1] = 0xefcdab89;
    c->state[2] = 0x98badcfe;
    c->state[3] = 0x10325476;
    return c;
}

void TeloMD5AddBlock(TeloMD5Context *c, const void *data, uint32_t length)
{
    if (!c || !data || !length)
        return;
    const uint8_t *p = (const uint8_t *)data;
    // The fill level of buffer has no field of its own: it comes from the bit count, and must be
    // read before that count advances.
    uint32_t used = (c->bitCount[0] >> 3) & 63;
    uint32_t lowBits = length << 3;
    c->bitCount[0] += lowBits;
    // A sum below lowBits means the low word wrapped. The three bits lost in the shift are added
    // next: 0x20000000 bytes give lowBits 0 and add 1 to the high word.
    if (c->bitCount[0] < lowBits)
        c->bitCount[1]++;
    c->bitCount[1] += length >> 29;
    if (used) {
        uint32_t fill = 64 - used;
        if (length < fill) {
            memcpy(c->buffer + used, p, length);
            return;
        }
        memcpy(c->buffer + used, p, fill);
        MD5Transform(c->state, c->buffer);
        p += fill;
        length -= fill;
    }
    while (length >= 64) {
        MD5Transform(c->state, p);
        p += 64;
        length -= 64;
    }
    memcpy(c->buffer, p, length);
}

void TeloMD5End(TeloMD5Context *c, uint32_t *out, int16_t form)
{
    int cleared = form < 0 ? -form : form;
    // Clearing comes before the context test, so a failed TeloMD5Start leaves zeros in out, which
    // TeloMD5IsOk reports as false.
    if (out && cleared > 0)
        memset(out, 0, (size_t)cleared * 4);
    if (!c)
        return;
    // The message length is saved before padding, because TeloMD5AddBlock counts the padding bytes
    // too.
    uint8_t tail[8];
    for (int i = 0; i < 4; i++) {
        tail[i] = (uint8_t)(c->bitCount[0] >> (8 * i));
        tail[4 + i] = (uint8_t)(c->bitCount[1] >> (8 * i));
    }
    static const uint8_t padding[64] = {0x80};
    uint32_t used = (c->bitCount[0] >> 3) & 63;
    // Pads to 56 bytes modulo 64, leaving 8 for the length. With 3 bytes used it adds 53; with 60
    // used it adds 60 and runs into a second block; with 56 used it adds all 64.
    uint32_t padLength = used < 56 ? 56 - used : 120 - used;
    TeloMD5AddBlock(c, padding, padLength);
    TeloMD5AddBlock(c, tail, 8);
    uint8_t digest[16];
    for (int i = 0; i < 4; i++)
        for (int b = 0; b < 4; b++)
            digest[4 * i + b] = (uint8_t)(c->state[i] >> (8 * b));
    memset(c, 0, sizeof *c);
    DisposePtrMem((Ptr)c);
    if (!out)
        return;
    uint32_t w[4];
    for (int i = 0; i < 4; i++)
        w[i] = BE32(digest + 4 * i);
    uint32_t fold = w[0] ^ w[1] ^ w[2] ^ w[3];
    switch (form) {
    case kTeloMD5Words:
        memcpy(out, w, 16);
        break;
    case kTeloMD5Fold64: {
        // On the little-endian host the low half is stored first: out[0] is w[1] ^ w[3] and out[1]
        // is w[0] ^ w[2].
        uint64_t v = ((uint64_t)w[0] << 32 | w[1]) ^ ((uint64_t)w[2] << 32 | w[3]);
        memcpy(out, &v, 8);
        break;
    }
    case kTeloMD5Text:
        snprintf((char *)out, 33, "%08x%08x%08x%08x", w[0], w[1], w[2], w[3]);
        break;
    case kTeloMD5FoldText:
        snprintf((char *)out, 9, "%08x", fold);
        break;
    default:
        out[0] = fold;
        break;
    }
}

// A null context needs no test here: TeloMD5AddBlock ignores it and TeloMD5End only clears out.
// Null data with a live context gives the digest of an empty message.
Boolean TeloMD5Compute(const void *data, uint32_t length, uint32_t *out, int16_t form)
{
    TeloMD5Context *c = TeloMD5Start();
    TeloMD5AddBlock(c, data, length);
    TeloMD5End(c, out, form);
    return out && TeloMD5IsOk(out, form);
}

Boolean TeloMD5IsOk(const uint32_t *words, int16_t n)
{
    if (n < 1 || !words)
        return false;
    for (int i = 0; i < n; i++)
        if (words[i])
            return true;
    return false;
}

// Both arrays must hold n words; with n of zero or less nothing is compared and the result is
// true.
Boolean TeloMD5Compare(const uint32_t *a, const uint32_t *b, int16_t n)
{
    for (int i = 0; i < n; i++)
        if (a[i] != b[i])
            return false;
    return true;
}

} // extern "C"
