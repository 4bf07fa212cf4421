// RIFF/WAVE headers and whole-file loading of WAV and AIFF/AIFF-C samples.
// Header handles hold file bytes (little-endian); AIFF's big-endian fields
// and samples are converted on reading. Parsers never trust a chunk size
// further than the bytes that are really there.
#include "WavFiles.h"

#include "ByteOrder.h"

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "Diagnostics.h"
#include "Memory.h"
#include "Paths.h"
#include "WinterSysFiles.h"

namespace {

// These tags accompany each allocation, so the kind of a block can be told from its tag.
const OSType kTagFmtPcm = TELO_FOURCC('A', 'w', 'v', '2');
const OSType kTagFmtExt = TELO_FOURCC('A', 'w', 'v', '1');
const OSType kTagHeader = TELO_FOURCC('A', 'w', 'v', '3');
const OSType kTagWavData = TELO_FOURCC('w', 'a', 'v', 'R');
const OSType kTagAiffData = TELO_FOURCC('a', 'i', 'f', 'f');
const OSType kTagAiffBuffer = TELO_FOURCC('i', 'm', 'p', 'b');
const OSType kTagFileImage = TELO_FOURCC('w', 'a', 'v', 'F');

const int32_t kPcmFmtSize = 16;
// The extensible body is the 16 PCM bytes, a 2-byte extension size and the 22 bytes that it
// counts.
const int32_t kExtFmtSize = 40;
const int32_t kLoopChunksSize = 144;  // 'loop' 16 + 'cue ' 60 + 'smpl' 68
const uint16_t kFormatPcm = 1;
const uint16_t kFormatExtensible = 0xFFFE;
// Written into the header when the caller passes 0 as the unity note.
const uint32_t kDefaultUnityNote = 60;

// KSDATAFORMAT_SUBTYPE_PCM, 00000001-0000-0010-8000-00AA00389B71, in the
// byte layout it has inside a file (first three groups little-endian).
const uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                   0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

void PutId(uint8_t *p, const char *id) { memcpy(p, id, 4); }

bool IsId(const uint8_t *p, const char *id) { return memcmp(p, id, 4) == 0; }

// Where a parser reads from: an open stream, or a block walked through the
// caller's cursor (which is advanced as bytes are consumed).
struct WavSource {
    // For a stream, position and remaining stay unused because the FILE keeps its own place.
    int kind;  // 0 file stream, 1 memory block
    FILE *stream;
    Ptr *cursor;
    int64_t position;   // bytes consumed
    int64_t remaining;  // bytes left (memory only)
};

// Reads n items of `size` bytes; the destination is cleared first so that a
// short read leaves zeros. Returns the number of whole items read.
int64_t SourceRead(WavSource *s, void *dst, int32_t size, int32_t n)
{
    memset(dst, 0, (size_t)size * (size_t)n);
    if (s->kind == 0)
        return (int64_t)fread(dst, (size_t)size, (size_t)n, s->stream);
    // Only whole items are consumed from memory. With 10 bytes left and an item of 8, one item is
    // read; the next such read returns 0 and leaves the last 2 bytes in place. The item size must
    // not be zero.
    int64_t whole = s->remaining / size;
    if (whole > n)
        whole = n;
    int64_t bytes = whole * size;
    memcpy(dst, *s->cursor, (size_t)bytes);
    *s->cursor += bytes;
    s->position += bytes;
    s->remaining -= bytes;
    return whole;
}

int64_t SourceTell(WavSource *s) { return s->kind == 0 ? (int64_t)ftello(s->stream) : s->position; }

// Absolute seek. Memory: 0 inside the block, -1 clamped to its start, 1
// clamped to its end. Stream: the result of fseeko.
int SourceSeek(WavSource *s, int64_t offset)
{
    // Seeking past the end of a file normally succeeds, so for streams it is the failing read of
    // the next chunk head that ends a walk.
    if (s->kind == 0)
        return fseeko(s->stream, (off_t)offset, SEEK_SET);
    // position and remaining always move in opposite directions, so their sum stays the length of
    // the block. With a length of 100, a seek to 120 stops at 100 and returns 1.
    int64_t total = s->position + s->remaining;
    int result = 0;
    if (offset < 0) {
        offset = 0;
        result = -1;
    } else if (offset > total) {
        offset = total;
        result = 1;
    }
    *s->cursor += offset - s->position;
    s->position = offset;
    s->remaining = total - offset;
    return result;
}

// The format body is kept at full extensible size with zeros after a shorter one, so fields can be
// read at fixed offsets without looking at the chunk size again.
struct WavChunkValues {
    bool haveFmt;
    uint8_t fmt[kExtFmtSize];
    uint32_t loopStart;
    uint32_t loopEnd;
    uint32_t unityNote;
};

// Walks every chunk from the current position and keeps the 'fmt ' body and
// the loop values; later chunks override earlier ones, as in file order.
void WalkChunks(WavSource *s, WavChunkValues *v)
{
    for (;;) {
        uint8_t head[8];
        if (SourceRead(s, head, 8, 1) != 1)
            return;
        uint32_t size = LE32(head + 4);
        // The body position is taken before any handler reads, since each consumes a different
        // amount; the absolute seek at the end of the loop makes up for that.
        int64_t body = SourceTell(s);
        if (body < 0)
            return;
        // The sum is 64-bit, so a size near 4 GiB cannot wrap round to an earlier chunk and loop
        // for ever. A body at 20 with size 5 puts the next chunk at 26.
        int64_t next = body + size + (size & 1);  // RIFF pads odd chunks
        if (IsId(head, "fmt ") && size >= (uint32_t)kPcmFmtSize) {
            // Longer format chunks are cut to the 40 bytes that the buffer holds, and the seek
            // skips the rest.
            int32_t n = size < (uint32_t)kExtFmtSize ? (int32_t)size : kExtFmtSize;
            uint8_t body40[kExtFmtSize] = {0};
            if (SourceRead(s, body40, n, 1) == 1) {
                memcpy(v->fmt, body40, sizeof body40);
                v->haveFmt = true;
            }
        } else if (IsId(head, "loop") && size >= 8) {
            uint8_t b[8];
            SourceRead(s, b, 8, 1);
            v->loopStart = LE32(b);
            v->loopEnd = LE32(b + 4);
        } else if (IsId(head, "cue ") && size >= 4) {
            uint8_t b[24];
            SourceRead(s, b, 4, 1);
            uint32_t count = LE32(b);
            // A chunk of 52 bytes has room for (52 - 4) / 24 = 2 points. The first gives the loop
            // start and the second the end, each from the point's last field, at offset 20.
            uint32_t fit = (size - 4) / 24;  // points that lie inside the chunk
            if (count >= 1 && fit >= 1) {
                SourceRead(s, b, 24, 1);
                v->loopStart = LE32(b + 20);
            }
            if (count >= 2 && fit >= 2) {
                SourceRead(s, b, 24, 1);
                v->loopEnd = LE32(b + 20);
            }
        } else if (IsId(head, "smpl") && size >= 36) {
            uint8_t b[36];
            SourceRead(s, b, 36, 1);
            v->unityNote = LE32(b + 12);
            uint32_t loops = LE32(b + 28);
            uint32_t fit = (size - 36) / 24;  // a hostile count cannot spin past the chunk
            if (loops > fit)
                loops = fit;
            for (uint32_t i = 0; i < loops; i++) {
                SourceRead(s, b, 24, 1);
                v->loopStart = LE32(b + 8);
                // The chunk stores the last frame of the loop, while loopEnd is one past it, so
                // 999 is read as 1000. The top byte carries flags, which TeloCreateWavHdr puts in
                // the field after the end frame. With several loops the last one wins.
                v->loopEnd = (LE32(b + 12) + 1) | (LE32(b + 16) & 0xFF000000u);
            }
        }
        if (SourceSeek(s, next) != 0)
            return;
    }
}

// Lets callers pass null for each value they do not want.
template <typename T> void Store(T *out, T value)
{
    if (out)
        *out = value;
}

// Works in two passes. The first visits every chunk, because format or loop chunks may also follow
// the samples; the second stops at 'data' and leaves the source on the first sample byte. The
// outputs are cleared at the start, but a false result can still leave some of them filled.
bool ParseWav(WavSource *s, uint32_t *dataSize, uint32_t *rate, uint16_t *bits, uint16_t *channels,
              uint32_t *channelMask, uint32_t *loopStart, uint32_t *loopEnd, uint16_t *unityNote,
              uint16_t *formatTag)
{
    Store<uint32_t>(dataSize, 0);
    Store<uint32_t>(rate, 0);
    Store<uint16_t>(bits, 0);
    Store<uint16_t>(channels, 0);
    Store<uint32_t>(channelMask, 0);
    Store<uint32_t>(loopStart, 0);
    Store<uint32_t>(loopEnd, 0);
    Store<uint16_t>(unityNote, 0);
    Store<uint16_t>(formatTag, 0);

    uint8_t riff[12];
    // The size field of the RIFF head is not used; the walk ends where the bytes do.
    if (SourceRead(s, riff, 12, 1) != 1 || !IsId(riff, "RIFF") || !IsId(riff + 8, "WAVE"))
        return false;
    int64_t first = SourceTell(s);
    WavChunkValues v;
    memset(&v, 0, sizeof v);
    WalkChunks(s, &v);

    uint32_t foundRate = 0;
    if (v.haveFmt) {
        uint16_t tag = LE16(v.fmt);
        uint16_t nChannels = LE16(v.fmt + 2);
        uint16_t nBits = LE16(v.fmt + 14);
        // Other format tags and a bit depth of zero leave foundRate at 0, which is the sign for an
        // unusable format further down.
        if ((tag == kFormatExtensible || tag == kFormatPcm) && nBits != 0) {
            foundRate = LE32(v.fmt + 4);
            Store(rate, foundRate);
            Store(bits, nBits);
            Store(channels, nChannels);
            // Plain PCM has no mask field, so one is made up: 1 for mono and 3 otherwise.
            Store<uint32_t>(channelMask, tag == kFormatExtensible ? LE32(v.fmt + 20)
                                         : nChannels == 1         ? 1u
                                                                  : 3u);
            Store(formatTag, tag);
        }
    }
    Store(loopStart, v.loopStart);
    Store(loopEnd, v.loopEnd);
    Store<uint16_t>(unityNote, (uint16_t)v.unityNote);
    if (foundRate == 0)
        return false;

    // Returns to the first chunk after the 12-byte head, since the first pass has run to the end.
    if (SourceSeek(s, first) != 0)
        return false;
    for (;;) {
        uint8_t head[8];
        if (SourceRead(s, head, 8, 1) != 1)
            return false;
        uint32_t size = LE32(head + 4);
        if (IsId(head, "data")) {
            // This is the size the file declares. It is not compared here with the bytes present;
            // the callers that read from memory cut it down themselves.
            Store(dataSize, size);
            return true;
        }
        int64_t next = SourceTell(s) + size + (size & 1);
        if (SourceSeek(s, next) != 0)
            return false;
    }
}

// Reads a whole file into a new handle; null when it cannot be read or does
// not fit a handle.
Handle ReadWholeFile(const char *path)
{
    FILE *f = Telofopen(path, "rb");  // a name in another case is found too
    if (!f)
        return nullptr;
    Handle h = nullptr;
    struct stat st;
    // The size must fit the signed 32-bit range because it is cast to Size for the handle.
    if (fstat(fileno(f), &st) == 0 && st.st_size >= 0 && st.st_size < INT32_MAX) {
        h = NewHandleMem((Size)st.st_size, kTagFileImage);
        // An empty file yields an empty handle. The read is skipped for it, because fread returns
        // 0 for an item of size 0 and that would look like a failure.
        if (h && st.st_size > 0 && fread(*h, (size_t)st.st_size, 1, f) != 1) {
            DisposeHandleMem(h);
            h = nullptr;
        }
    }
    fclose(f);
    return h;
}

// 80-bit IEEE 754 extended (sign, 15-bit exponent, 64-bit mantissa with its
// integer bit) to an integer, truncated; negative and huge values clamp.
uint32_t ExtendedToUInt32(const uint8_t *e)
{
    int exponent = (e[0] & 0x7F) << 8 | e[1];
    uint64_t mantissa = 0;
    for (int i = 0; i < 8; i++)
        mantissa = mantissa << 8 | e[2 + i];
    if ((e[0] & 0x80) || exponent == 0 || mantissa == 0)
        return 0;
    // The mantissa counts units of 2^(exponent - 16383 - 63). For 44100 the exponent is 16398, so
    // the shift is -48, and the mantissa 0xAC44000000000000 moved right by 48 gives 0xAC44, which
    // is 44100.
    int shift = exponent - 16383 - 63;
    if (shift >= 0)
        return 0xFFFFFFFFu;  // at least 2^63: far beyond any rate
    // Shifting a 64-bit value by 64 or more is undefined in C++, and the result would be below 1
    // in any case.
    if (shift <= -64)
        return 0;
    uint64_t value = mantissa >> -shift;
    return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : (uint32_t)value;
}

// Big-endian samples to host (little-endian) order, in place.
void SwapSamples(uint8_t *p, int64_t bytes, int bytesPerSample)
{
    // Only complete samples are swapped, and a partial one at the end stays as it is. One-byte
    // samples fall through to the default case unchanged; for three bytes the middle one keeps its
    // place.
    for (int64_t i = 0; i + bytesPerSample <= bytes; i += bytesPerSample) {
        uint8_t *s = p + i;
        uint8_t t;
        switch (bytesPerSample) {
        case 2:
            t = s[0], s[0] = s[1], s[1] = t;
            break;
        case 3:
            t = s[0], s[0] = s[2], s[2] = t;
            break;
        case 4:
            t = s[0], s[0] = s[3], s[3] = t;
            t = s[1], s[1] = s[2], s[2] = t;
            break;
        default:
            break;
        }
    }
}

} // namespace

