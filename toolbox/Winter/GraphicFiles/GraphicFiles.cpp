// The BMP and TGA writers of stb_image_write produce their file into a
// numbered memory stream ("GrStream" and its number) whose buffer grows in
// steps of 64 KB; the glue always uses stream 1 and takes its buffer. The
// JPEG road sizes its output so that the encoder can always start a band,
// and fails whole when the encoder refuses a band. Decoding checks the
// header's size against the limits, and that the data holds what the
// header announces, before anything is decoded.
#include "GraphicFiles.h"

#include "JpegEnc.h"

#include <gif_lib.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

// Not declared by stb_image_write's header outside its implementation.
extern "C" unsigned char *stbi_write_png_to_mem(const unsigned char *pixels, int stride, int x, int y, int n,
                                                int *length);

enum {
    kStreamStep = 64 * 1024,
    kStreamCount = 4,
    kGlueStream = 1,
    kStripRows = 64,
    // A 16-pixel-high band of 4:2:0 JPEG is checked against 48 bytes per
    // column of padded width; the extra room covers the final bytes.
    kJpegBandBytesPerColumn = 48,
    kJpegExtraRoom = 2048
};

// --- Memory streams ---

struct GrStream {
    char name[16];
    uint8_t *data;
    size_t length, capacity;
    bool failed;
};

static GrStream gStreams[kStreamCount];

static GrStream *GrStreamOpen(int32_t number)
{
    GrStream *s = &gStreams[number];
    free(s->data);
    memset(s, 0, sizeof *s);
    snprintf(s->name, sizeof s->name, "GrStream%d", number);
    s->data = (uint8_t *)malloc(kStreamStep);
    s->capacity = s->data ? kStreamStep : 0;
    s->failed = !s->data;
    return s;
}

static void GrStreamWrite(void *context, void *bytes, int size)
{
    GrStream *s = (GrStream *)context;
    if (s->failed || size <= 0)
        return;
    size_t need = s->length + (size_t)size;
    if (need > s->capacity) {
        size_t grown = (need + kStreamStep - 1) / kStreamStep * kStreamStep;
        uint8_t *p = (uint8_t *)realloc(s->data, grown);
        if (!p) {
            s->failed = true;
            return;
        }
        s->data = p, s->capacity = grown;
    }
    memcpy(s->data + s->length, bytes, (size_t)size);
    s->length = need;
}

// Hands the stream's buffer to the caller; null when it failed.
static uint8_t *GrStreamTake(int32_t number, int32_t *length)
{
    GrStream *s = &gStreams[number];
    uint8_t *data = s->failed || s->length > INT32_MAX ? nullptr : s->data;
    if (data)
        *length = (int32_t)s->length;
    else
        free(s->data);
    s->data = nullptr;
    s->length = s->capacity = 0;
    return data;
}

// --- Encoding ---

static void *EncodeBmp(const uint8_t *pixels, int32_t width, int32_t height, int32_t *length)
{
    // BMP keeps no alpha: each pixel is blended over magenta by its opacity,
    // the way stb_image_write blends four-component pixels for a 24-bit file.
    size_t count = (size_t)width * height;
    uint8_t *rgb = (uint8_t *)malloc(count * 3);
    if (!rgb)
        return nullptr;
    static const int32_t kBackground[3] = {255, 0, 255};
    for (size_t i = 0; i < count; i++)
        for (int32_t k = 0; k < 3; k++)
            rgb[3 * i + k] = (uint8_t)(kBackground[k] + ((pixels[4 * i + k] - kBackground[k]) * pixels[4 * i + 3]) / 255);
    GrStream *s = GrStreamOpen(kGlueStream);
    bool ok = stbi_write_bmp_to_func(GrStreamWrite, s, width, height, 3, rgb) != 0;
    free(rgb);
    uint8_t *out = GrStreamTake(kGlueStream, length);
    if (!ok) {
        free(out);
        *length = 0;
        return nullptr;
    }
    return out;
}

