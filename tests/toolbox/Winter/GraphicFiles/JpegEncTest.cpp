// The toolbox's JPEG encoder: the header's layout and tables worked out from
// the format, quantisation rounded to powers of two, files that libjpeg,
// djpeg and ImageMagick read back close to the source, row feeding and
// padding, byte stuffing, and a buffer that is never written past.
#include "ChildProcess.h"
#include "TestSupport.h"
#include "Winter/GraphicFiles/JpegEnc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace jpeg_enc_test {

namespace {

typedef std::vector<uint8_t> Bytes;

// A smooth test picture with some edges, 3 bytes a pixel.
Bytes Picture(int w, int h)
{
    Bytes rgb((size_t)w * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t *p = &rgb[((size_t)y * w + x) * 3];
            bool box = (x / 40 + y / 40) % 2 == 0;
            p[0] = (uint8_t)(x * 255 / (w > 1 ? w - 1 : 1));
            p[1] = (uint8_t)(y * 255 / (h > 1 ? h - 1 : 1));
            p[2] = box ? 200 : 60;
        }
    return rgb;
}

struct Encoded {
    Bytes file;
    int32_t headerSize = 0, freed = 0;
};

// Encodes in strips of `strip` rows into a buffer of `capacity` bytes.
Encoded Encode(const Bytes &pixels, int w, int h, int quality, int colour, int capacity, int strip = 64)
{
    Encoded e;
    Bytes buffer((size_t)capacity);
    int32_t size = capacity;
    JpegEncObject *enc = jpegEncAlloc(w, h, buffer.data(), &size, quality, colour, 1);
    if (!enc)
        return e;
    e.headerSize = size;
    int bpp = colour ? 3 : 1;
    for (int y = 0; y < h; y += strip) {
        int rows = std::min(strip, h - y);
        EXPECT_EQ(rows, jpegEncFeed(enc, pixels.data() + (size_t)y * w * bpp, rows, w));
    }
    e.freed = jpegEncFree(enc, 0, 0);
    buffer.resize((size_t)size);
    e.file = buffer;
    return e;
}

// libjpeg's decode as RGB (or grey); empty when it fails.
Bytes Decode(const Bytes &file, int *w, int *h, int *components)
{
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, file.data(), file.size());
    if (jpeg_read_header(&d, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&d);
        return {};
    }
    jpeg_start_decompress(&d);
    *w = (int)d.output_width, *h = (int)d.output_height, *components = d.output_components;
    Bytes out((size_t)*w * *h * *components);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = &out[(size_t)d.output_scanline * *w * *components];
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return out;
}

double Psnr(const Bytes &a, const Bytes &b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size(); i++)
        sum += (double)(a[i] - b[i]) * (a[i] - b[i]);
    double mse = sum / (double)a.size();
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The 64 DQT values of table `id` in zig-zag order.
Bytes Dqt(const Bytes &file, int id)
{
    for (size_t at = 2; at + 4 < file.size();) {
        size_t length = (size_t)file[at + 2] << 8 | file[at + 3];
        if (file[at + 1] == 0xDB && file[at + 4] == id)
            return Bytes(file.begin() + (long)at + 5, file.begin() + (long)at + 69);
        if (file[at + 1] == 0xDA)
            break;
        at += 2 + length;
    }
    return {};
}

} // namespace

