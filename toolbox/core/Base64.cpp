// Base64 (URL-safe alphabet) and run-length packing over handles. The
// decoding table is built once on first use; everything else is stateless.
// A packed record never reads past the packed length nor writes past the
// output, whatever the stream claims.
#include "Base64.h"

#include <string.h>

#include "Memory.h"

namespace {

const OSType kTagBase64 = TELO_FOURCC('b', '6', '4', ' ');
const OSType kTagPacked = TELO_FOURCC('a', 'f', 'h', 'a');

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
const uint8_t kNotInAlphabet = 255;

const uint8_t kEndMarker = 128;
const int32_t kMaxRun = 128;
const int32_t kGrowStep = 65536;

struct DecodeTable {
    uint8_t value[256];
    DecodeTable()
    {
        memset(value, kNotInAlphabet, sizeof value);
        for (int i = 0; i < 64; i++)
            value[(uint8_t)kAlphabet[i]] = (uint8_t)i;
        value['+'] = 62;  // the classic alphabet reads as well
        value['/'] = 63;
    }
};

const DecodeTable &Decoder()
{
    static const DecodeTable table;
    return table;
}

// Appends to a handle whose capacity grows ahead of its content; the
// content length is tracked here and the handle trimmed at the end.
struct Writer {
    Handle h;
    int32_t length;
    int32_t capacity;

    bool Reserve(int32_t n, int32_t extra)
    {
        if ((int64_t)length + n <= capacity)
            return true;
        int64_t want = (int64_t)capacity + n + extra;
        if (want > INT32_MAX)
            return false;
        RetailleHandle(h, (Size)want);
        if (MemError() != noErr || GetTailleHandle(h) < want)
            return false;
        capacity = (int32_t)want;
        return true;
    }
    bool Put(const uint8_t *p, int32_t n)
    {
        if (!Reserve(n, kGrowStep))
            return false;
        memcpy(*h + length, p, (size_t)n);
        length += n;
        return true;
    }
    bool PutByte(uint8_t b) { return Put(&b, 1); }
    bool Fill(uint8_t b, int32_t n, int32_t extra)
    {
        if (!Reserve(n, extra))
            return false;
        memset(*h + length, b, (size_t)n);
        length += n;
        return true;
    }
    Handle Finish()
    {
        RetailleHandle(h, length);
        return h;
    }
    Handle Fail()
    {
        DisposeHandleMem(h);
        return nullptr;
    }
};

bool WriteLiteral(Writer *w, const uint8_t *p, int32_t k)
{
    return w->PutByte((uint8_t)(k - 1)) && w->Put(p, k);
}

} // namespace

extern "C" {

Handle TeloEncodePtrBase64(const void *bytes, int32_t count)
{
    if (count < 1 || !bytes)
        count = 0;
    int64_t chars = ((int64_t)count * 8 + 5) / 6;
    Handle h = NewHandleMem((Size)(chars + 1), kTagBase64);
    if (!h)
        return nullptr;
    const uint8_t *in = (const uint8_t *)bytes;
    char *out = *h;
    uint32_t acc = 0;
    int bits = 0;
    for (int32_t i = 0; i < count; i++) {
        acc = acc << 8 | in[i];
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            *out++ = kAlphabet[(acc >> bits) & 63];
        }
    }
    if (bits > 0)  // complete the last group with zero bits
        *out++ = kAlphabet[(acc << (6 - bits)) & 63];
    *out = 0;
    return h;
}

Handle TeloEncodeBase64(Handle h)
{
    if (!h || !*h)
        return TeloEncodePtrBase64(nullptr, 0);
    return TeloEncodePtrBase64(*h, GetTailleHandle(h));
}