static void *EncodeTga(const uint8_t *pixels, int32_t width, int32_t height, int32_t *length)
{
    stbi_write_tga_with_rle = 0;
    GrStream *s = GrStreamOpen(kGlueStream);
    bool ok = stbi_write_tga_to_func(GrStreamWrite, s, width, height, 4, pixels) != 0;
    uint8_t *out = GrStreamTake(kGlueStream, length);
    if (!ok) {
        free(out);
        *length = 0;
        return nullptr;
    }
    return out;
}

static void *EncodeJpeg(const uint8_t *pixels, int32_t width, int32_t height, int32_t quality, int32_t *length)
{
    int64_t paddedWidth = ((int64_t)width + 15) / 16 * 16;
    int64_t capacity = (int64_t)width * height * 4;
    int64_t least = kJpegHeaderColour + kJpegBandBytesPerColumn * paddedWidth + kJpegExtraRoom;
    if (capacity < least)
        capacity = least;
    if (capacity > INT32_MAX || (int64_t)width * 3 * kStripRows > INT32_MAX)
        return nullptr;
    uint8_t *strip = (uint8_t *)malloc((size_t)width * 3 * kStripRows);
    uint8_t *out = (uint8_t *)malloc((size_t)capacity);
    int32_t size = (int32_t)capacity;
    JpegEncObject *enc = strip && out ? jpegEncAlloc(width, height, out, &size, quality, 1, 1) : nullptr;
    bool ok = enc != nullptr;
    if (strip && out && !enc)
        printf("Can't create JPEGENC Object\n");
    for (int32_t y = 0; ok && y < height; y += kStripRows) {
        int32_t rows = height - y < kStripRows ? height - y : kStripRows;
        const uint8_t *s = pixels + (size_t)y * width * 4;
        uint8_t *d = strip;
        for (size_t i = 0; i < (size_t)rows * width; i++, s += 4, d += 3)
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
        ok = jpegEncFeed(enc, strip, rows, width) == rows;
    }
    if (enc) {
        bool finished = jpegEncFree(enc, 1, ok ? 0 : 1) == 1;
        if (ok && !finished)
            printf("Can't Free JPEGENC Correctly\n");
        ok = ok && finished;
    }
    free(strip);
    if (!ok) {
        free(out);
        return nullptr;
    }
    *length = size;
    return out;
}

extern "C" void *GrRawDataToImage(const void *pixels, int32_t width, int32_t height, const char *type, int32_t,
                                  int32_t quality, int32_t *length)
{
    int32_t ignored = 0;
    if (!length)
        length = &ignored;
    *length = 0;
    const uint8_t *p = (const uint8_t *)pixels;
    if (!p || !type || width < 1 || height < 1 || (int64_t)width * height * 4 > INT32_MAX)
        return nullptr;
    if (strcmp(type, "png") == 0) {
        int n = 0;
        unsigned char *png = stbi_write_png_to_mem(p, width * 4, width, height, 4, &n);
        if (png)
            *length = n;
        return png;
    }
    if (strcmp(type, "bmp") == 0)
        return EncodeBmp(p, width, height, length);
    if (strcmp(type, "tga") == 0)
        return EncodeTga(p, width, height, length);
    if (strcmp(type, "jpg") == 0)
        return EncodeJpeg(p, width, height, quality, length);
    return nullptr;
}

// --- GIF ---

static int GifWrite(GifFileType *gif, const GifByteType *bytes, int size)
{
    GrStream *s = (GrStream *)gif->UserData;
    GrStreamWrite(s, (void *)bytes, size);
    return s->failed ? 0 : size;
}

