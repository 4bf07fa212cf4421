// PNG through the toolbox's own writer and a small reader over zlib. The
// reader trusts nothing in the file: chunk lengths are checked against the
// data, the image is capped in size and the inflated rows must come out at
// exactly their expected length.
#include "GrImageData.h"

#include "Memory.h"
#include "PngCodec.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

// Writing wraps TeloPngEncodeRGBA and copies its handle into a malloc'd block. Reading goes in
// stages: the chunk walk collects header, palette and joined IDAT data, zlib inflates it, Unfilter
// restores the rows in place, and a last loop widens each pixel to RGBA. Nothing is allocated for
// pixels until the header has passed its checks.
enum {
    kMaxPixels = 64 * 1024 * 1024,
    kIhdrLength = 13
};

static uint32_t BE32(const uint8_t *p) { return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]; }

extern "C" void *GrRawDataToImage(const void *pixels, int32_t width, int32_t height, const char *type, int32_t,
                                  int32_t, int32_t *length)
{
    if (length)
        *length = 0;
    if (!pixels || !type || strcmp(type, "png") != 0)
        return nullptr;
    Handle png = TeloPngEncodeRGBA((const uint8_t *)pixels, width, height);
    if (!png)
        return nullptr;
    Size n = GetTailleHandle(png);
    // The caller releases the result with free, so a handle's block can't be returned directly;
    // length stays 0 unless the copy succeeds.
    void *out = malloc((size_t)n);
    if (out) {
        memcpy(out, *png, (size_t)n);
        if (length)
            *length = n;
    }
    DisposeHandleMem(png);
    return out;
}

static int32_t Channels(int32_t colourType)
{
    // Bytes per pixel at 8 bits a sample; a palette pixel is one index. The 0 for other colour
    // types is what makes the header check refuse them.
    switch (colourType) {
    case 0: return 1;
    case 2: return 3;
    case 3: return 1;
    case 4: return 2;
    case 6: return 4;
    default: return 0;
    }
}

// Undoes the row filters in place; false on an unknown filter type.
static bool Unfilter(uint8_t *data, int32_t height, int32_t rowBytes, int32_t bpp)
{
    const uint8_t *previous = nullptr;
    for (int32_t y = 0; y < height; y++) {
        // Each row is preceded by its filter byte, hence the stride of rowBytes + 1.
        uint8_t *row = data + (size_t)y * (rowBytes + 1);
        uint8_t type = row[0];
        uint8_t *x = row + 1;
        for (int32_t i = 0; i < rowBytes; i++) {
            // a is the byte one pixel to the left, b the one above, c the one above a; outside the
            // image they are 0. Rows must run from the top and bytes from the left, because these
            // neighbours have to be restored already. With bpp 3 and type 1, the bytes 10 20 30 5
            // 5 5 become 10 20 30 15 25 35.
            int32_t a = i >= bpp ? x[i - bpp] : 0, b = previous ? previous[i] : 0;
            int32_t c = previous && i >= bpp ? previous[i - bpp] : 0;
            switch (type) {
            case 0: break;
            case 1: x[i] = (uint8_t)(x[i] + a); break;
            case 2: x[i] = (uint8_t)(x[i] + b); break;
            case 3: x[i] = (uint8_t)(x[i] + (a + b) / 2); break;
            case 4: x[i] = (uint8_t)(x[i] + PNGPaethPredictor(a, b, c)); break;
            default: return false;
            }
        }
        previous = x;
    }
    return true;
}

