// The BMP and TGA writers of stb_image_write produce their file into a
// numbered memory stream ("GrStream" and its number) whose buffer grows in
// steps of 64 KB; the glue always uses stream 1 and takes its buffer. The
// JPEG road sizes its output so that the encoder can always start a band,
// and fails whole when the encoder refuses a band. Decoding sizes are
// checked from the header before anything is decoded.
#include "GraphicFiles.h"

#include "JpegEnc.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// --- Decoding ---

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
    // The header's size decides before a byte is decoded: a few hostile bytes
    // must not make the decoder or the expansion below allocate gigabytes.
    int w = 0, h = 0, components = 0;
    if (!stbi_info_from_memory(bytes, length, &w, &h, &components) || w < 1 || h < 1 ||
        (int64_t)w * h * 4 > INT32_MAX)
        return nullptr;
    uint8_t *decoded = stbi_load_from_memory(bytes, length, &w, &h, &components, 0);
    if (!decoded)
        return nullptr;
    if (w < 1 || h < 1 || components < 1 || components > 4) {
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
