// The toolbox's image codecs beside libpng and libjpeg in the same run, on
// the same pixels. Targets: decoding a 2048 x 2048 RGBA PNG (written by
// libpng) within 2 x libpng's decode; encoding a 1920 x 1080 picture within
// 1.5 x libpng's encode with every filter tried and zlib's default level;
// a 4000 x 3000 JPEG at quality 85 within 4 x libjpeg (accurate integer
// DCT, 4:2:0).
#include "ColorManager.h"
#include "Memory.h"
#include "OffscreenPixels.h"
#include "PngCodec.h"
#include "Winter/GraphicFiles/GraphicFiles.h"
#include "Winter/GraphicFiles/JpegEnc.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace {

// Builds synthetic pictures in memory and times the toolbox's PNG and JPEG codecs on them beside
// the matching library. The two PNG decoders read one file that libpng writes once per run, the
// PNG encoders start from the same generated picture, and the JPEG encoders share one cached RGB
// buffer. Inputs are prepared before each timed loop, so their cost stays out of the figures. The
// encoders also report the size of their last output, so that speed can be weighed against
// compression.
typedef std::vector<uint8_t> Bytes;

void Start()
{
    static bool started = false;
    if (!started) {
        TeloInitColorManager();
        _SetRect(&TeloFrameGrafPort.portRect, 0, 0, 1920, 1080);
        started = true;
    }
}

// A picture like the ones the program saves: smooth gradients, flat
// areas, hard edges and a little grain; RGBA, opaque unless asked.
Bytes Picture(int w, int h, bool alpha)
{
    Bytes p((size_t)w * h * 4);
    uint32_t seed = 1;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t *q = &p[((size_t)y * w + x) * 4];
            // The seed always starts at 1 and wraps modulo 2^32, so every call gives the same
            // picture. Grain takes the top four bits, less 8: -8 to 7.
            seed = seed * 1103515245u + 12345u;
            int grain = (int)(seed >> 28) - 8;
            // One-pixel black rows at y = 0, 12, 24, 36 and 48, then a gap; the pattern repeats
            // every 96 rows.
            bool staff = (y / 12) % 8 < 5 && y % 12 == 0;
            bool block = ((x / 64) + (y / 64)) % 5 == 0;
            int r = staff ? 0 : block ? 240 : x * 255 / w + grain;
            int g = staff ? 0 : block ? 230 : y * 255 / h + grain;
            int b = staff ? 0 : block ? 200 : (x + y) * 255 / (w + h);
            // Grain can leave the byte range: at x = 0 the red may fall to -8, and near the right
            // edge 254 + 7 gives 261.
            q[0] = (uint8_t)(r < 0 ? 0 : r > 255 ? 255 : r);
            q[1] = (uint8_t)(g < 0 ? 0 : g > 255 ? 255 : g);
            q[2] = (uint8_t)(b < 0 ? 0 : b > 255 ? 255 : b);
            q[3] = alpha ? (uint8_t)(x * 255 / w) : 255;
        }
    return p;
}

Offscreen *OffscreenOf(const Bytes &rgba, int w, int h, bool alpha)
{
    Start();
    // Rect takes top, left, bottom, right, so the height comes before the width.
    Rect r = {0, 0, (int16_t)h, (int16_t)w};
    Offscreen *off = OffscreenCreate(&r);
    if (alpha)
        OffscreenCreateAlpha(off);
    uint8_t *pixels = nullptr;
    uint32_t rowBytes = 0;
    OffscreenGetInfo(off, nullptr, &pixels, &rowBytes, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const uint8_t *s = &rgba[((size_t)y * w + x) * 4];
            // Rows are stepped by rowBytes, not w * 4, since the offscreen sets its own row
            // length.
            uint8_t *d = pixels + (size_t)y * rowBytes + (size_t)x * 4;
            // The offscreen holds blue first, so red and blue change places on the way in.
            d[0] = s[2], d[1] = s[1], d[2] = s[0], d[3] = s[3];
        }
    return off;
}

struct Sink {
    Bytes out;
    static void Write(png_structp p, png_bytep data, png_size_t n)
    {
        Bytes &b = ((Sink *)png_get_io_ptr(p))->out;
        b.insert(b.end(), data, data + n);
    }
    static void Flush(png_structp) {}
};

// libpng's encode with every filter tried and zlib's default level.
Bytes LibpngEncode(const Bytes &rgba, int w, int h, int samples)
{
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    Sink sink;
    // libpng reports an error by jumping back here; the caller then gets an empty vector.
    if (setjmp(png_jmpbuf(p))) {
        png_destroy_write_struct(&p, &info);
        return {};
    }
    png_set_write_fn(p, &sink, Sink::Write, Sink::Flush);
    png_set_IHDR(p, info, (png_uint_32)w, (png_uint_32)h, 8, samples == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(p, 0, PNG_ALL_FILTERS);
    png_set_compression_level(p, Z_DEFAULT_COMPRESSION);
    png_write_info(p, info);
    Bytes row((size_t)w * samples);
    for (int y = 0; y < h; y++) {
        const uint8_t *s = &rgba[(size_t)y * w * 4];
        for (int x = 0; x < w; x++)
            memcpy(&row[(size_t)x * samples], s + 4 * x, (size_t)samples);
        png_write_row(p, row.data());
    }
    png_write_end(p, info);
    png_destroy_write_struct(&p, &info);
    return sink.out;
}

const int kDecodeSide = 2048, kEncodeW = 1920, kEncodeH = 1080, kJpegW = 4000, kJpegH = 3000, kJpegQuality = 85;

const Bytes &DecodeFile()
{
    // Made on the first call only; both decoders call this before their loop, so the encode is
    // never timed.
    static Bytes file = LibpngEncode(Picture(kDecodeSide, kDecodeSide, true), kDecodeSide, kDecodeSide, 4);
    return file;
}

void PngDecodeToolbox(benchmark::State &state)
{
    Start();
    const Bytes &file = DecodeFile();
    Handle h = NewHandleMem((Size)file.size(), TELO_FOURCC('b', 'e', 'n', 'c'));
    memcpy(*h, file.data(), file.size());
    for (auto _ : state) {
        Offscreen *off = ConvertPNGToOffscreen(h);
        if (!off)
            state.SkipWithError("decode failed");
        // Releasing the offscreen is inside the timed loop, whereas the libpng side reuses one
        // output buffer for all turns.
        TeloClosePortOffscreen(off);
    }
    DisposeHandleMem(h);
}

void PngDecodeLibpng(benchmark::State &state)
{
    const Bytes &file = DecodeFile();
    Bytes out((size_t)kDecodeSide * kDecodeSide * 4);
    for (auto _ : state) {
        png_image image;
        memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, file.data(), file.size());
        // The format must be set after the begin call, which fills this field with the file's own
        // format.
        image.format = PNG_FORMAT_RGBA;
        if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr))
            state.SkipWithError("decode failed");
        benchmark::ClobberMemory();
    }
}

