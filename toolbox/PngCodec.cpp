// Rows are filtered into one image handle, which zlib compresses whole;
// the filter of each row after the first is the one whose bytes, read as
// signed, sum to the least in magnitude (lower type on ties). Pixels are
// read as blue, green, red and the opacity byte when the offscreen has an
// interleaved opacity plane.
#include "PngCodec.h"

#include "BackingScale.h"
#include "Memory.h"
#include "Offscreen.h"
#include "QuickDraw.h"
#include "SingleByteText.h"
#include "WinterSysStartup.h"
#include "ZipHandles.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

enum {
    kTagPngStream = TELO_FOURCC('p', 'n', 'g', 's'),
    kTagPngWork = TELO_FOURCC('p', 'n', 'g', 'w'),
    kPngGrey = 0,
    kPngRGB = 2,
    kPngPalette = 3,
    kPngGreyAlpha = 4,
    kPngRGBA = 6,
    kMaxPaletteColours = 255
};

static const char kCopyrightNotice[] = "Copyright the makers of this program";

extern "C" const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

static void PutBE32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)(v >> 24), p[1] = (uint8_t)(v >> 16), p[2] = (uint8_t)(v >> 8), p[3] = (uint8_t)v;
}

// The CRC covers type and data but not the length, as PNG defines it, so it starts over the second
// half of head. With freeData the data handle belongs to this call and must not be used
// afterwards.
extern "C" void PNGAddChunk(Handle stream, Handle data, uint32_t type, Boolean freeData)
{
    if (!stream || !data)
        return;
    uint32_t length = (uint32_t)GetTailleHandle(data);
    uint8_t head[8];
    PutBE32(head, length);
    PutBE32(head + 4, type);
    uLong crc = crc32(0, head + 4, 4);
    // An empty chunk such as IEND skips this step: zlib's crc32 given a null buffer returns its
    // starting value, which would lose the CRC of the type.
    if (length)
        crc = crc32(crc, (const Bytef *)*data, length);
    uint8_t tail[4];
    PutBE32(tail, (uint32_t)crc);
    PtrAndHandMem(head, stream, 8);
    PtrAndHandMem(*data, stream, (Size)length);
    PtrAndHandMem(tail, stream, 4);
    if (freeData)
        DisposeHandleMem(data);
}

static Handle BytesHandle(const void *bytes, size_t n)
{
    Handle h = NewHandleMem((Size)n, kTagPngWork);
    if (h && n)
        memcpy(*h, bytes, n);
    return h;
}