extern "C" {

// Builds the body of a 'fmt ' chunk without its head, in a handle that the caller must dispose of.
// The size of the handle tells which of the two forms was chosen.
Handle TeloCreateWavFmt(int32_t rate, int16_t bits, int16_t channels, uint32_t channelMask)
{
    // The short form is used only while all four values stay within its limits. A rate of 48000 is
    // enough to select the extensible form, even for 16-bit stereo.
    bool pcm = rate <= 44100 && bits <= 16 && channels <= 2 && (channelMask & ~3u) == 0;
    Handle h = NewHandleMemClear(pcm ? kPcmFmtSize : kExtFmtSize, pcm ? kTagFmtPcm : kTagFmtExt);
    if (!h)
        return nullptr;
    uint8_t *p = (uint8_t *)*h;
    uint32_t u16bits = (uint16_t)bits;
    uint32_t u16channels = (uint16_t)channels;
    PutLE16(p + 2, u16channels);
    PutLE32(p + 4, (uint32_t)rate);
    PutLE16(p + 14, u16bits);
    if (pcm) {
        PutLE16(p, kFormatPcm);
        // Bytes per second: 44100 * 16 * 2 / 8 = 176400, with 4 bytes per frame in the field after
        // it.
        PutLE32(p + 8, (uint32_t)((uint64_t)(uint32_t)rate * u16bits * u16channels / 8));
        PutLE16(p + 12, u16bits * u16channels / 8);
    } else {
        uint32_t blockAlign = (u16bits / 8) * u16channels;
        PutLE16(p, kFormatExtensible);
        PutLE32(p + 8, (uint32_t)rate * blockAlign);
        PutLE16(p + 12, blockAlign);
        // Counts the bytes after this field: 2 for the valid bits, 4 for the channel mask and 16
        // for the sub-format.
        PutLE16(p + 16, 22);
        PutLE16(p + 18, u16bits);
        PutLE32(p + 20, channelMask);
        memcpy(p + 24, kPcmSubFormat, sizeof kPcmSubFormat);
    }
    return h;
}

// Returns everything that precedes the samples, up to and including the head of the 'data' chunk.
// The caller writes *dataSize bytes of samples straight after it and owns the handle.
Handle TeloCreateWavHdr(int32_t rate, int16_t bits, int16_t channels, uint32_t channelMask,
                        uint32_t frames, uint32_t loopStart, uint32_t loopEnd, uint16_t unityNote,
                        uint32_t *dataSize)
{
    Handle fmt = TeloCreateWavFmt(rate, bits, channels, channelMask);
    if (!fmt)
        return nullptr;
    int32_t F = GetTailleHandle(fmt);
    // Equal loop points, 0 and 0 included, mean that there is no loop, and the three loop chunks
    // are left out.
    int32_t L = loopStart != loopEnd ? kLoopChunksSize : 0;
    // The first cast makes the whole product 64-bit, so the limit below is tested on the true
    // size. Two channels of 16 bits and 1000 frames give 4000 bytes.
    uint64_t D64 = (uint64_t)(uint16_t)channels * (uint16_t)bits * frames / 8;
    if (D64 + 20 + F + L > 0xFFFFFFFFu) {  // the RIFF size field cannot hold it
        DisposeHandleMem(fmt);
        return nullptr;
    }
    uint32_t D = (uint32_t)D64;
    // The 28 bytes are the 12-byte RIFF head and the two 8-byte heads of 'fmt ' and 'data'.
    // Cleared memory matters because the loop chunks below leave their zero fields unwritten.
    Handle h = NewHandleMemClear(28 + F + L, kTagHeader);
    if (!h) {
        DisposeHandleMem(fmt);
        return nullptr;
    }
    uint8_t *p = (uint8_t *)*h;
    PutId(p, "RIFF");
    // The RIFF size leaves out its own 8-byte head. With a 16-byte format, no loop and 4000 data
    // bytes it is 4036, in a file of 4044.
    PutLE32(p + 4, (uint32_t)F + D + 20 + L);
    PutId(p + 8, "WAVE");
    PutId(p + 12, "fmt ");
    PutLE32(p + 16, F);
    memcpy(p + 20, *fmt, F);
    DisposeHandleMem(fmt);

    uint8_t *q = p + 20 + F;
    if (L) {
        // loopEnd packs flags into its top byte and a frame number, one past the loop, into the
        // low 24 bits. Masking again after the subtraction keeps a borrow out of the flag byte.
        uint32_t flag = loopEnd & 0xFF000000u;
        uint32_t last = ((loopEnd & 0x00FFFFFFu) - 1) & 0x00FFFFFFu;  // last frame of the loop
        // The order of these chunks matters to WalkChunks, where later values win. For a loopEnd
        // of 1000, 'loop' and 'cue ' both read back as 999, and 'smpl', coming last, adds the one
        // and restores 1000.
        PutId(q, "loop");
        PutLE32(q + 4, 8);
        PutLE32(q + 8, loopStart);
        PutLE32(q + 12, last | flag);
        PutId(q + 16, "cue ");
        PutLE32(q + 20, 52);
        PutLE32(q + 24, 2);
        // Each point is 24 bytes with its number at offset 0, the chunk it refers to at 8 and the
        // frame at 20, where WalkChunks looks for it.
        for (int i = 0; i < 2; i++) {
            uint8_t *c = q + 28 + 24 * i;
            PutLE32(c, (uint32_t)i + 1);
            PutId(c + 8, "data");
            PutLE32(c + 20, i == 0 ? loopStart : last);
        }
        PutId(q + 76, "smpl");
        PutLE32(q + 80, 60);
        // The sample period in nanoseconds, 22675 for a rate of 44100. The test avoids a division
        // by zero.
        PutLE32(q + 92, rate > 0 ? (uint32_t)(1000000000u / (uint32_t)rate) : 0);
        PutLE32(q + 96, unityNote ? unityNote : kDefaultUnityNote);
        PutLE32(q + 112, 1);
        // The loop record names cue point 1, the one that holds the loop start.
        PutLE32(q + 120, 1);
        PutLE32(q + 128, loopStart);
        PutLE32(q + 132, last);
        PutLE32(q + 136, flag);
    }
    PutId(q + L, "data");
    PutLE32(q + L + 4, D);
    if (dataSize)
        *dataSize = D;
    return h;
}

Boolean TeloWriteWavHdr(Handle header, FILE *stream)
{
    if (!header || !*header || !stream)
        return false;
    size_t n = (size_t)GetTailleHandle(header);
    // An item size of 1 makes fwrite count bytes, so a partial write is noticed.
    return fwrite(*header, 1, n, stream) == n;
}

void TeloConvertEndianWavHdr(Handle header)
{
    (void)header;  // already in file order on a little-endian host
}

Boolean TeloProcessWavHdr(void) { return false; }

Boolean TeloReadWavHdr(FILE *stream, uint32_t *dataSize, uint32_t *rate, uint16_t *bits,
                       uint16_t *channels, uint32_t *channelMask, uint32_t *loopStart,
                       uint32_t *loopEnd, uint16_t *unityNote)
{
    if (!stream)
        return false;
    WavSource s = {0, stream, nullptr, 0, 0};
    // Parsing starts at the beginning of the file wherever the stream stood. On success the stream
    // is left at the first sample byte.
    if (fseeko(stream, 0, SEEK_SET) != 0)
        return false;
    return ParseWav(&s, dataSize, rate, bits, channels, channelMask, loopStart, loopEnd, unityNote,
                    nullptr);
}

Boolean TeloReadWavHdrOnPtr(Ptr *cursor, int32_t count, uint32_t *dataSize, uint32_t *rate,
                            uint16_t *bits, uint16_t *channels, uint32_t *channelMask,
                            uint32_t *loopStart, uint32_t *loopEnd, uint16_t *unityNote)
{
    if (!cursor || !*cursor || count < 0)
        return false;
    // The parser moves the caller's pointer itself, so the start is kept to put it back on
    // failure. On success the pointer is left at the first sample.
    Ptr start = *cursor;
    WavSource s = {1, nullptr, cursor, 0, count};
    if (!ParseWav(&s, dataSize, rate, bits, channels, channelMask, loopStart, loopEnd, unityNote,
                  nullptr)) {
        *cursor = start;
        return false;
    }
    // A block may end before its declared data does; the reported size is then cut to the bytes
    // that remain.
    if (dataSize && *dataSize > s.remaining)
        *dataSize = (uint32_t)s.remaining;
    return true;
}

// Returns only the sample bytes, in a new handle that the caller owns, or null. The outputs are
// stored only on success, so a caller should set them beforehand if it reads them after a failure.
Handle TeloLoadWavFile(const char *path, uint32_t *rate, Boolean *stereo, int16_t *bits,
                       Boolean *signed8)
{
    Handle file = path ? ReadWholeFile(path) : nullptr;
    if (!file)
        return nullptr;
    Ptr cursor = *file;
    WavSource s = {1, nullptr, &cursor, 0, GetTailleHandle(file)};
    uint32_t size = 0, r = 0;
    uint16_t b = 0, ch = 0, tag = 0;
    Handle out = nullptr;
    // More than two channels are refused because the result can only say mono or stereo. After a
    // successful parse, cursor points at the samples inside the file image.
    if (ParseWav(&s, &size, &r, &b, &ch, nullptr, nullptr, nullptr, nullptr, &tag) && ch <= 2) {
        if (size > s.remaining)
            size = (uint32_t)s.remaining;
        out = NewHandleMem((Size)size, kTagWavData);
        if (out) {
            memcpy(*out, cursor, size);
            Store<uint32_t>(rate, r);
            Store<int16_t>(bits, (int16_t)b);
            Store<Boolean>(stereo, ch > 1);
            Store<Boolean>(signed8, 1);
        }
    }
    // The samples have been copied by now, so the file image is freed on success and on failure
    // alike.
    DisposeHandleMem(file);
    return out;
}

// Collects the samples of an AIFF or uncompressed AIFF-C file in little-endian order. Null means
// that the file could not be opened, is not a FORM, is compressed or ran out of memory. Other
// early ends return the handle with what was read so far, possibly empty, so callers must check
// its size too.
Handle TeloDoImportAiff(const char *path, uint32_t *rate, Boolean *stereo, int16_t *bits,
                        Boolean *signed8)
{
    FILE *f = path ? Telofopen(path, "rb") : nullptr;
    if (!f) {
        printf("TeloDoImportAiff can't open %s\n", path ? path : "");
        return nullptr;
    }
    uint8_t head[8];
    if (fread(head, 8, 1, f) != 1 || !IsId(head, "FORM")) {
        printf("TeloDoImportAiff %s : chunck FORM not foundFORM\n", path);
        fclose(f);
        return nullptr;
    }
    Handle result = NewHandleMem(0, kTagAiffData);
    if (!result) {
        fclose(f);
        return nullptr;
    }
    uint8_t type[4];
    if (fread(type, 4, 1, f) != 1 || !(IsId(type, "AIFF") || IsId(type, "AIFC"))) {
        fclose(f);
        return result;
    }
    bool aifc = IsId(type, "AIFC");
    bool littleEndianData = false;
    int32_t channels = 0;
    int32_t sampleBits = 0;
    int16_t reportedBits = 0;
    bool done = false;

    while (!done && result) {
        if (fread(head, 8, 1, f) != 1)
            break;
        uint32_t size = BE32(head + 4);
        // Taken right after the chunk head, before a handler moves the stream; odd sizes are
        // followed by a pad byte here as well.
        off_t next = ftello(f) + (off_t)size + (off_t)(size & 1);
        if (IsId(head, "COMM") && size >= 18) {
            uint8_t c[22] = {0};
            // An AIFF-C format chunk adds a 4-byte compression type after the 18 common bytes. If
            // it is too short to hold one, the type counts as unknown and the file is refused.
            size_t want = size >= 22 ? 22 : 18;
            if (fread(c, want, 1, f) != 1)
                break;
            channels = BE16(c);
            sampleBits = BE16(c + 6);
            reportedBits = (int16_t)sampleBits;
            Store<uint32_t>(rate, ExtendedToUInt32(c + 8));
            Store<int16_t>(bits, reportedBits);
            Store<Boolean>(stereo, channels > 1);
            Store<Boolean>(signed8, 1);
            if (aifc) {
                bool known = want == 22 && (IsId(c + 18, "NONE") || IsId(c + 18, "sowt"));
                if (!known) {
                    TeloErreur("This is a compressed AIFF Type C: Can't decompress this file");
                    DisposeHandleMem(result);
                    result = nullptr;
                    break;
                }
                // 'sowt' marks samples that are already little-endian, so the swap is skipped for
                // them.
                littleEndianData = IsId(c + 18, "sowt");
            }
        } else if (IsId(head, "SSND") && size >= 8) {
            uint8_t o[8];
            if (fread(o, 8, 1, f) != 1)
                break;
            uint32_t offset = BE32(o);
            // The chunk size includes the 8 bytes just read. A size of 4008 with offset 0 leaves
            // 4000 bytes, and an offset beyond the chunk gives a negative count, which becomes 0.
            int64_t count = (int64_t)size - offset - 8;
            if (count < 0)
                count = 0;
            if (fseeko(f, (off_t)offset, SEEK_CUR) != 0)
                break;
            // Rounds up to whole bytes, so 12-bit samples take 2 and 20-bit samples take 3. The
            // minimum of 1 keeps the divisions below from dividing by zero when no format has been
            // read.
            int bytesPerSample = (sampleBits + 7) / 8;
            if (bytesPerSample < 1)
                bytesPerSample = 1;
            int32_t frameSize = bytesPerSample * (channels > 1 ? 2 : 1);
            // A multiple of the frame size, so no sample is split between two buffers. For 3-byte
            // stereo the frame is 6 bytes and the buffer 4092.
            int32_t bufferSize = 4096 - 4096 % frameSize;
            Ptr buffer = NewPtrMem(bufferSize, kTagAiffBuffer);
            if (!buffer) {
                DisposeHandleMem(result);
                result = nullptr;
                break;
            }
            while (count > 0) {
                size_t want = count < bufferSize ? (size_t)count : (size_t)bufferSize;
                size_t got = fread(buffer, 1, want, f);
                // Drops the incomplete sample that a truncated file can end with.
                size_t whole = got - got % (size_t)bytesPerSample;
                if (!littleEndianData)
                    SwapSamples((uint8_t *)buffer, (int64_t)whole, bytesPerSample);
                if (whole > 0 && !TeloAppendPtrToHandle(buffer, result, (Size)whole)) {
                    DisposeHandleMem(result);
                    result = nullptr;
                    // Leaves only the inner loop, so the buffer is still freed below.
                    break;
                }
                if (got < want)
                    break;
                count -= (int64_t)got;
            }
            DisposePtrMem(buffer);
            // The first sound chunk ends the walk, so the format has to come before it.
            done = true;
        }
        if (!done && fseeko(f, next, SEEK_SET) != 0)
            break;
    }
    fclose(f);
    if (bits && *bits > 16)
        *bits = 16;
    return result;
}

Boolean TeloWriteWavFile(const char *path, const void *samples, uint32_t frames, int32_t rate,
                         int16_t bits, Boolean stereo)
{
    // Null samples are accepted only together with zero frames, which writes a file with no sample
    // data.
    if (!path || (!samples && frames))
        return false;
    uint32_t dataSize = 0;
    // Passing 0 for both loop points leaves the loop chunks out, and the masks 1 and 3 match one
    // and two channels.
    Handle header = TeloCreateWavHdr(rate, bits, stereo ? 2 : 1, stereo ? 3 : 1, frames, 0, 0, 0,
                                     &dataSize);
    if (!header)
        return false;

    // Write beside the target and rename over it, so a failed write never
    // leaves a damaged file in place of a good one.
    char temp[4096];
    FILE *f = WinterSysBeginReplaceFile(path, temp, sizeof temp);
    if (!f) {
        DisposeHandleMem(header);
        return false;
    }
    TeloConvertEndianWavHdr(header);
    bool ok = TeloWriteWavHdr(header, f);
    DisposeHandleMem(header);
    // The byte count comes from the header builder, so the data written matches the size declared
    // in the file. The caller's samples must hold at least that many bytes.
    if (ok && dataSize)
        ok = fwrite(samples, 1, dataSize, f) == dataSize;
    // Called after a failed write too, with ok telling it the outcome, because the temporary file
    // was begun in either case.
    return WinterSysEndReplaceFile(f, temp, path, ok);
}

} // extern "C"
