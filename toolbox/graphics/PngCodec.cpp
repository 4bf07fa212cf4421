// The reader trusts nothing in a file: every chunk must lie inside the data
// and carry its CRC, the header's sides, depth and colour type are checked
// before anything is sized (in 64 bits), and the image data must inflate to
// exactly height x (row bytes + 1) bytes. The writer filters every row into
// one image handle, which zlib compresses whole; the filter of each row after
// the first is the one whose bytes, read as signed, sum to the least in
// magnitude (lower type on ties).
#include "PngCodec.h"

#include "BackingScale.h"
#include "Diagnostics.h"
#include "Memory.h"
#include "Offscreen.h"
#include "OffscreenPixels.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "SingleByteText.h"
#include "WinterSysStartup.h"
#include "ZipHandles.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// Colour type values are the numbers stored in a PNG header, so they are read from and written to
// files unchanged. The palette limit of 255 keeps each index and the count of entries within a
// byte.
enum {
    kTagPngStream = TELO_FOURCC('p', 'n', 'g', 's'),
    kTagPngWork = TELO_FOURCC('p', 'n', 'g', 'w'),
    kTagCrcTable = TELO_FOURCC('c', 'r', 'c', 't'),
    kPngGrey = 0,
    kPngRGB = 2,
    kPngPalette = 3,
    kPngGreyAlpha = 4,
    kPngRGBA = 6,
    kMaxPaletteColours = 255,
    // The largest side that fits the int16_t fields of a Rect, which is how PNGDecode hands the
    // size back.
    kMaxSide = 32767,
    kIhdrLength = 13,
    // Deflate never expands data by more than about 1032 to 1, so image data
    // that would have to inflate beyond this many times its size is refused
    // before the image is allocated.
    kMaxInflateRatio = 1100
};

static const char kCopyrightNotice[] = "Copyright the makers of this program";
static const char kBitDepthOneMessage[] = "Sorry, can't manage PNG with bitDepth==1";

extern "C" const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// --- CRC-32 (reflected polynomial 0xEDB88320), one table for the process ---

static uint32_t *gCrcTable;

// Builds the table on the first call and keeps it for the life of the process; null when its
// memory cannot be had. The global is set only once all 256 entries are filled, so a failed
// attempt is simply tried again on the next call.
static const uint32_t *CrcTable(void)
{
    if (!gCrcTable) {
        uint32_t *t = (uint32_t *)NewPtrMem(256 * sizeof(uint32_t), kTagCrcTable);
        if (!t)
            return nullptr;
        // Entry n is the remainder of the byte n after eight shifts. For n = 128 the low bit is
        // clear for seven shifts, which leave 1, and the eighth turns that into 0xEDB88320 itself.
        for (uint32_t n = 0; n < 256; n++) {
            uint32_t c = n;
            for (int k = 0; k < 8; k++)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        gCrcTable = t;
    }
    return gCrcTable;
}

// Takes the CRC of the bytes so far (0 to start) and returns it extended by count bytes. Chunk
// code chains two calls this way, first over the type and then over the body. Gives 0 when the
// table could not be allocated.
extern "C" uint32_t PNGCrc32(uint32_t crc, const void *bytes, size_t count)
{
    const uint32_t *t = CrcTable();
    if (!t)
        return 0;
    const uint8_t *p = (const uint8_t *)bytes;
    // Inverting on entry undoes the inversion made on return, which is what lets one call continue
    // where another stopped.
    uint32_t c = ~crc;
    for (size_t i = 0; i < count; i++)
        c = t[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}

// PNG stores integers with the most significant byte first, whatever the processor's order: 13
// becomes 00 00 00 0D.
static void PutBE32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)(v >> 24), p[1] = (uint8_t)(v >> 16), p[2] = (uint8_t)(v >> 8), p[3] = (uint8_t)v;
}