extern "C" uint8_t PNGPaethPredictor(int32_t a, int32_t b, int32_t c)
{
    // Ties go to a, then b, then c, the order PNG decoders use as well. For a = 10, b = 20, c = 12
    // the estimate p is 18, the distances are 8, 2 and 6, and b wins.
    int32_t p = a + b - c, pa = abs(p - a), pb = abs(p - b), pc = abs(p - c);
    return (uint8_t)(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// out must be a separate buffer from current, because the bytes to the left are read unfiltered
// while out is written. previous must hold the raw bytes of the row above, or zeros for the first
// row.
extern "C" void PNGFilterRow(int32_t type, const uint8_t *previous, const uint8_t *current, uint8_t *out,
                             int32_t length, int32_t bpp)
{
    for (int32_t x = 0; x < length; x++) {
        int32_t a = x >= bpp ? current[x - bpp] : 0, b = previous[x], c = x >= bpp ? previous[x - bpp] : 0;
        int32_t predictor = type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2 : type == 4 ? PNGPaethPredictor(a, b, c) : 0;
        // The difference wraps modulo 256 and the decoder's addition wraps back: 5 - 250 is stored
        // as 11, and 11 + 250 gives 5 again.
        out[x] = (uint8_t)(current[x] - predictor);
    }
}

static uint32_t Score(const uint8_t *row, int32_t length)
{
    uint32_t sum = 0;
    // A byte counts by its distance from zero either way: 0xFF is -1 and adds 1, 0x80 adds 128.
    for (int32_t x = 0; x < length; x++)
        sum += (uint32_t)abs((int8_t)row[x]);
    return sum;
}

// samples must agree with colourType, since it sets both the row length and the filter distance.
// palette holds red, green, blue triples; paletteCount has meaning only when colourType is
// kPngPalette.
struct PngImage {
    int32_t width, height;
    int32_t colourType, samples;
    uint8_t palette[3 * kMaxPaletteColours];
    int32_t paletteCount;
};

// Samples of row y into out, by colour type.
typedef void (*RowReader)(const void *context, const PngImage &image, int32_t y, uint8_t *out);

// Filters every row into one handle of height x (rowBytes + 1) bytes and
// compresses it; null when memory is short.
static Handle FilteredImage(const PngImage &image, RowReader read, const void *context)
{
    // With 8-bit samples, samples is also the bytes per pixel that the filters look back by. Each
    // row in the handle gets one byte more for its filter type.
    int32_t rowBytes = image.width * image.samples;
    Handle all = NewHandleMem((Size)(rowBytes + 1) * image.height, kTagPngWork);
    uint8_t *previous = (uint8_t *)NewPtrMemClear(rowBytes + 1, kTagPngWork);
    uint8_t *current = (uint8_t *)NewPtrMemClear(rowBytes + 1, kTagPngWork);
    uint8_t *filtered = (uint8_t *)NewPtrMemClear(rowBytes + 1, kTagPngWork);
    if (all && previous && current && filtered) {
        for (int32_t y = 0; y < image.height; y++) {
            read(context, image, y, current);
            int32_t best = 0;
            if (y > 0) {
                uint32_t bestScore = 0xFFFFFFFFu;
                for (int32_t type = 0; type <= 4; type++) {
                    PNGFilterRow(type, previous, current, filtered, rowBytes, image.samples);
                    uint32_t s = Score(filtered, rowBytes);
                    if (s < bestScore)
                        bestScore = s, best = type;
                }
            }
            // After the trials filtered holds the result of type 4, so the winner is computed
            // again; the first row is filtered only here, with type 0.
            PNGFilterRow(best, previous, current, filtered, rowBytes, image.samples);
            uint8_t *to = (uint8_t *)*all + (size_t)y * (rowBytes + 1);
            to[0] = (uint8_t)best;
            memcpy(to + 1, filtered, (size_t)rowBytes);
            // The raw row becomes previous, since the filters predict from unfiltered bytes; the
            // old buffer is reused and the next read overwrites it.
            uint8_t *t = previous;
            previous = current, current = t;
        }
    }
    DisposePtrMem((Ptr)previous);
    DisposePtrMem((Ptr)current);
    DisposePtrMem((Ptr)filtered);
    if (!all || !previous || !current || !filtered) {
        DisposeHandleMem(all);
        return nullptr;
    }
    Handle zipped = TeloZipHandleAndFree(all);
    if (!zipped)
        DisposeHandleMem(all);
    return zipped;
}

static void AddText(Handle stream, const char *keyword, const char *text)
{
    if (!text || !*text)
        return;
    size_t k = strlen(keyword), n = strlen(text);
    char *converted = (char *)malloc(n + 1);
    if (!converted)
        return;
    memcpy(converted, text, n + 1);
    UTFToWindows(converted);
    n = strlen(converted);
    Handle data = NewHandleMem((Size)(k + 1 + n), kTagPngWork);
    if (data) {
        // Copying k + 1 bytes takes the keyword's null along, which is the separator tEXt needs
        // between keyword and text; the text itself goes in without a terminator.
        memcpy(*data, keyword, k + 1);
        memcpy(*data + k + 1, converted, n);
        PNGAddChunk(stream, data, kPngChunkTEXT, true);
    }
    free(converted);
}

// Builds the stream in the order PNG demands: signature, IHDR first, PLTE before IDAT, IEND last.
// texts holds title, author, description and comment; a null texts leaves out every tEXt chunk,
// the fixed ones too. The caller owns the returned handle.
static Handle WriteStream(const PngImage &image, RowReader read, const void *context, const char *const texts[4])
{
    Handle stream = NewHandleMem(0, kTagPngStream);
    if (!stream)
        return nullptr;
    PtrAndHandMem(kPngSignature, stream, sizeof kPngSignature);
    // Bytes 10 to 12 stay zero: deflate compression, the standard filter set and no interlacing.
    uint8_t ihdr[13] = {0};
    PutBE32(ihdr, (uint32_t)image.width);
    PutBE32(ihdr + 4, (uint32_t)image.height);
    ihdr[8] = 8;
    ihdr[9] = (uint8_t)image.colourType;
    PNGAddChunk(stream, BytesHandle(ihdr, sizeof ihdr), kPngChunkIHDR, true);
    if (texts) {
        AddText(stream, "Software", teloSettings.applicationName);
        AddText(stream, "Copyright", kCopyrightNotice);
        AddText(stream, "Title", texts[0]);
        AddText(stream, "Author", texts[1]);
        AddText(stream, "Description", texts[2]);
        AddText(stream, "Comment", texts[3]);
    }
    if (image.colourType == kPngPalette)
        PNGAddChunk(stream, BytesHandle(image.palette, (size_t)image.paletteCount * 3), kPngChunkPLTE, true);
    PNGAddChunk(stream, FilteredImage(image, read, context), kPngChunkIDAT, true);
    Handle end = NewHandleMem(0, kTagPngWork);
    PNGAddChunk(stream, end, kPngChunkIEND, true);
    return stream;
}

struct OffscreenPixels {
    const uint8_t *base;
    uint32_t rowBytes;
    bool opacity;
};

// The palette is stored red first while pixels are blue first, hence the crossed indexes. -1 tells
// ChooseColourType that a colour is new.
static int32_t PaletteIndex(const PngImage &image, const uint8_t *bgr)
{
    for (int32_t i = 0; i < image.paletteCount; i++)
        if (image.palette[3 * i] == bgr[2] && image.palette[3 * i + 1] == bgr[1] && image.palette[3 * i + 2] == bgr[0])
            return i;
    return -1;
}

static void ReadOffscreenRow(const void *context, const PngImage &image, int32_t y, uint8_t *out)
{
    const OffscreenPixels &px = *(const OffscreenPixels *)context;
    const uint8_t *p = px.base + (size_t)y * px.rowBytes;
    for (int32_t x = 0; x < image.width; x++, p += 4) {
        uint8_t alpha = px.opacity ? p[3] : 255;
        switch (image.colourType) {
        case kPngRGBA:
            *out++ = p[2], *out++ = p[1], *out++ = p[0], *out++ = alpha;
            break;
        case kPngRGB:
            *out++ = p[2], *out++ = p[1], *out++ = p[0];
            break;
        case kPngPalette:
            *out++ = (uint8_t)PaletteIndex(image, p);
            break;
        // Grey types are chosen only when the three bytes are equal, so their average is that
        // exact value.
        case kPngGreyAlpha:
            *out++ = (uint8_t)((p[0] + p[1] + p[2]) / 3), *out++ = alpha;
            break;
        default:
            *out++ = (uint8_t)((p[0] + p[1] + p[2]) / 3);
            break;
        }
    }
}

// Colour type and palette for the offscreen's pixels.
static void ChooseColourType(PngImage &image, const OffscreenPixels &px, bool withAlpha, bool keepTrueColour)
{
    if (keepTrueColour) {
        image.colourType = withAlpha ? kPngRGBA : kPngRGB;
        return;
    }
    bool grey = true;
    for (int32_t y = 0; y < image.height && grey; y++) {
        const uint8_t *p = px.base + (size_t)y * px.rowBytes;
        for (int32_t x = 0; x < image.width && grey; x++, p += 4)
            grey = p[0] == p[1] && p[1] == p[2];
    }
    if (grey) {
        image.colourType = withAlpha ? kPngGreyAlpha : kPngGrey;
        return;
    }
    // No transparency chunk is written for palettes, so colour with alpha needs RGBA.
    if (withAlpha) {
        image.colourType = kPngRGBA;
        return;
    }
    image.paletteCount = 0;
    int32_t count = 0;
    // The 256th distinct colour is not stored but still raises count to 256, which ends both loops
    // and marks the palette as too small; with exactly 255 colours the scan runs to the end.
    for (int32_t y = 0; y < image.height && count < 256; y++) {
        const uint8_t *p = px.base + (size_t)y * px.rowBytes;
        for (int32_t x = 0; x < image.width; x++, p += 4) {
            if (PaletteIndex(image, p) >= 0)
                continue;
            if (count < kMaxPaletteColours) {
                image.palette[3 * count] = p[2];
                image.palette[3 * count + 1] = p[1];
                image.palette[3 * count + 2] = p[0];
                image.paletteCount = count + 1;
            }
            count++;
            if (count > kMaxPaletteColours)
                break;
        }
    }
    image.colourType = count > kMaxPaletteColours ? kPngRGB : kPngPalette;
}

static int32_t SamplesOf(int32_t colourType)
{
    return colourType == kPngRGBA ? 4 : colourType == kPngRGB ? 3 : colourType == kPngGreyAlpha ? 2 : 1;
}

extern "C" Handle CvtOffscreenToPngHandle(GrafPort *offscreen, Boolean withAlpha, Boolean keepTrueColour,
                                          const char *comment, const char *title, const char *author,
                                          const char *description)
{
    if (!offscreen)
        return nullptr;
    PngImage image = {};
    OffscreenPixels px = {};
    uint16_t depth = 0;
    px.base = (const uint8_t *)TeloGetInfoOffscreen(offscreen, nullptr, &px.rowBytes, &depth);
    px.opacity = offscreen->opacityInAlpha != 0;
    int32_t scale = TeloGetPortBackingScale(offscreen);
    // portRect is in port units; the backing scale turns it into stored pixels, so a 100-wide port
    // at scale 2 gives a 200-pixel image.
    image.width = (offscreen->portRect.right - offscreen->portRect.left) * scale;
    image.height = (offscreen->portRect.bottom - offscreen->portRect.top) * scale;
    // These checks must come before ChooseColourType, which reads the pixels. The row test is done
    // in 64 bits because width x 4 could overflow 32.
    if (!px.base || depth != 32 || image.width <= 0 || image.height <= 0 ||
        (int64_t)image.width * 4 > (int64_t)px.rowBytes)
        return nullptr;
    ChooseColourType(image, px, withAlpha, keepTrueColour);
    image.samples = SamplesOf(image.colourType);
    const char *texts[4] = {title, author, description, comment};
    return WriteStream(image, ReadOffscreenRow, &px, texts);
}

static void ReadRGBARow(const void *context, const PngImage &image, int32_t y, uint8_t *out)
{
    // context is the pixel array itself. The cast makes the offset a size_t product, so large
    // images do not overflow int32_t.
    memcpy(out, (const uint8_t *)context + (size_t)y * image.width * 4, (size_t)image.width * 4);
}

extern "C" Handle TeloPngEncodeRGBA(const uint8_t *rgba, int32_t width, int32_t height)
{
    if (!rgba || width <= 0 || height <= 0)
        return nullptr;
    PngImage image = {};
    image.width = width;
    image.height = height;
    image.colourType = kPngRGBA;
    image.samples = 4;
    return WriteStream(image, ReadRGBARow, rgba, nullptr);
}
