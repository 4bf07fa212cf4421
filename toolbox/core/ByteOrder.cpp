// Byte order, memory moves and PackBits. The zone conversions walk 16 bytes
// per round as two 64-bit lanes (the compiler turns these into vector
// shuffles) and finish word by word; memcpy keeps every access unaligned-safe.
#include "ByteOrder.h"

#include "WinterSysKeyboard.h"

#include <string.h>

extern "C" {

uint32_t wintel2moto(uint32_t v)
{
    return (v & 0xFFFF0000u) | ((v & 0xFFu) << 8) | ((v >> 8) & 0xFFu);
}

uint32_t lintel2moto(uint32_t v)
{
    return __builtin_bswap32(v);
}

void rintel2moto(Rect *r)
{
    if (!r)
        return;
    ZoneWintel2moto(r, (int32_t)sizeof(Rect));
}

// Four 16-bit words per 64-bit lane.
static inline uint64_t Swap16Lanes(uint64_t x)
{
    return ((x & 0x00FF00FF00FF00FFull) << 8) | ((x >> 8) & 0x00FF00FF00FF00FFull);
}

// Two 32-bit words per 64-bit lane.
static inline uint64_t Swap32Lanes(uint64_t x)
{
    x = __builtin_bswap64(x);
    return (x << 32) | (x >> 32);
}

typedef uint64_t (*LaneSwap)(uint64_t);

// Converts the whole 16-byte blocks of the zone and returns how many bytes
// were done; the caller finishes with single words.
static int32_t SwapBlocks(uint8_t *p, int32_t n, LaneSwap swap)
{
    int32_t done = 0;
    for (; n - done >= 16; done += 16) {
        uint64_t a, b;
        memcpy(&a, p + done, 8);
        memcpy(&b, p + done + 8, 8);
        a = swap(a);
        b = swap(b);
        memcpy(p + done, &a, 8);
        memcpy(p + done + 8, &b, 8);
    }
    return done;
}

void ZoneWintel2moto(void *buffer, int32_t n)
{
    if (!buffer || n < 2)
        return;
    uint8_t *p = (uint8_t *)buffer;
    int32_t i = SwapBlocks(p, n, Swap16Lanes);
    for (; n - i >= 2; i += 2) {
        uint8_t t = p[i];
        p[i] = p[i + 1];
        p[i + 1] = t;
    }
}

void ZoneLintel2moto(void *buffer, int32_t n)
{
    if (!buffer || n < 4)
        return;
    uint8_t *p = (uint8_t *)buffer;
    int32_t i = SwapBlocks(p, n, Swap32Lanes);
    for (; n - i >= 4; i += 4) {
        uint32_t w;
        memcpy(&w, p + i, 4);
        w = __builtin_bswap32(w);
        memcpy(p + i, &w, 4);
    }
}

static uint64_t Swap64(uint64_t x)
{
    return __builtin_bswap64(x);
}

void ZoneLLintel2moto(void *buffer, int32_t n)
{
    if (!buffer || n < 8)
        return;
    uint8_t *p = (uint8_t *)buffer;
    int32_t i = SwapBlocks(p, n, Swap64);
    if (n - i >= 8) {
        uint64_t w;
        memcpy(&w, p + i, 8);
        w = __builtin_bswap64(w);
        memcpy(p + i, &w, 8);
    }
}

void FastMemCpy(void *dst, const void *src, uint64_t n)
{
    if (n)
        memmove(dst, src, (size_t)n);
}

Ptr Blitte(void *dst, const void *src, int32_t n)
{
    if (n > 0)
        memmove(dst, src, (size_t)n);
    else
        n = 0;
    return (Ptr)src + n;
}

Ptr RemplitZone(void *dst, int32_t n, uint8_t value)
{
    if (n > 0)
        memset(dst, value, (size_t)n);
    else
        n = 0;
    return (Ptr)dst + n;
}

// Longest run or literal group one count byte can describe here; the classic
// scheme would allow 128 but readers of our stored rows expect 127.
enum { kPackMaxGroup = 127, kPackMinRun = 3 };

// Length of the run of equal bytes starting at src[i], at most 127.
static int32_t RunLength(const uint8_t *src, int32_t i, int32_t n)
{
    int32_t len = 1;
    while (i + len < n && len < kPackMaxGroup && src[i + len] == src[i])
        len++;
    return len;
}

void PackBits(Ptr *srcPtr, Ptr *dstPtr, int32_t srcBytes)
{
    if (!srcPtr || !dstPtr || !*srcPtr || !*dstPtr || srcBytes <= 0)
        return;
    const uint8_t *src = (const uint8_t *)*srcPtr;
    uint8_t *dst = (uint8_t *)*dstPtr;
    int32_t i = 0;
    while (i < srcBytes) {
        int32_t run = RunLength(src, i, srcBytes);
        if (run >= kPackMinRun) {
            *dst++ = (uint8_t)(int8_t)(-(run - 1));
            *dst++ = src[i];
            i += run;
            continue;
        }
        // Literal group: up to the next run of three or more, or 127 bytes.
        int32_t start = i;
        while (i < srcBytes && i - start < kPackMaxGroup) {
            run = RunLength(src, i, srcBytes);
            if (run >= kPackMinRun)
                break;
            if (run > kPackMaxGroup - (i - start))
                run = kPackMaxGroup - (i - start);
            i += run;
        }
        int32_t count = i - start;
        *dst++ = (uint8_t)(count - 1);
        memcpy(dst, src + start, (size_t)count);
        dst += count;
    }
    *srcPtr += srcBytes;
    *dstPtr = (Ptr)dst;
}

void TeloCvtScanMacToKeyName(int16_t scanCode, char *name)
{
    if (!name)
        return;
    name[0] = 0;
    SystemDependantGetKeyName(scanCode, name);
}

} // extern "C"