TEST(JpegEnc, ColourHeaderHasTheStandardLayoutAndTheFileDecodes)
{
    const int w = 640, h = 480;
    Bytes source = Picture(w, h);
    Encoded e = Encode(source, w, h, 90, 1, w * h * 4);
    ASSERT_EQ(1, e.freed);
    // SOI 2 + APP0 18 + two DQT 69 + SOF0 19 + DHT 33, 183, 33, 183 + SOS 14.
    EXPECT_EQ(623, e.headerSize);
    const Bytes &f = e.file;
    // SOI, APP0: "JFIF", version 1.01, no units, density 1 x 1, no thumbnail.
    EXPECT_EQ(Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0}),
              Bytes(f.begin(), f.begin() + 20));
    // SOF0: precision 8, 480, 640, then components 1 (2x2, table 0), 2 and 3 (1x1, table 1).
    EXPECT_EQ(Bytes({0xFF, 0xC0, 0, 17, 8, 0x01, 0xE0, 0x02, 0x80, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1}),
              Bytes(f.begin() + 158, f.begin() + 177));
    EXPECT_EQ(Bytes({0xFF, 0xDA, 0, 12, 3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0}), Bytes(f.begin() + 609, f.begin() + 623));
    EXPECT_EQ(Bytes({0xFF, 0xD9}), Bytes(f.end() - 2, f.end()));
    for (int id = 0; id < 2; id++)
        for (uint8_t q : Dqt(f, id)) {
            EXPECT_TRUE(q == 255 || (q & (q - 1)) == 0) << (int)q << " is no power of two";
        }
    // Entropy-coded data: every 0xFF is followed by a stuffed 0.
    for (size_t i = 623; i + 2 < f.size(); i++)
        if (f[i] == 0xFF) {
            ASSERT_EQ(0, f[i + 1]) << "at " << i;
        }

    int dw = 0, dh = 0, dc = 0;
    Bytes decoded = Decode(f, &dw, &dh, &dc);
    ASSERT_EQ(w, dw);
    ASSERT_EQ(h, dh);
    ASSERT_EQ(3, dc);
    EXPECT_GE(Psnr(source, decoded), 30.0);

    std::string path = TestPath("t.jpg");
    ASSERT_TRUE(WriteFileBytes(path, f.data(), f.size()));
    int status = -1;
    RunProgram({"djpeg", "-outfile", TestPath("t.ppm"), path}, &status);
    EXPECT_EQ(0, status);
    std::string info = RunProgram({"identify", "-verbose", path}, &status);
    if (status == 0) {
        EXPECT_NE(std::string::npos, info.find("2x2,1x1,1x1")) << info;
    }
}

TEST(JpegEnc, QuantisationRoundsToTheNearerPowerOfTwo)
{
    Bytes grey(16 * 16, 128);
    struct Case {
        int quality;
        int zigzag;
        uint8_t value;
    } cases[] = {
        {50, 0, 16},  // K.1 16 stays 16
        {50, 1, 8},   // 11 is nearer 8
        {50, 2, 8},   // 12 is the tie point: ties go down
        {50, 8, 16},  // 13 (row 2, column 1) goes up
        {100, 63, 1}, // quality 100: every value 1
        {0, 0, 255},  // quality 1: 16 x 50 = 800, held to 255, written as 255
        {-5, 63, 255},
    };
    for (const Case &c : cases) {
        Encoded e = Encode(grey, 16, 16, c.quality, 0, 4096);
        ASSERT_EQ(1, e.freed);
        Bytes dqt = Dqt(e.file, 0);
        ASSERT_EQ(64u, dqt.size());
        EXPECT_EQ(c.value, dqt[c.zigzag]) << "quality " << c.quality << " index " << c.zigzag;
    }
}

TEST(JpegEnc, GreyscaleHeaderAndTheSmallestBuffer)
{
    Bytes buffer(2000);
    int32_t size = 1535;
    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, jpegEncAlloc(8, 8, buffer.data(), &size, 75, 1, 1));
    EXPECT_EQ("Invalid Input\n", testing::internal::GetCapturedStdout());
    size = 1536;
    JpegEncObject *enc = jpegEncAlloc(8, 8, buffer.data(), &size, 75, 1, 1);
    ASSERT_NE(nullptr, enc);
    EXPECT_EQ(623, size);
    EXPECT_EQ(1536 - 623, jpegEncGetLeftMemory(enc));
    EXPECT_EQ(0, jpegEncFree(enc, 0, 1));

    Bytes grey(20 * 12);
    for (size_t i = 0; i < grey.size(); i++)
        grey[i] = (uint8_t)(i * 3);
    Encoded e = Encode(grey, 20, 12, 90, 0, 8192);
    ASSERT_EQ(1, e.freed);
    EXPECT_EQ(328, e.headerSize);
    int dw, dh, dc;
    Bytes decoded = Decode(e.file, &dw, &dh, &dc);
    EXPECT_EQ(20, dw);
    EXPECT_EQ(12, dh);
    EXPECT_EQ(1, dc);
    EXPECT_GE(Psnr(grey, decoded), 30.0);
}