// Indices into a palette of at most 256 colours: the image's own colours
// when it has few enough (a page of black, white and the greys of its
// edges keeps them exactly), else giflib's median cut. Pixels less than
// half opaque take one more entry, the transparent one.
static bool GifIndices(const uint8_t *pixels, size_t count, uint8_t *indices, GifColorType *colours,
                       int32_t *colourCount, int32_t *transparent)
{
    bool anyClear = false;
    for (size_t i = 0; i < count && !anyClear; i++)
        anyClear = pixels[4 * i + 3] < 128;
    const size_t limit = anyClear ? 255 : 256;
    std::unordered_map<uint32_t, uint8_t> seen;
    bool exact = true;
    for (size_t i = 0; i < count && exact; i++) {
        const uint8_t *p = pixels + 4 * i;
        if (p[3] < 128)
            continue;
        uint32_t key = (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
        auto found = seen.find(key);
        if (found != seen.end()) {
            indices[i] = found->second;
        } else if (seen.size() < limit) {
            colours[seen.size()] = GifColorType{p[0], p[1], p[2]};
            indices[i] = (uint8_t)seen.size();
            seen.emplace(key, (uint8_t)seen.size());
        } else {
            exact = false;
        }
    }
    int size = (int)seen.size();
    if (!exact) {
        uint8_t *planes = (uint8_t *)malloc(count * 3);
        if (!planes)
            return false;
        for (size_t i = 0; i < count; i++)
            for (int k = 0; k < 3; k++)
                planes[k * count + i] = pixels[4 * i + k];
        size = (int)limit;
        bool ok = GifQuantizeBuffer((unsigned)count, 1, &size, planes, planes + count, planes + 2 * count, indices,
                                    colours) == GIF_OK;
        free(planes);
        if (!ok)
            return false;
    }
    *transparent = -1;
    if (anyClear) {
        *transparent = size;
        colours[size++] = GifColorType{255, 255, 255};
        for (size_t i = 0; i < count; i++)
            if (pixels[4 * i + 3] < 128)
                indices[i] = (uint8_t)*transparent;
    }
    *colourCount = size;
    return true;
}

extern "C" void *GrRawDataToGif(const void *pixels, int32_t width, int32_t height, int32_t *length)
{
    int32_t ignored = 0;
    if (!length)
        length = &ignored;
    *length = 0;
    // A GIF's sides are 16-bit.
    if (!pixels || width < 1 || height < 1 || width > 65535 || height > 65535 ||
        (int64_t)width * height * 4 > INT32_MAX)
        return nullptr;
    size_t count = (size_t)width * height;
    uint8_t *indices = (uint8_t *)malloc(count);
    GifColorType colours[257] = {};
    int32_t colourCount = 0, transparent = -1;
    if (!indices || !GifIndices((const uint8_t *)pixels, count, indices, colours, &colourCount, &transparent)) {
        free(indices);
        return nullptr;
    }
    // The palette's size is a power of two, 2 at least.
    int32_t mapSize = 2;
    while (mapSize < colourCount)
        mapSize *= 2;
    ColorMapObject *map = GifMakeMapObject(mapSize, colours);
    GrStream *s = GrStreamOpen(kGlueStream);
    int error = 0;
    GifFileType *gif = map && !s->failed ? EGifOpen(s, GifWrite, &error) : nullptr;
    bool ok = gif != nullptr;
    if (ok && transparent >= 0) {
        GraphicsControlBlock control = {DISPOSAL_UNSPECIFIED, false, 0, transparent};
        GifByteType extension[4];
        size_t n = EGifGCBToExtension(&control, extension);
        EGifSetGifVersion(gif, true);
        ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK &&
             EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, (int)n, extension) == GIF_OK;
    } else if (ok) {
        ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int32_t y = 0; ok && y < height; y++)
        ok = EGifPutLine(gif, indices + (size_t)y * width, width) == GIF_OK;
    if (gif && EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    GifFreeMapObject(map);
    free(indices);
    uint8_t *out = GrStreamTake(kGlueStream, length);
    if (!ok) {
        free(out);
        *length = 0;
        return nullptr;
    }
    return out;
}

// --- Decoding ---

// What the first bytes say. TGA has no signature: data that stb_image
// takes and that carries none of the others' is TGA.
enum GrFormat { kGrUnknown, kGrPng, kGrJpeg, kGrGif, kGrBmp, kGrSigned, kGrTga };

static GrFormat SignedFormat(const uint8_t *b, int32_t n)
{
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n >= 8 && memcmp(b, kPng, 8) == 0)
        return kGrPng;
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
        return kGrJpeg;
    if (n >= 6 && (memcmp(b, "GIF87a", 6) == 0 || memcmp(b, "GIF89a", 6) == 0))
        return kGrGif;
    if (n >= 2 && b[0] == 'B' && b[1] == 'M')
        return kGrBmp;
    // Photoshop, Softimage PIC, binary PNM and Radiance HDR.
    if ((n >= 4 && (memcmp(b, "8BPS", 4) == 0 || memcmp(b, "\x53\x80\xF6\x34", 4) == 0)) ||
        (n >= 2 && b[0] == 'P' && (b[1] == '5' || b[1] == '6')) ||
        (n >= 10 && memcmp(b, "#?RADIANCE", 10) == 0) || (n >= 6 && memcmp(b, "#?RGBE", 6) == 0))
        return kGrSigned;
    return kGrUnknown;
}