static uint32_t GetBE32(const uint8_t *p)
{
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

// Bytes per pixel at eight bits a sample. The 0 for an unknown type also serves as the validity
// test in PNGDecode and PNGDecodeIDAT.
static int32_t BytesPerPixel(uint32_t colourType)
{
    switch (colourType) {
    case kPngGrey: return 1;
    case kPngRGB: return 3;
    case kPngPalette: return 1;
    case kPngGreyAlpha: return 2;
    case kPngRGBA: return 4;
    default: return 0;
    }
}

// Picks whichever of left (a), above (b) and above left (c) lies closest to a + b - c. With a =
// 10, b = 20, c = 12 the estimate is 18, the distances are 8, 2 and 6, and 20 is returned. Ties go
// to a, then b, then c; Unfilter must keep the same order or rows would not be rebuilt as they
// were filtered.
extern "C" uint8_t PNGPaethPredictor(int32_t a, int32_t b, int32_t c)
{
    int32_t p = a + b - c, pa = abs(p - a), pb = abs(p - b), pc = abs(p - c);
    return (uint8_t)(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// --- Reader ---

static char gLastPngError[kPngErrorTextSize];

// Looks at the signature alone. The size is tested before the comparison so that a short handle is
// not read past its end.
extern "C" Boolean IsPNGInHandle(Handle h)
{
    return h && *h && GetTailleHandle(h) >= 8 && memcmp(*h, kPngSignature, 8) == 0;
}

// Walks the chunks and returns the joined IDAT bytes, still compressed. The caller owns that
// handle and *palette, and must release the palette even when the result is null. The error buffer
// needs kPngErrorTextSize bytes; it stays empty when null is due to a missing header, too much
// image data or a lack of memory.
extern "C" Handle PNGDecode(Handle h, Rect *bounds, uint32_t *colourType, uint16_t *bitDepth, Handle *palette,
                            char *error)
{
    *colourType = kPngRGB;
    *bitDepth = 24;
    error[0] = 0;
    memset(bounds, 0, sizeof *bounds);
    *palette = nullptr;
    if (!IsPNGInHandle(h)) {
        snprintf(error, kPngErrorTextSize, "bad header");
        return nullptr;
    }
    const uint8_t *data = (const uint8_t *)*h;
    uint64_t size = (uint64_t)GetTailleHandle(h);
    // Spans of the IDAT chunks, copied once their total is known, so that
    // an image in thousands of small chunks is not copied over and over.
    std::vector<std::pair<uint64_t, uint32_t>> spans;
    bool accumulating = false, failed = false;
    uint64_t total = 0, at = 8;
    while (at < size && !failed) {
        // Even an empty chunk takes 12 bytes: length, type and CRC, four each.
        if (at + 12 > size) {
            snprintf(error, kPngErrorTextSize, "truncated chunk");
            failed = true;
            break;
        }
        uint32_t length = GetBE32(data + at), type = GetBE32(data + at + 4);
        uint64_t start = at + 8;
        // The length can be as large as 0xFFFFFFFF. The 64-bit start makes the sum 64 bits wide,
        // so it cannot wrap round and pass the test.
        if (start + length + 4 > size) {
            snprintf(error, kPngErrorTextSize, "truncated chunk");
            failed = true;
            break;
        }
        const uint8_t *body = data + start;
        bool last = false;
        if (type == kPngChunkIHDR) {
            // Marks that a header was seen. Image data met before it is not collected, and a file
            // that has none gives null at the end.
            accumulating = true;
            uint8_t f[kIhdrLength] = {0};
            // Fields missing from a short header read as zero, so an empty IHDR is refused for its
            // width of 0.
            memcpy(f, body, length < (uint32_t)kIhdrLength ? length : (uint32_t)kIhdrLength);
            uint32_t width = GetBE32(f), height = GetBE32(f + 4);
            if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
                snprintf(error, kPngErrorTextSize, "bad size: %u x %u", width, height);
                last = true;
            } else {
                bounds->right = (int16_t)width;
                bounds->bottom = (int16_t)height;
            }
            *bitDepth = f[8];
            // Depths 2 and 4 pack several pixels into a byte, which the row
            // reconstruction does not unpack: refused rather than garbled.
            if (f[8] != 1 && f[8] != 8) {
                snprintf(error, kPngErrorTextSize, "bad bitDepth: %d", f[8]);
                last = true;
            }
            *colourType = f[9];
            // Errors found in the header only set the text and `last`; the chunk's CRC is still
            // checked below before the loop ends.
            if (!BytesPerPixel(f[9])) {
                snprintf(error, kPngErrorTextSize, "bad colorType: %d", f[9]);
                last = true;
            }
            // Only plain top-to-bottom rows are handled, since the row decoders take row y of the
            // stream to be row y of the image.
            if (f[12] != 0) {
                snprintf(error, kPngErrorTextSize, "bad interlace");
                last = true;
            }
        } else if (type == kPngChunkIDAT) {
            if (accumulating && length) {
                spans.push_back({start, length});
                total += length;
            }
        } else if (type == kPngChunkPLTE) {
            // One palette at most. If its allocation fails, *palette stays null and a palette
            // image is refused after the loop as though it had no PLTE.
            if (*palette) {
                snprintf(error, kPngErrorTextSize, "more than one PLTE chunk");
                last = true;
            } else {
                *palette = NewHandleMem((Size)length, kTagPngWork);
                if (*palette && length)
                    memcpy(**palette, body, length);
            }
        } else if (type == kPngChunkIEND) {
            // Ends the walk once this chunk's CRC has passed; bytes after IEND are not looked at.
            last = true;
        }
        uint32_t stored = GetBE32(body + length);
        // The CRC covers the type and the body but not the length. As it is tested before the
        // error text, a damaged chunk is reported as a bad CRC, replacing any message its contents
        // had caused.
        if (stored != PNGCrc32(PNGCrc32(0, data + at + 4, 4), body, length)) {
            snprintf(error, kPngErrorTextSize, "bad CRC on chunk");
            failed = true;
            break;
        }
        if (error[0])
            failed = true;
        if (last)
            break;
        at = start + length + 4;
    }
    // Other colour types may carry a palette or not; only indexed pixels cannot be decoded without
    // one.
    if (!failed && *colourType == kPngPalette && !*palette) {
        snprintf(error, kPngErrorTextSize, "PNG_COLOR_TYPE_INDEXEDCOLOR with no PLTE chunk");
        failed = true;
    }
    if (failed || !accumulating || total > INT32_MAX)
        return nullptr;
    Handle idat = NewHandleMem((Size)total, kTagPngWork);
    if (!idat)
        return nullptr;
    uint8_t *to = (uint8_t *)*idat;
    // The spans were bounds-checked when their chunks were read and their lengths add up to total,
    // so the copies fill the handle exactly.
    for (const auto &s : spans) {
        memcpy(to, data + s.first, s.second);
        to += s.second;
    }
    return idat;
}

// Reconstructs one row in place from its filtered bytes (out) and the row
// above (zero for the first row).
static bool Unfilter(uint8_t type, const uint8_t *in, const uint8_t *above, uint8_t *out, int32_t n, int32_t bpp)
{
    // Callers pass the bytes after the filter type in `in` and the rebuilt row above in `above`.
    // All sums are kept to their low eight bits, which reverses the wrapping subtraction of the
    // writer.
    switch (type) {
    case 0:
        memcpy(out, in, (size_t)n);
        return true;
    // Adds the byte one pixel to the left as already rebuilt in `out`, not as filtered. With one
    // byte per pixel, 5, 3, 255 becomes 5, 8, 7.
    case 1:
        for (int32_t x = 0; x < n; x++)
            out[x] = (uint8_t)(in[x] + (x >= bpp ? out[x - bpp] : 0));
        return true;
    case 2:
        for (int32_t x = 0; x < n; x++)
            out[x] = (uint8_t)(in[x] + above[x]);
        return true;
    // The first pixel has no left neighbour, which counts as 0 and leaves half of the byte above.
    // The sum of two bytes is formed as an int, so its ninth bit survives until the halving.
    case 3:
        for (int32_t x = 0; x < bpp && x < n; x++)
            out[x] = (uint8_t)(in[x] + (above[x] >> 1));
        for (int32_t x = bpp; x < n; x++)
            out[x] = (uint8_t)(in[x] + ((out[x - bpp] + above[x]) >> 1));
        return true;
    // For the first pixel left and above left are both 0, and the predictor then always comes out
    // as the byte above.
    case 4:
        for (int32_t x = 0; x < bpp && x < n; x++)
            out[x] = (uint8_t)(in[x] + above[x]);
        for (int32_t x = bpp; x < n; x++) {
            int32_t a = out[x - bpp], b = above[x], c = above[x - bpp];
            // These are the distances of PNGPaethPredictor with a + b - c substituted: p - a is b
            // - c, p - b is a - c, and p - c is a + b - 2c.
            int32_t pa = abs(b - c), pb = abs(a - c), pc = abs(a + b - 2 * c);
            out[x] = (uint8_t)(in[x] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
        }
        return true;
    // An unknown filter type fails the row, and both callers then give up the whole image.
    default:
        return false;
    }
}

// Strips the filter bytes from data that is already inflated and returns bare rows of samples,
// which the caller owns. Null for bad arguments, an unknown filter type, lack of memory or a
// result above INT32_MAX bytes.
extern "C" Handle PNGDecodeIDAT(Handle inflated, int32_t width, int32_t height, uint32_t colourType)
{
    int32_t bpp = BytesPerPixel(colourType);
    if (!inflated || !*inflated || !bpp || width < 1 || height < 1)
        return nullptr;
    uint64_t rowBytes = (uint64_t)width * bpp;
    if (rowBytes * height > INT32_MAX)
        return nullptr;
    Handle out = NewHandleMemClear((Size)(rowBytes * height), kTagPngWork);
    // Stands in for the row above the first one, which the filters take as zeros.
    uint8_t *zero = (uint8_t *)calloc((size_t)rowBytes, 1);
    if (!out || !zero) {
        DisposeHandleMem(out);
        free(zero);
        return nullptr;
    }
    const uint8_t *in = (const uint8_t *)*inflated;
    uint64_t available = (uint64_t)GetTailleHandle(inflated);
    uint8_t *rows = (uint8_t *)*out;
    // A row is decoded only if all its bytes are present; missing rows stay zero from the cleared
    // allocation. An RGB image two pixels wide uses 7 bytes per row, so 20 bytes give two rows and
    // leave the third zero.
    for (int32_t y = 0; y < height && (uint64_t)(y + 1) * (rowBytes + 1) <= available; y++) {
        const uint8_t *src = in + (uint64_t)y * (rowBytes + 1);
        uint8_t *row = rows + (uint64_t)y * rowBytes;
        if (!Unfilter(src[0], src + 1, y ? row - rowBytes : zero, row, (int32_t)rowBytes, bpp)) {
            DisposeHandleMem(out);
            out = nullptr;
            break;
        }
    }
    free(zero);
    return out;
}

// Separates RGBA samples into three colour bytes and one alpha byte per pixel. Both outputs are
// set on every path and belong to the caller; they are empty if the input is too short or memory
// runs out.
extern "C" void PNGSplitRGBandAlpha(Handle pixels, int32_t width, int32_t height, Handle *colour, Handle *alpha)
{
    *colour = NewHandleMem(0, kTagPngWork);
    *alpha = NewHandleMem(0, kTagPngWork);
    if (!pixels || !*pixels || width < 1 || height < 1 || !*colour || !*alpha)
        return;
    uint64_t count = (uint64_t)width * height;
    if (count * 4 > (uint64_t)GetTailleHandle(pixels))
        return;
    RetailleHandle(*colour, (Size)(count * 3));
    RetailleHandle(*alpha, (Size)count);
    // The sizes are read back to find out whether the resizing worked. If either failed both are
    // emptied, so a caller does not get one plane without the other.
    if (GetTailleHandle(*colour) != (Size)(count * 3) || GetTailleHandle(*alpha) != (Size)count) {
        RetailleHandle(*colour, 0);
        RetailleHandle(*alpha, 0);
        return;
    }
    // Data pointers are taken after the resizing, because a handle's block may move when it grows.
    const uint8_t *p = (const uint8_t *)*pixels;
    uint8_t *c = (uint8_t *)**colour, *a = (uint8_t *)**alpha;
    for (uint64_t i = 0; i < count; i++, p += 4) {
        *c++ = p[0], *c++ = p[1], *c++ = p[2];
        *a++ = p[3];
    }
}

// Borrows the entries of the palette handle, which must outlive it. One state serves the whole
// image, so the colour kept for an index out of range carries over from one row to the next; it
// starts as black.
struct PaletteState {
    const uint8_t *entries;
    int32_t count;
    uint8_t r, g, b; // the colour of the pixel before
};

// One row of samples into blue, green, red and opacity bytes.
static void FillRow(const uint8_t *s, uint8_t *d, uint8_t *o, int32_t width, uint32_t colourType, PaletteState &pal)
{
    // Both planes advance four bytes per pixel. Opacity goes into the first byte of each group in
    // its plane, and the fourth byte of a colour pixel is left alone.
    switch (colourType) {
    case kPngRGBA:
        for (int32_t x = 0; x < width; x++, s += 4, d += 4, o += 4)
            d[0] = s[2], d[1] = s[1], d[2] = s[0], *o = s[3];
        break;
    case kPngRGB:
        for (int32_t x = 0; x < width; x++, s += 3, d += 4, o += 4)
            d[0] = s[2], d[1] = s[1], d[2] = s[0], *o = 255;
        break;
    case kPngGreyAlpha:
        for (int32_t x = 0; x < width; x++, s += 2, d += 4, o += 4)
            d[0] = d[1] = d[2] = s[0], *o = s[1];
        break;
    case kPngGrey:
        for (int32_t x = 0; x < width; x++, s += 1, d += 4, o += 4)
            d[0] = d[1] = d[2] = s[0], *o = 255;
        break;
    case kPngPalette:
        // An index past the palette keeps the colour of the pixel before.
        for (int32_t x = 0; x < width; x++, s += 1, d += 4, o += 4) {
            // With two colours in the palette, the indices 1, 5, 0 give colour 1 twice and then
            // colour 0.
            if (*s < pal.count)
                pal.r = pal.entries[3 * *s], pal.g = pal.entries[3 * *s + 1], pal.b = pal.entries[3 * *s + 2];
            d[0] = pal.b, d[1] = pal.g, d[2] = pal.r, *o = 255;
        }
        break;
    }
}

// Inflates the image data row by row straight into the offscreen, so that
// only two rows are held besides it. The stream must give exactly height
// rows of (row bytes + 1) bytes and then end.
static bool DecodeRows(Handle compressed, GrafPort *off, int32_t width, int32_t height, uint32_t colourType,
                       Handle palette)
{
    int32_t bpp = BytesPerPixel(colourType);
    size_t rowBytes = (size_t)width * bpp;
    Size have = GetTailleHandle(compressed);
    // The added 4096 bytes leave room for tiny images. For 1000 compressed bytes the rows may take
    // up to 1,104,096 bytes.
    if ((uint64_t)(rowBytes + 1) * height > (uint64_t)have * kMaxInflateRatio + 4096)
        return false;
    uint8_t *pixels = nullptr, *opacity = nullptr;
    uint32_t rb = 0, orb = 0;
    OffscreenGetInfo(off, nullptr, &pixels, &rb, nullptr, &opacity, &orb, nullptr, nullptr);
    // One block holds a raw row with its filter byte and two rebuilt rows. Being zeroed, it also
    // supplies the blank row that the first row's filter refers to.
    uint8_t *work = (uint8_t *)calloc(3 * rowBytes + 1, 1);
    if (!pixels || !opacity || !work) {
        free(work);
        return false;
    }
    uint8_t *raw = work, *previous = work + rowBytes + 1, *current = previous + rowBytes;
    // The division drops an incomplete last entry: 7 bytes count as two colours.
    PaletteState pal = {palette ? (const uint8_t *)*palette : nullptr, palette ? GetTailleHandle(palette) / 3 : 0,
                        0, 0, 0};
    z_stream zs;
    memset(&zs, 0, sizeof zs);
    bool ok = inflateInit(&zs) == Z_OK;
    if (!ok) {
        free(work);
        return false;
    }
    zs.next_in = (Bytef *)*compressed;
    // zlib gets all the input at once, so it never needs refilling and a stream that runs short
    // shows up as an error status.
    zs.avail_in = (uInt)have;
    int status = Z_OK;
    for (int32_t y = 0; ok && y < height; y++) {
        zs.next_out = raw;
        zs.avail_out = (uInt)(rowBytes + 1);
        // One call may deliver only part of a row. The loop goes on until the row is full or zlib
        // reports something other than Z_OK, such as the end of the stream or input that ran out.
        while (zs.avail_out > 0 && status == Z_OK)
            status = inflate(&zs, Z_NO_FLUSH);
        // The stream may end together with the last row. If it ends sooner, the next row's loop
        // does not run, its buffer stays unfilled and the image is refused.
        ok = zs.avail_out == 0 && (status == Z_OK || status == Z_STREAM_END) &&
             Unfilter(raw[0], raw + 1, previous, current, (int32_t)rowBytes, bpp);
        if (ok)
            FillRow(current, pixels + (size_t)y * rb, opacity + (size_t)y * orb, width, colourType, pal);
        // The row just rebuilt becomes the row above, and its older partner is overwritten next.
        uint8_t *t = previous;
        previous = current, current = t;
    }
    // zlib can fill the last row before it has read the end marker. It is given one spare byte of
    // room: the end must be reached with that byte unused, which also means the stream's own
    // checksum matched.
    if (ok && status != Z_STREAM_END) {
        // Nothing may follow the last row but the end of the stream.
        uint8_t extra;
        zs.next_out = &extra;
        zs.avail_out = 1;
        ok = inflate(&zs, Z_FINISH) == Z_STREAM_END && zs.avail_out == 1;
    }
    inflateEnd(&zs);
    free(work);
    return ok;
}

// Runs PNGDecode, creates an offscreen with an opacity plane and lets DecodeRows fill it. The
// caller owns the returned port. On failure null is returned and the partly filled port is closed.
extern "C" GrafPort *ConvertPNGToOffscreen(Handle h)
{
    gLastPngError[0] = 0;
    Rect bounds;
    uint32_t colourType = 0;
    uint16_t depth = 0;
    Handle palette = nullptr;
    Handle compressed = PNGDecode(h, &bounds, &colourType, &depth, &palette, gLastPngError);
    // PNGDecode lets depth 1 through, but FillRow reads whole bytes per sample. The message goes
    // to TeloErreur, and GetLastPNGError stays null for this case.
    if (compressed && depth == 1) {
        TeloErreur("%s", kBitDepthOneMessage);
        DisposeHandleMem(compressed);
        compressed = nullptr;
    }
    GrafPort *off = nullptr;
    if (compressed) {
        off = OffscreenCreate(&bounds);
        if (off) {
            OffscreenCreateAlpha(off);
            if (!DecodeRows(compressed, off, bounds.right, bounds.bottom, colourType, palette)) {
                TeloClosePortOffscreen(off);
                off = nullptr;
            }
        }
        DisposeHandleMem(compressed);
    }
    // Released here on every path, since PNGDecode can fail after it has already made the palette.
    DisposeHandleMem(palette);
    return off;
}

// Gives the text of the latest ConvertPNGToOffscreen call, in a buffer the next call overwrites.
// Only PNGDecode writes to it, so a null port may come with a null text, for instance when the
// image data does not inflate properly.
extern "C" const char *GetLastPNGError(void)
{
    return gLastPngError[0] ? gLastPngError : nullptr;
}

// Expects a pointer to the first data byte of IHDR, with at least eight bytes readable: width,
// then height.
static void SetPngRect(Rect *r, const uint8_t *ihdr)
{
    r->top = 0, r->left = 0;
    r->right = (int16_t)(GetBE32(ihdr) & 0xFFFF);
    r->bottom = (int16_t)(GetBE32(ihdr + 4) & 0xFFFF);
}

// Reads the size without decoding or checking CRCs. Returns 1 when an IHDR is found; otherwise 0,
// with r untouched.
extern "C" int32_t GetRectDataPng(Handle h, Rect *r)
{
    if (!IsPNGInHandle(h) || !r)
        return 0;
    const uint8_t *data = (const uint8_t *)*h;
    uint64_t size = (uint64_t)GetTailleHandle(h), at = 8;
    while (at + 8 <= size) {
        uint32_t length = GetBE32(data + at), type = GetBE32(data + at + 4);
        if (type == kPngChunkIHDR) {
            // Sixteen bytes are the chunk's length and type plus the two sides.
            if (at + 16 > size)
                return 0;
            SetPngRect(r, data + at + 8);
            return 1;
        }
        // Skips length, type, body and CRC. Every step moves at least 12 bytes forward, so the
        // walk ends even on empty chunks.
        at += 12 + (uint64_t)length;
    }
    return 0;
}

// The same search on a file, reading only chunk headers and seeking over the bodies, so a large
// picture is not loaded to learn its size.
extern "C" int32_t GetRectFilePng(const char *path, Rect *r)
{
    FILE *f = path && r ? Telofopen(path, "rb") : nullptr;
    if (!f)
        return 0;
    int32_t found = 0;
    uint8_t head[8];
    if (fread(head, 1, 8, f) == 8 && memcmp(head, kPngSignature, 8) == 0) {
        while (fread(head, 1, 8, f) == 8) {
            if (GetBE32(head + 4) == kPngChunkIHDR) {
                uint8_t sides[8];
                if (fread(sides, 1, 8, f) == 8) {
                    SetPngRect(r, sides);
                    found = 1;
                }
                break;
            }
            // The length and type have been read already; what remains of the chunk is its body
            // and the four CRC bytes.
            if (fseeko(f, (off_t)GetBE32(head) + 4, SEEK_CUR) != 0)
                break;
        }
    }
    fclose(f);
    return found;
}

// --- Writer ---

// Appends one chunk; false when the data is missing or memory ran out.
static bool AddChunk(Handle stream, Handle data, uint32_t type, bool freeData)
{
    // Accepting null data lets callers pass the result of an allocation or of FilteredImage
    // directly and test only the outcome of AddChunk.
    if (!stream || !data)
        return false;
    uint32_t length = (uint32_t)GetTailleHandle(data);
    uint8_t head[8];
    PutBE32(head, length);
    PutBE32(head + 4, type);
    uint32_t crc = PNGCrc32(PNGCrc32(0, head + 4, 4), *data, length);
    uint8_t tail[4];
    PutBE32(tail, crc);
    // A failure midway can leave part of a chunk in the stream, so the stream is only fit to be
    // discarded; WriteStream does that.
    bool ok = TeloAppendPtrToHandle(head, stream, 8) && TeloAppendPtrToHandle(*data, stream, (Size)length) &&
              TeloAppendPtrToHandle(tail, stream, 4);
    if (freeData)
        DisposeHandleMem(data);
    return ok;
}

extern "C" void PNGAddChunk(Handle stream, Handle data, uint32_t type, Boolean freeData)
{
    AddChunk(stream, data, type, freeData);
}

// Copies the bytes into a new handle; null when memory is short, which AddChunk then reports as
// false.
static Handle BytesHandle(const void *bytes, size_t n)
{
    Handle h = NewHandleMem((Size)n, kTagPngWork);
    if (h && n)
        memcpy(*h, bytes, n);
    return h;
}

// Writes the filtered bytes without the leading type byte. For the first row `previous` must be a
// row of zeros. A type outside 1 to 4 copies the row unchanged.
extern "C" void PNGFilterRow(int32_t type, const uint8_t *previous, const uint8_t *current, uint8_t *out,
                             int32_t length, int32_t bpp)
{
    // The bytes of the first pixel have no left neighbour. With three bytes per pixel, type 1
    // turns 10 20 30 12 20 29 into 10 20 30 2 0 255.
    int32_t lead = bpp < length ? bpp : length;
    switch (type) {
    case 1:
        memcpy(out, current, (size_t)lead);
        for (int32_t x = bpp; x < length; x++)
            out[x] = (uint8_t)(current[x] - current[x - bpp]);
        break;
    case 2:
        for (int32_t x = 0; x < length; x++)
            out[x] = (uint8_t)(current[x] - previous[x]);
        break;
    case 3:
        for (int32_t x = 0; x < lead; x++)
            out[x] = (uint8_t)(current[x] - (previous[x] >> 1));
        for (int32_t x = bpp; x < length; x++)
            out[x] = (uint8_t)(current[x] - ((current[x - bpp] + previous[x]) >> 1));
        break;
    case 4:
        for (int32_t x = 0; x < lead; x++)
            out[x] = (uint8_t)(current[x] - previous[x]);
        for (int32_t x = bpp; x < length; x++)
            out[x] = (uint8_t)(current[x] - PNGPaethPredictor(current[x - bpp], previous[x], previous[x - bpp]));
        break;
    default:
        memcpy(out, current, (size_t)length);
        break;
    }
}

// The row filtered by `type` as PNGFilterRow filters it, and its score: the
// sum of the filtered bytes taken as signed values (the smaller, the better
// the row compresses). The filtering stops once the score reaches `limit`,
// the best score of the filters tried before: this one cannot win then,
// and the score returned is `limit`. (On a page of music most rows are
// blank or repeat the row above, and the first filter to give 0 ends the
// choice.)
template <class Predictor>
static uint32_t ScoredRow(const uint8_t *previous, const uint8_t *current, uint8_t *out, int32_t length,
                          int32_t bpp, uint32_t limit, Predictor predict)
{
    uint32_t sum = 0;
    for (int32_t x = 0; x < length; x++) {
        // Neighbours left of the row count as 0, which gives the same bytes as the separate
        // first-pixel loops of PNGFilterRow.
        const int32_t a = x >= bpp ? current[x - bpp] : 0, c = x >= bpp ? previous[x - bpp] : 0;
        const uint8_t v = (uint8_t)(current[x] - predict(a, (int32_t)previous[x], c));
        out[x] = v;
        // Read as signed, 255 is -1 and adds only 1, so small steps down cost as little as small
        // steps up.
        sum += (uint32_t)abs((int8_t)v);
        // Stopping here leaves `out` half written. The caller copies it only when the score is
        // below the limit, so that is never seen.
        if (sum >= limit)
            return limit;
    }
    return sum;
}

static uint32_t FilterRowScored(int32_t type, const uint8_t *previous, const uint8_t *current, uint8_t *out,
                                int32_t length, int32_t bpp, uint32_t limit)
{
    // Each case hands ScoredRow its own predictor from left, above and above left. Type 0 predicts
    // 0, so the row passes through as it is and is scored on its plain values.
    switch (type) {
    case 1: return ScoredRow(previous, current, out, length, bpp, limit, [](int32_t a, int32_t, int32_t) { return a; });
    case 2: return ScoredRow(previous, current, out, length, bpp, limit, [](int32_t, int32_t b, int32_t) { return b; });
    case 3:
        return ScoredRow(previous, current, out, length, bpp, limit,
                         [](int32_t a, int32_t b, int32_t) { return (a + b) >> 1; });
    case 4:
        return ScoredRow(previous, current, out, length, bpp, limit,
                         [](int32_t a, int32_t b, int32_t c) { return (int32_t)PNGPaethPredictor(a, b, c); });
    default:
        return ScoredRow(previous, current, out, length, bpp, limit, [](int32_t, int32_t, int32_t) { return 0; });
    }
}

// The palette in order of first appearance, with an open-addressed index
// so that each pixel finds its entry without a walk through the list.
enum { kPaletteSlots = 1024 };

// What the writer knows about an image. `samples` must match `colourType`, because rows are sized
// by one and filled by the other. Palette and slots are used for indexed images only and must
// start zeroed, as 0 marks a free slot.
struct PngImage {
    int32_t width, height;
    int32_t colourType, samples;
    uint8_t palette[3 * kMaxPaletteColours];
    int32_t paletteCount;
    uint32_t slotKey[kPaletteSlots]; // 0x01RRGGBB, 0 for a free slot
    uint8_t slotIndex[kPaletteSlots];
};

// Takes the pixel in blue, green, red order. The bit above the colour keeps black (0x01000000)
// apart from the 0 of a free slot.
static uint32_t ColourKey(const uint8_t *bgr)
{
    return 0x01000000u | (uint32_t)bgr[2] << 16 | (uint32_t)bgr[1] << 8 | bgr[0];
}

// The slot holding the colour, or the free slot where it belongs.
static uint32_t PaletteSlot(const PngImage &image, uint32_t key)
{
    // The product wraps at 32 bits and its top ten bits give a slot from 0 to 1023. The shift has
    // to change along with kPaletteSlots.
    uint32_t slot = (key * 2654435761u) >> 22;
    // Tries the following slots in turn, going round at the end. At most 255 of the 1024 are ever
    // taken, so a free one always stops the search.
    while (image.slotKey[slot] && image.slotKey[slot] != key)
        slot = (slot + 1) & (kPaletteSlots - 1);
    return slot;
}

// Samples of row y into out, by colour type.
typedef void (*RowReader)(const void *context, const PngImage &image, int32_t y, uint8_t *out);

// Filters every row into one handle of height x (rowBytes + 1) bytes and
// compresses it; null when memory is short or compression fails.
static Handle FilteredImage(const PngImage &image, RowReader read, const void *context)
{
    int64_t rowBytes = (int64_t)image.width * image.samples;
    // Computed in 64 bits and held to INT32_MAX before the size is narrowed for the allocation.
    if ((rowBytes + 1) * image.height > INT32_MAX)
        return nullptr;
    Handle all = NewHandleMem((Size)((rowBytes + 1) * image.height), kTagPngWork);
    uint8_t *previous = (uint8_t *)NewPtrMemClear((Size)rowBytes + 1, kTagPngWork);
    uint8_t *current = (uint8_t *)NewPtrMemClear((Size)rowBytes + 1, kTagPngWork);
    uint8_t *filtered = (uint8_t *)NewPtrMemClear((Size)rowBytes + 1, kTagPngWork);
    bool ok = all && previous && current && filtered;
    if (ok) {
        int32_t n = (int32_t)rowBytes;
        for (int32_t y = 0; y < image.height; y++) {
            read(context, image, y, current);
            uint8_t *to = (uint8_t *)*all + (size_t)y * (rowBytes + 1);
            int32_t best = 0;
            // The first row is left out, because `previous` holds only zeros then and not a real
            // row.
            if (y > 0 && n > 0 && memcmp(current, previous, (size_t)n) == 0) {
                // A row that repeats the one above (most rows of a page):
                // "up" filters it to zeros, which no filter beats, and the
                // two tried before it reach 0 only on a row of zeros, which
                // is kept as it is.
                const bool zeros = current[0] == 0 && (n == 1 || memcmp(current, current + 1, (size_t)n - 1) == 0);
                best = zeros ? 0 : 2;
                memset(to + 1, 0, (size_t)n);
            } else if (y > 0) {
                uint32_t bestScore = 0xFFFFFFFFu;
                // Types are tried from 0 upwards and must score strictly lower to win, which gives
                // ties to the lower type. A score of 0 cannot be bettered and ends the search.
                for (int32_t type = 0; type <= 4 && bestScore > 0; type++) {
                    uint32_t s = FilterRowScored(type, previous, current, filtered, n, image.samples, bestScore);
                    if (s < bestScore) {
                        bestScore = s, best = type;
                        memcpy(to + 1, filtered, (size_t)n);
                    }
                }
            } else {
                // The first row is stored unfiltered, so `best` stays 0.
                memcpy(to + 1, current, (size_t)n);
            }
            // Each stored row begins with its filter type, which the reader needs to undo the
            // filtering.
            to[0] = (uint8_t)best;
            // The swap spares a copy, but it means the row reader must fill the whole row:
            // `current` still holds older samples.
            uint8_t *t = previous;
            previous = current, current = t;
        }
    }
    DisposePtrMem((Ptr)previous);
    DisposePtrMem((Ptr)current);
    DisposePtrMem((Ptr)filtered);
    if (!ok) {
        DisposeHandleMem(all);
        return nullptr;
    }
    Handle zipped = TeloZipHandleAndFree(all);
    // When compression gives null, the uncompressed rows still belong to this function and are
    // released here.
    if (!zipped)
        DisposeHandleMem(all);
    return zipped;
}

// Adds one text chunk. Missing or empty text counts as success and writes nothing.
static bool AddText(Handle stream, const char *keyword, const char *text)
{
    if (!text || !*text)
        return true;
    size_t k = strlen(keyword), n = strlen(text);
    char *converted = (char *)malloc(n + 1);
    if (!converted)
        return false;
    // The conversion works in place, so it is done on a copy and the length is measured again
    // afterwards.
    memcpy(converted, text, n + 1);
    UTFToWindows(converted);
    n = strlen(converted);
    Handle data = NewHandleMem((Size)(k + 1 + n), kTagPngWork);
    if (data) {
        // The body is the keyword, its zero byte as separator, then the text without a terminator:
        // "Title" with "Ab" takes 5 + 1 + 2 = 8 bytes.
        memcpy(*data, keyword, k + 1);
        memcpy(*data + k + 1, converted, n);
    }
    free(converted);
    return AddChunk(stream, data, kPngChunkTEXT, true);
}

// Builds the complete file in memory: signature, header, texts, palette, image data, end. With
// `texts` null no text chunk is written at all, not even the application name. The caller owns the
// result.
static Handle WriteStream(const PngImage &image, RowReader read, const void *context, const char *const texts[4])
{
    Handle stream = NewHandleMem(0, kTagPngStream);
    if (!stream)
        return nullptr;
    bool ok = TeloAppendPtrToHandle(kPngSignature, stream, sizeof kPngSignature);
    uint8_t ihdr[kIhdrLength] = {0};
    PutBE32(ihdr, (uint32_t)image.width);
    PutBE32(ihdr + 4, (uint32_t)image.height);
    // Eight bits per sample. The last three header bytes stay zero: standard compression, standard
    // filters and no interlacing.
    ihdr[8] = 8;
    ihdr[9] = (uint8_t)image.colourType;
    // The call stands before `&& ok` so that it runs even after an earlier failure and releases
    // the handle just made for it. The image data below has `ok` first instead, so rows are not
    // filtered for a stream already lost.
    ok = AddChunk(stream, BytesHandle(ihdr, sizeof ihdr), kPngChunkIHDR, true) && ok;
    if (texts) {
        ok = AddText(stream, "Software", teloSettings.applicationName) && ok;
        ok = AddText(stream, "Copyright", kCopyrightNotice) && ok;
        ok = AddText(stream, "Title", texts[0]) && ok;
        ok = AddText(stream, "Author", texts[1]) && ok;
        ok = AddText(stream, "Description", texts[2]) && ok;
        ok = AddText(stream, "Comment", texts[3]) && ok;
    }
    if (ok && image.colourType == kPngPalette)
        ok = AddChunk(stream, BytesHandle(image.palette, (size_t)image.paletteCount * 3), kPngChunkPLTE, true);
    // A stream without its image data is no PNG: any failure gives null.
    ok = ok && AddChunk(stream, FilteredImage(image, read, context), kPngChunkIDAT, true);
    ok = ok && AddChunk(stream, NewHandleMem(0, kTagPngWork), kPngChunkIEND, true);
    if (!ok) {
        DisposeHandleMem(stream);
        return nullptr;
    }
    return stream;
}

// Borrowed pointers into an offscreen's planes, valid while the port lives. Both planes use four
// bytes per pixel; their row lengths may differ.
struct OffscreenPixels {
    const uint8_t *base;
    const uint8_t *opacity; // null without an opacity plane
    uint32_t rowBytes, opacityRowBytes;
};

// Turns a row stored as blue, green, red into PNG's red, green, blue order. Without an opacity
// plane, types with alpha get 255.
static void ReadOffscreenRow(const void *context, const PngImage &image, int32_t y, uint8_t *out)
{
    const OffscreenPixels &px = *(const OffscreenPixels *)context;
    const uint8_t *p = px.base + (size_t)y * px.rowBytes;
    const uint8_t *o = px.opacity ? px.opacity + (size_t)y * px.opacityRowBytes : nullptr;
    int32_t w = image.width;
    switch (image.colourType) {
    case kPngRGBA:
        for (int32_t x = 0; x < w; x++, p += 4)
            *out++ = p[2], *out++ = p[1], *out++ = p[0], *out++ = o ? o[4 * x] : 255;
        break;
    case kPngRGB:
        for (int32_t x = 0; x < w; x++, p += 4)
            *out++ = p[2], *out++ = p[1], *out++ = p[0];
        break;
    case kPngPalette:
        // ChooseColourType entered every colour of the image before choosing the palette type, so
        // the slot found here is an occupied one.
        for (int32_t x = 0; x < w; x++, p += 4)
            *out++ = image.slotIndex[PaletteSlot(image, ColourKey(p))];
        break;
    case kPngGreyAlpha:
        for (int32_t x = 0; x < w; x++, p += 4)
            *out++ = (uint8_t)((p[0] + p[1] + p[2]) / 3), *out++ = o ? o[4 * x] : 255;
        break;
    default:
        for (int32_t x = 0; x < w; x++, p += 4)
            *out++ = (uint8_t)((p[0] + p[1] + p[2]) / 3);
        break;
    }
}

// Colour type and palette for the offscreen's pixels.
static void ChooseColourType(PngImage &image, const OffscreenPixels &px, bool withAlpha, bool keepTrueColour)
{
    // Skips the search for a smaller form, even for a picture that is all grey.
    if (keepTrueColour) {
        image.colourType = withAlpha ? kPngRGBA : kPngRGB;
        return;
    }
    bool grey = true;
    // Grey is tried before the palette, since it needs one byte per pixel too but no PLTE. It
    // holds only if all three bytes agree in every pixel, so the average taken later gives back
    // the exact value.
    for (int32_t y = 0; y < image.height && grey; y++) {
        const uint8_t *p = px.base + (size_t)y * px.rowBytes;
        for (int32_t x = 0; x < image.width && grey; x++, p += 4)
            grey = p[0] == p[1] && p[1] == p[2];
    }
    if (grey) {
        image.colourType = withAlpha ? kPngGreyAlpha : kPngGrey;
        return;
    }
    // Colour with alpha has no palette form here, because no transparency is written for palette
    // entries.
    if (withAlpha) {
        image.colourType = kPngRGBA;
        return;
    }
    // Colours in order of first appearance; the scan stops at the end of
    // the row where the 256th colour shows up.
    int32_t count = 0;
    for (int32_t y = 0; y < image.height && count < 256; y++) {
        const uint8_t *p = px.base + (size_t)y * px.rowBytes;
        for (int32_t x = 0; x < image.width && count < 256; x++, p += 4) {
            uint32_t key = ColourKey(p), slot = PaletteSlot(image, key);
            if (image.slotKey[slot])
                continue;
            // A 256th colour is not entered; it only raises the count to 256, which ends both
            // loops and selects RGB. Stored indices therefore run from 0 to 254.
            if (count < kMaxPaletteColours) {
                image.slotKey[slot] = key;
                image.slotIndex[slot] = (uint8_t)count;
                image.palette[3 * count] = p[2];
                image.palette[3 * count + 1] = p[1];
                image.palette[3 * count + 2] = p[0];
                image.paletteCount = count + 1;
            }
            count++;
        }
    }
    image.colourType = count > kMaxPaletteColours ? kPngRGB : kPngPalette;
}

static int32_t SamplesOf(int32_t colourType)
{
    return BytesPerPixel((uint32_t)colourType);
}

// Encodes an offscreen as a PNG the caller owns, in the smallest colour type ChooseColourType
// finds unless true colour is asked for. Null for a missing port, an unexpected pixel layout or
// lack of memory.
extern "C" Handle CvtOffscreenToPngHandle(GrafPort *offscreen, Boolean withAlpha, Boolean keepTrueColour,
                                          const char *comment, const char *title, const char *author,
                                          const char *description)
{
    if (!offscreen)
        return nullptr;
    OffscreenPixels px = {};
    uint8_t *base = nullptr, *opacity = nullptr;
    uint16_t step = 0;
    Rect physical = {0, 0, 0, 0};
    OffscreenGetInfo(offscreen, nullptr, &base, &px.rowBytes, &step, &opacity, &px.opacityRowBytes, nullptr,
                     &physical);
    px.base = base, px.opacity = opacity;
    // Kept off the stack: the palette index alone is 5 KB.
    PngImage *image = (PngImage *)calloc(1, sizeof(PngImage));
    if (!image)
        return nullptr;
    image->width = physical.right - physical.left;
    image->height = physical.bottom - physical.top;
    Handle stream = nullptr;
    // The readers step four bytes per pixel, so another pixel size is refused, as is a row too
    // short for the width.
    if (px.base && step == 4 && image->width > 0 && image->height > 0 &&
        (int64_t)image->width * 4 <= (int64_t)px.rowBytes) {
        ChooseColourType(*image, px, withAlpha, keepTrueColour);
        image->samples = SamplesOf(image->colourType);
        // WriteStream pairs these by position with Title, Author, Description and Comment, which
        // is not the order of the parameters.
        const char *texts[4] = {title, author, description, comment};
        stream = WriteStream(*image, ReadOffscreenRow, &px, texts);
    }
    free(image);
    return stream;
}

// Rows are expected back to back, width x 4 bytes each with no padding, already in PNG's order.
static void ReadRGBARow(const void *context, const PngImage &image, int32_t y, uint8_t *out)
{
    memcpy(out, (const uint8_t *)context + (size_t)y * image.width * 4, (size_t)image.width * 4);
}

// Encodes bare RGBA samples with no text chunks and no search for a smaller colour type; alpha is
// kept even when it is 255 throughout.
extern "C" Handle TeloPngEncodeRGBA(const uint8_t *rgba, int32_t width, int32_t height)
{
    if (!rgba || width <= 0 || height <= 0)
        return nullptr;
    PngImage *image = (PngImage *)calloc(1, sizeof(PngImage));
    if (!image)
        return nullptr;
    image->width = width;
    image->height = height;
    image->colourType = kPngRGBA;
    image->samples = 4;
    Handle stream = WriteStream(*image, ReadRGBARow, rgba, nullptr);
    free(image);
    return stream;
}

extern "C" void CvtCurrentPortToPngFile(const char *path)
{
    GrafPort *port = nullptr;
    TeloGetPortOffscreen(&port);
    Handle png = port && path ? CvtOffscreenToPngHandle(port, false, false, "", "", "", "") : nullptr;
    if (!png)
        return;
    // Written beside the target and renamed, so a failed write never leaves
    // a truncated picture under the chosen name.
    size_t n = strlen(path);
    // The suffix takes five bytes and the terminator one, which fits in the eight added.
    char *temp = (char *)malloc(n + 8);
    if (temp) {
        snprintf(temp, n + 8, "%s.part", path);
        FILE *f = Telofopen(temp, "wb");
        Size size = GetTailleHandle(png);
        bool ok = f && fwrite(*png, 1, (size_t)size, f) == (size_t)size;
        // Buffered data may reach the disk only on closing, so a failed close counts as a failed
        // write and prevents the rename.
        if (f && fclose(f) != 0)
            ok = false;
        // The target is replaced only after a complete write; in every other case the partial file
        // is removed.
        if (!(ok && rename(temp, path) == 0))
            remove(temp);
        free(temp);
    }
    DisposeHandleMem(png);
}