TEST(JpegEnc, FeedingTakesOnlyTheMissingRowsAndFreeingPadsWithWhite)
{
    const int w = 24, h = 20;
    Bytes source = Picture(w, h), buffer(8192);
    int32_t size = (int32_t)buffer.size();
    JpegEncObject *enc = jpegEncAlloc(w, h, buffer.data(), &size, 90, 1, 1);
    ASSERT_NE(nullptr, enc);
    EXPECT_EQ(10, jpegEncFeed(enc, source.data(), 10, w));
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, jpegEncFeed(enc, source.data(), -1, w));
    EXPECT_EQ(0, jpegEncFeed(nullptr, source.data(), 1, w));
    EXPECT_EQ("Invalid input\nInvalid input\n", testing::internal::GetCapturedStdout());
    ASSERT_EQ(1, jpegEncFree(enc, 1, 0)); // ten white rows added
    buffer.resize((size_t)size);
    int dw, dh, dc;
    Bytes decoded = Decode(buffer, &dw, &dh, &dc);
    ASSERT_EQ(h, dh);
    EXPECT_GT(decoded[((size_t)(h - 1) * w + 5) * 3 + 2], 245); // the last row is white
    EXPECT_GT(decoded[((size_t)(h - 1) * w + 5) * 3], 245);

    size = (int32_t)buffer.size();
    buffer.resize(8192);
    size = 8192;
    enc = jpegEncAlloc(w, h, buffer.data(), &size, 90, 1, 1);
    ASSERT_NE(nullptr, enc);
    EXPECT_EQ(h, jpegEncFeed(enc, source.data(), h + 30, w));
    EXPECT_EQ(0, jpegEncFeed(enc, source.data(), 5, w));
    EXPECT_EQ(1, jpegEncFree(enc, 0, 0));

    size = 8192;
    enc = jpegEncAlloc(w, h, buffer.data(), &size, 90, 1, 1);
    EXPECT_EQ(5, jpegEncFeed(enc, source.data(), 5, w));
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, jpegEncFree(enc, 0, 0));
    EXPECT_EQ("Input Lines are less than speicified\n", testing::internal::GetCapturedStdout());
}

TEST(JpegEnc, NeverWritesPastTheBuffer)
{
    // Noise at quality 100 takes far more than a byte a pixel: the encoder
    // must stop at its capacity and report the file incomplete.
    const int w = 64, h = 64, capacity = 8000;
    Bytes noise((size_t)w * h * 3);
    uint32_t seed = 12345;
    for (uint8_t &b : noise)
        b = (uint8_t)((seed = seed * 1103515245u + 12345u) >> 16);
    Bytes buffer(capacity + 256, 0xA5);
    int32_t size = capacity;
    JpegEncObject *enc = jpegEncAlloc(w, h, buffer.data(), &size, 100, 1, 1);
    ASSERT_NE(nullptr, enc);
    testing::internal::CaptureStdout();
    int32_t taken = 0, got;
    while (taken < h && (got = jpegEncFeed(enc, noise.data() + (size_t)taken * w * 3, 16, w)) > 0)
        taken += got;
    EXPECT_LT(taken, h);
    EXPECT_EQ(0, jpegEncFree(enc, 0, 0));
    testing::internal::GetCapturedStdout();
    EXPECT_LE(size, capacity);
    for (int i = capacity; i < capacity + 256; i++)
        ASSERT_EQ(0xA5, buffer[(size_t)i]) << "written past the capacity at " << i;
}

}  // namespace jpeg_enc_test