static uint32_t LE16(const uint8_t *p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8; }
static uint32_t LE32(const uint8_t *p) { return LE16(p) | LE16(p + 2) << 16; }
static uint32_t BE32(const uint8_t *p) { return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]; }

// Every row a BMP header announces must be in the data: the decoder would
// otherwise read the missing rows as zeros.
static bool BmpDataComplete(const uint8_t *b, int32_t n)
{
    if (n < 26)
        return false;
    int64_t offset = LE32(b + 10), width, height;
    uint32_t headerSize = LE32(b + 14), bits;
    if (headerSize == 12) {
        width = LE16(b + 18), height = LE16(b + 20), bits = LE16(b + 24);
    } else {
        if (n < 30)
            return false;
        width = (int32_t)LE32(b + 18), height = (int32_t)LE32(b + 22), bits = LE16(b + 28);
    }
    if (height < 0) // rows top to bottom
        height = -height;
    int64_t rowBytes;
    switch (bits) {
    case 1: rowBytes = (width + 7) / 8; break;
    case 4: rowBytes = (width + 1) / 2; break;
    case 8: case 16: case 24: case 32: rowBytes = width * (bits / 8); break;
    default: return false;
    }
    if (width < 1 || height < 1)
        return false;
    // The last row's padding may be missing; nothing reads it.
    int64_t stride = (rowBytes + 3) / 4 * 4;
    return offset + (height - 1) * stride + rowBytes <= n;
}

// The same for TGA: the id, the colour map and every pixel, walking the
// packets of a run-length encoded image.
static bool TgaDataComplete(const uint8_t *b, int32_t n)
{
    if (n < 18)
        return false;
    int64_t at = 18 + b[0];
    if (b[1] == 1) // colour map: skipped start, then entries of whole bytes
        at += LE16(b + 3) + (int64_t)LE16(b + 5) * ((b[7] + 7) / 8);
    int64_t pixelBytes = (b[16] + 7) / 8, pixels = (int64_t)LE16(b + 12) * LE16(b + 14);
    if (pixelBytes < 1 || pixels < 1)
        return false;
    if (b[2] < 8)
        return at + pixels * pixelBytes <= n;
    while (pixels > 0) {
        if (at >= n)
            return false;
        uint8_t packet = b[at++];
        int64_t count = (packet & 127) + 1;
        if (count > pixels)
            count = pixels;
        at += packet & 128 ? pixelBytes : count * pixelBytes;
        if (at > n)
            return false;
        pixels -= count;
    }
    return true;
}