void PngEncodeToolbox(benchmark::State &state)
{
    Bytes rgba = Picture(kEncodeW, kEncodeH, false);
    Offscreen *off = OffscreenOf(rgba, kEncodeW, kEncodeH, false);
    size_t size = 0;
    for (auto _ : state) {
        Handle png = CvtOffscreenToPngHandle(off, false, false, "", "", "", "");
        if (!png)
            state.SkipWithError("encode failed");
        size = (size_t)GetTailleHandle(png);
        DisposeHandleMem(png);
    }
    state.counters["bytes"] = (double)size;
    TeloClosePortOffscreen(off);
}

void PngEncodeLibpng(benchmark::State &state)
{
    Bytes rgba = Picture(kEncodeW, kEncodeH, false);
    size_t size = 0;
    // The picture is opaque, so three samples suffice. Packing each RGBA row to RGB counts in the
    // time.
    for (auto _ : state)
        size = LibpngEncode(rgba, kEncodeW, kEncodeH, 3).size();
    state.counters["bytes"] = (double)size;
}

const Bytes &JpegRgb()
{
    static Bytes rgb;
    if (rgb.empty()) {
        Bytes rgba = Picture(kJpegW, kJpegH, false);
        rgb.resize((size_t)kJpegW * kJpegH * 3);
        for (size_t i = 0; i < (size_t)kJpegW * kJpegH; i++)
            memcpy(&rgb[3 * i], &rgba[4 * i], 3);
    }
    return rgb;
}

void JpegEncodeToolbox(benchmark::State &state)
{
    const Bytes &rgb = JpegRgb();
    Bytes out((size_t)kJpegW * kJpegH * 4);
    int32_t size = 0;
    for (auto _ : state) {
        // Goes in as the room in the buffer and is read afterwards as the encoded size, so it must
        // be reset each turn.
        size = (int32_t)out.size();
        JpegEncObject *enc = jpegEncAlloc(kJpegW, kJpegH, out.data(), &size, kJpegQuality, 1, 1);
        // Fed in strips of 64 rows: 3000 rows make 46 full strips and a last one of 56.
        for (int y = 0; y < kJpegH; y += 64)
            jpegEncFeed(enc, rgb.data() + (size_t)y * kJpegW * 3, kJpegH - y < 64 ? kJpegH - y : 64, kJpegW);
        if (jpegEncFree(enc, 1, 0) != 1)
            state.SkipWithError("encode failed");
    }
    state.counters["bytes"] = (double)size;
}

void JpegEncodeLibjpeg(benchmark::State &state)
{
    const Bytes &rgb = JpegRgb();
    unsigned long size = 0;
    for (auto _ : state) {
        jpeg_compress_struct c;
        jpeg_error_mgr err;
        c.err = jpeg_std_error(&err);
        jpeg_create_compress(&c);
        unsigned char *out = nullptr;
        size = 0;
        // Starting from a null buffer, libjpeg allocates the output itself and leaves it to the
        // caller, hence the free at the end of each turn.
        jpeg_mem_dest(&c, &out, &size);
        c.image_width = kJpegW;
        c.image_height = kJpegH;
        c.input_components = 3;
        c.in_color_space = JCS_RGB;
        // Must follow the input colour space, from which it chooses the defaults, and precede the
        // quality and DCT settings, which it would overwrite. The defaults give the 4:2:0
        // sampling.
        jpeg_set_defaults(&c);
        jpeg_set_quality(&c, kJpegQuality, TRUE);
        c.dct_method = JDCT_ISLOW;
        jpeg_start_compress(&c, TRUE);
        while (c.next_scanline < c.image_height) {
            JSAMPROW row = (JSAMPROW)&rgb[(size_t)c.next_scanline * kJpegW * 3];
            jpeg_write_scanlines(&c, &row, 1);
        }
        jpeg_finish_compress(&c);
        jpeg_destroy_compress(&c);
        free(out);
    }
    state.counters["bytes"] = (double)size;
}

} // namespace

// Each library reference is registered just before its toolbox counterpart, so the two figures to
// compare come out side by side.
BENCHMARK(PngDecodeLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(PngDecodeToolbox)->Unit(benchmark::kMillisecond);
BENCHMARK(PngEncodeLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(PngEncodeToolbox)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegEncodeLibjpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegEncodeToolbox)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