void TeloDecodeBase64(const char *text, Handle out)
{
    if (!text || !out)
        return;
    const DecodeTable &table = Decoder();
    size_t length = strlen(text);
    int64_t room = (int64_t)length * 6 / 8 + 1;
    if (room > INT32_MAX)
        return;
    RetailleHandle(out, (Size)room);
    if (MemError() != noErr || GetTailleHandle(out) < room)
        return;
    uint8_t *dst = (uint8_t *)*out;
    int32_t written = 0;
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < length; i++) {
        uint8_t v = table.value[(uint8_t)text[i]];
        if (v == kNotInAlphabet)
            continue;
        acc = (acc << 6 | v) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            dst[written++] = (uint8_t)(acc >> bits);
        }
    }
    RetailleHandle(out, written);
}

Handle TeloRLEPack(const void *bytes, int32_t count, Boolean appendLineFeed)
{
    if (count < 0 || !bytes)
        count = 0;
    Writer w = {NewHandleMem(count, kTagPacked), 0, count};
    if (!w.h)
        return nullptr;
    const uint8_t *in = (const uint8_t *)bytes;
    int32_t p = 0;  // first byte not yet coded
    int32_t k = 0;  // pending literal length, starting at p
    while (p + k < count) {
        int32_t at = p + k;
        int32_t r = 1;
        while (r < kMaxRun && at + r < count && in[at + r] == in[at])
            r++;
        if (r >= 2) {
            if (k > 0 && !WriteLiteral(&w, in + p, k))
                return w.Fail();
            uint8_t repeat[2] = {(uint8_t)(257 - r), in[at]};
            if (!w.Put(repeat, 2))
                return w.Fail();
            p = at + r;
            k = 0;
        } else if (++k == kMaxRun) {
            if (!WriteLiteral(&w, in + p, k))
                return w.Fail();
            p += k;
            k = 0;
        }
    }
    if (k > 0 && !WriteLiteral(&w, in + p, k))
        return w.Fail();
    if (!w.PutByte(kEndMarker) || (appendLineFeed && !w.PutByte(10)))
        return w.Fail();
    return w.Finish();
}

Boolean TeloRLEUnpack(const void *packed, int32_t packedLength, int32_t outLength, void *out)
{
    if (outLength < 1 || !packed || !out)
        return false;
    const uint8_t *in = (const uint8_t *)packed;
    uint8_t *dst = (uint8_t *)out;
    int32_t i = 0, o = 0;
    while (i < packedLength && o < outLength) {
        uint8_t h = in[i++];
        if (h == kEndMarker)
            break;
        if (h < kEndMarker) {
            int32_t n = h + 1;
            if (n > packedLength - i || n > outLength - o)
                return false;
            memcpy(dst + o, in + i, (size_t)n);
            i += n;
            o += n;
        } else {
            int32_t n = 257 - h;
            if (i >= packedLength || n > outLength - o)
                return false;
            memset(dst + o, in[i++], (size_t)n);
            o += n;
        }
    }
    return o == outLength;
}

Handle TeloRLEUnpackHandle(const void *packed, int32_t packedLength, int32_t sizeHint)
{
    if (packedLength < 0 || !packed)
        packedLength = 0;
    int64_t start = sizeHint >= 1 ? sizeHint : (int64_t)packedLength * 2;
    if (start > INT32_MAX)
        start = INT32_MAX;
    Writer w = {NewHandleMem((Size)start, kTagPacked), 0, (int32_t)start};
    if (!w.h)
        return nullptr;
    const uint8_t *in = (const uint8_t *)packed;
    int32_t i = 0;
    while (i < packedLength) {
        uint8_t h = in[i++];
        if (h == kEndMarker)
            break;
        if (h < kEndMarker) {
            int32_t n = h + 1;
            if (n > packedLength - i)
                n = packedLength - i;  // a cut stream gives what it holds
            if (!w.Put(in + i, n))
                return w.Fail();
            i += n;
        } else {
            if (i >= packedLength)
                break;
            int32_t n = 257 - h;
            int32_t extra = w.capacity < 131072 ? kGrowStep : w.capacity / 2;
            if (!w.Fill(in[i++], n, extra))
                return w.Fail();
        }
    }
    return w.Finish();
}

} // extern "C"