extern "C" void *GrImageToRawData(const void *data, int32_t length, const char *type, int32_t *width,
                                  int32_t *height)
{
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    const uint8_t *p = (const uint8_t *)data;
    // A null type is accepted; apart from "gif", the signature decides and not the type.
    if (!p || length < 8 || (type && strcmp(type, "gif") == 0) || memcmp(p, kPngSignature, 8) != 0)
        return nullptr;
    uint32_t w = 0, h = 0;
    int32_t colourType = -1, paletteCount = 0;
    uint8_t palette[256 * 3] = {0};
    uint8_t *idat = nullptr;
    size_t idatSize = 0;
    bool ended = false, bad = false;
    size_t at = 8;
    while (!ended && !bad && at + 12 <= (size_t)length) {
        uint32_t n = BE32(p + at), chunk = BE32(p + at + 4);
        const uint8_t *body = p + at + 8;
        // The 12 bytes are length, type and checksum; the checksum is not compared. The loop
        // condition guarantees that the subtraction can't wrap below zero.
        if (n > (size_t)length - at - 12) {
            bad = true;
            break;
        }
        if (chunk == kPngChunkIHDR) {
            if (n != kIhdrLength) {
                bad = true;
                break;
            }
            w = BE32(body), h = BE32(body + 4);
            colourType = body[9];
            // Bit depth must be 8, and compression, filter method and interlacing must be 0.
            if (body[8] != 8 || body[10] || body[11] || body[12] || !Channels(colourType))
                bad = true;
        } else if (chunk == kPngChunkPLTE) {
            if (n % 3 || n > sizeof palette)
                bad = true;
            else
                memcpy(palette, body, n), paletteCount = (int32_t)(n / 3);
        } else if (chunk == kPngChunkIDAT) {
            // Image data may be split over several IDAT chunks that form one zlib stream. The
            // extra byte keeps the requested size above zero for an empty chunk, and if realloc
            // fails the old block is still held and freed below.
            uint8_t *grown = (uint8_t *)realloc(idat, idatSize + n + 1);
            if (!grown) {
                bad = true;
                break;
            }
            idat = grown;
            memcpy(idat + idatSize, body, n);
            idatSize += n;
        } else if (chunk == kPngChunkIEND) {
            ended = true;
        }
        at += (size_t)n + 12;
    }
    // The product is taken in 64 bits, and the cap on it also keeps rowBytes within 32 bits: at
    // most 67108864 * 4. A missing IEND is tolerated.
    if (bad || colourType < 0 || !idat || w == 0 || h == 0 || (uint64_t)w * h > kMaxPixels ||
        (colourType == 3 && paletteCount == 0)) {
        free(idat);
        return nullptr;
    }
    int32_t channels = Channels(colourType);
    int32_t rowBytes = (int32_t)w * channels;
    uLongf rawSize = (uLongf)(rowBytes + 1) * h;
    uint8_t *raw = (uint8_t *)malloc(rawSize);
    uint8_t *out = (uint8_t *)malloc((size_t)w * h * 4);
    uLongf got = rawSize;
    // An RGB image of 3 by 2 needs (9 + 1) * 2 = 20 bytes. Fewer would leave unset memory in the
    // rows, so got must match before Unfilter runs.
    bool ok = raw && out && uncompress(raw, &got, idat, (uLong)idatSize) == Z_OK && got == rawSize &&
              Unfilter(raw, (int32_t)h, rowBytes, channels);
    free(idat);
    if (!ok) {
        free(raw);
        free(out);
        return nullptr;
    }
    for (uint32_t y = 0; y < h; y++) {
        const uint8_t *s = raw + (size_t)y * (rowBytes + 1) + 1;
        uint8_t *d = out + (size_t)y * w * 4;
        for (uint32_t x = 0; x < w; x++, d += 4, s += channels) {
            switch (colourType) {
            case 0: d[0] = d[1] = d[2] = s[0], d[3] = 255; break;
            case 4: d[0] = d[1] = d[2] = s[0], d[3] = s[1]; break;
            case 2: d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255; break;
            case 6: memcpy(d, s, 4); break;
            default: {
                // An index beyond the palette takes colour 0, which exists because an empty
                // palette was refused above.
                int32_t i = s[0] < paletteCount ? s[0] : 0;
                d[0] = palette[3 * i], d[1] = palette[3 * i + 1], d[2] = palette[3 * i + 2], d[3] = 255;
            }
            }
        }
    }
    free(raw);
    if (width)
        *width = (int32_t)w;
    if (height)
        *height = (int32_t)h;
    return out;
}

// Null is accepted, so the result of a failed conversion can be passed too.
extern "C" void GrDisposeData(void *buffer) { free(buffer); }