// Each PNG chunk must lie within the data (the decoder reserves a chunk's
// stated length before reading it), and the image data must be able to
// inflate to the rows the header announces: deflate never expands more
// than about 1032 to 1.
static bool PngDataPlausible(const uint8_t *b, int32_t n, int64_t width, int64_t height)
{
    enum { kMaxInflateRatio = 1100, kSlack = 64 };
    int64_t compressed = 0, channels = 0, depth = 0;
    for (int64_t at = 8; at + 8 <= n;) {
        int64_t length = BE32(b + at);
        const uint8_t *type = b + at + 4;
        if (length > n - at - 8)
            return false;
        if (memcmp(type, "IHDR", 4) == 0 && length >= 13) {
            static const int8_t kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
            depth = b[at + 16];
            channels = b[at + 17] < 7 ? kChannels[b[at + 17]] : 0;
        } else if (memcmp(type, "IDAT", 4) == 0) {
            compressed += length;
        } else if (memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + length;
    }
    if (channels < 1 || depth < 1)
        return false;
    int64_t raw = height * (1 + (width * channels * depth + 7) / 8);
    return raw <= (compressed + kSlack) * kMaxInflateRatio;
}

extern "C" Boolean GrIsImageData(const void *data, int32_t length)
{
    return data && length > 0 && SignedFormat((const uint8_t *)data, length) != kGrUnknown;
}

extern "C" void *GrImageToRawData(const void *data, int32_t length, const char *type, int32_t *width,
                                  int32_t *height)
{
    int32_t ignored[2];
    if (!width)
        width = &ignored[0];
    if (!height)
        height = &ignored[1];
    *width = *height = 0;
    const uint8_t *bytes = (const uint8_t *)data;
    if (!bytes || length < 1)
        return nullptr;
    char named[8] = "";
    if (type && *type)
        snprintf(named, sizeof named, "%s", type);
    else if (length > 4 && memcmp(bytes + 1, "PNG", 3) == 0)
        snprintf(named, sizeof named, "png");
    if (strcmp(named, "gif") == 0)
        return nullptr;
    // The header decides before a byte is decoded: a few hostile bytes must
    // not make the decoder or the expansion below allocate gigabytes, nor
    // have missing rows decoded as zeros.
    int w = 0, h = 0, components = 0;
    if (!stbi_info_from_memory(bytes, length, &w, &h, &components))
        return nullptr;
    GrFormat format = SignedFormat(bytes, length);
    if (format == kGrUnknown)
        format = kGrTga;
    if (format == kGrBmp && h < 0 && h != INT32_MIN) // rows top to bottom
        h = -h;
    if (w < 1 || h < 1 || w > kGrMaxImageSide || h > kGrMaxImageSide || (int64_t)w * h > kGrMaxImagePixels)
        return nullptr;
    if ((format == kGrBmp && !BmpDataComplete(bytes, length)) || (format == kGrTga && !TgaDataComplete(bytes, length)) ||
        (format == kGrPng && !PngDataPlausible(bytes, length, w, h)))
        return nullptr;
    int infoW = w, infoH = h;
    uint8_t *decoded = stbi_load_from_memory(bytes, length, &w, &h, &components, 0);
    if (!decoded)
        return nullptr;
    if (w != infoW || h != infoH || components < 1 || components > 4) {
        stbi_image_free(decoded);
        return nullptr;
    }
    uint8_t *out = decoded;
    if (components != 4) {
        size_t count = (size_t)w * h;
        out = (uint8_t *)malloc(count * 4);
        if (out) {
            const uint8_t *s = decoded;
            uint8_t *d = out;
            for (size_t i = 0; i < count; i++, s += components, d += 4) {
                bool grey = components < 3;
                d[0] = s[0];
                d[1] = grey ? s[0] : s[1];
                d[2] = grey ? s[0] : s[2];
                d[3] = components == 2 ? s[1] : 255;
            }
        }
        stbi_image_free(decoded);
        if (!out)
            return nullptr;
    }
    *width = w;
    *height = h;
    return out;
}

extern "C" void GrDisposeData(void *buffer)
{
    free(buffer);
}
