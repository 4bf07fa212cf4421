// The image-file glue: the type names it takes, BMP and TGA bytes worked
// out from the formats, JPEG files of awkward sizes that decode to the
// right size, and decoding that refuses damaged or oversized data.
#include "TestSupport.h"
#include "Winter/GraphicFiles/GraphicFiles.h"
#include "Winter/GraphicFiles/JpegEnc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace graphic_files_test {

namespace {

typedef std::vector<uint8_t> Bytes;

Bytes Take(void *data, int32_t length)
{
    Bytes b;
    if (data)
        b.assign((uint8_t *)data, (uint8_t *)data + length);
    GrDisposeData(data);
    return b;
}

uint32_t LE32(const Bytes &b, size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24; }

} // namespace

TEST(GraphicFiles, OnlyTheFourLowerCaseTypesEncode)
{
    const uint8_t pixel[4] = {1, 2, 3, 255};
    for (const char *type : {"PNG", "jpeg", "gif", "png ", ""}) {
        int32_t length = 99;
        EXPECT_EQ(nullptr, GrRawDataToImage(pixel, 1, 1, type, 72, 90, &length)) << type;
        EXPECT_EQ(0, length);
    }
    for (const char *type : {"png", "bmp", "tga", "jpg"}) {
        int32_t length = 0;
        void *encoded = GrRawDataToImage(pixel, 1, 1, type, 72, 90, &length);
        Bytes file = Take(encoded, length);
        EXPECT_FALSE(file.empty()) << type;
        int32_t w = 0, h = 0;
        Bytes back = Take(GrImageToRawData(file.data(), (int32_t)file.size(), nullptr, &w, &h), 4);
        EXPECT_EQ(1, w) << type;
        EXPECT_EQ(1, h) << type;
    }
}

TEST(GraphicFiles, BmpBlendsOverMagentaAndTgaKeepsAlpha)
{
    // Pixel 0 opaque (10, 20, 30), pixel 1 clear (40, 50, 60).
    const uint8_t pixels[8] = {10, 20, 30, 255, 40, 50, 60, 0};
    int32_t length = 0;
    void *encoded = GrRawDataToImage(pixels, 1, 1, "bmp", 0, 0, &length);
    Bytes one = Take(encoded, length);
    // 54-byte header and one 3-byte pixel padded to 4.
    ASSERT_EQ(58u, one.size());
    EXPECT_EQ('B', one[0]);
    EXPECT_EQ('M', one[1]);
    EXPECT_EQ(58u, LE32(one, 2));
    EXPECT_EQ(54u, LE32(one, 10));
    EXPECT_EQ(40u, LE32(one, 14));
    EXPECT_EQ(24, one[28]);
    EXPECT_EQ(Bytes({30, 20, 10, 0}), Bytes(one.begin() + 54, one.end()));

    encoded = GrRawDataToImage(pixels, 2, 1, "bmp", 0, 0, &length);
    Bytes two = Take(encoded, length);
    ASSERT_EQ(62u, two.size()); // 6 bytes of pixels padded to 8
    EXPECT_EQ(Bytes({255, 0, 255}), Bytes(two.begin() + 57, two.begin() + 60)); // blue, green, red

    encoded = GrRawDataToImage(pixels, 2, 1, "tga", 0, 0, &length);
    Bytes tga = Take(encoded, length);
    ASSERT_GE(tga.size(), 18u + 8);
    EXPECT_EQ(2, tga[2]);  // uncompressed true colour, no run-length encoding
    EXPECT_EQ(2, tga[12]); // width
    EXPECT_EQ(32, tga[16]);
    EXPECT_EQ(8, tga[17] & 0x0F);
    EXPECT_EQ(Bytes({30, 20, 10, 255, 60, 50, 40, 0}), Bytes(tga.begin() + 18, tga.begin() + 26));
}

TEST(GraphicFiles, JpegOfAnySizeEncodesAndDecodesToItsSize)
{
    // Sizes whose first band did not fit the old least buffer.
    struct Size2 {
        int w, h;
    } sizes[] = {{1, 1}, {16, 20}, {1000, 8}, {17, 9}, {300, 200}};
    for (const Size2 &s : sizes) {
        Bytes pixels((size_t)s.w * s.h * 4);
        for (size_t i = 0; i < pixels.size(); i += 4)
            pixels[i] = 200, pixels[i + 1] = 100, pixels[i + 2] = 50, pixels[i + 3] = 255;
        int32_t length = 0;
        void *encoded = GrRawDataToImage(pixels.data(), s.w, s.h, "jpg", 0, 90, &length);
        Bytes jpg = Take(encoded, length);
        ASSERT_FALSE(jpg.empty()) << s.w << " x " << s.h;
        EXPECT_EQ(Bytes({0xFF, 0xD9}), Bytes(jpg.end() - 2, jpg.end()));
        int32_t w = 0, h = 0;
        void *raw = GrImageToRawData(jpg.data(), (int32_t)jpg.size(), "", &w, &h);
        ASSERT_NE(nullptr, raw);
        EXPECT_EQ(s.w, w);
        EXPECT_EQ(s.h, h);
        const uint8_t *p = (const uint8_t *)raw + ((size_t)(h - 1) * w + (w - 1)) * 4;
        EXPECT_NEAR(200, p[0], 6);
        EXPECT_NEAR(100, p[1], 6);
        EXPECT_NEAR(50, p[2], 6);
        EXPECT_EQ(255, p[3]);
        GrDisposeData(raw);
    }
}

TEST(GraphicFiles, GreyDecodesOpaqueAndBadDataGivesNothing)
{
    // A 2 x 1 grey PNG: IHDR then one IDAT holding rows "0 7 9" in a stored
    // deflate block, CRCs and Adler sum computed with zlib.
    const uint8_t grey[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00, 0x00, 0xD1, 0x49, 0x20, 0x56, 0x00, 0x00, 0x00,
        0x0E, 0x49, 0x44, 0x41, 0x54, 0x78, 0x01, 0x01, 0x03, 0x00, 0xFC, 0xFF, 0x00, 0x07, 0x09, 0x00, 0x1A, 0x00,
        0x11, 0xB4, 0x52, 0x3F, 0xAC, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    int32_t w = 0, h = 0;
    uint8_t *rgba = (uint8_t *)GrImageToRawData(grey, sizeof grey, nullptr, &w, &h);
    ASSERT_NE(nullptr, rgba);
    EXPECT_EQ(Bytes({7, 7, 7, 255, 9, 9, 9, 255}), Bytes(rgba, rgba + 8));
    GrDisposeData(rgba);

    // So does a greyscale JPEG.
    uint8_t flat[8 * 8], jpg[2048];
    memset(flat, 90, sizeof flat);
    int32_t size = sizeof jpg;
    JpegEncObject *enc = jpegEncAlloc(8, 8, jpg, &size, 90, 0, 0);
    ASSERT_NE(nullptr, enc);
    ASSERT_EQ(8, jpegEncFeed(enc, flat, 8, 8));
    ASSERT_EQ(1, jpegEncFree(enc, 0, 0));
    rgba = (uint8_t *)GrImageToRawData(jpg, size, "", &w, &h);
    ASSERT_NE(nullptr, rgba);
    EXPECT_NEAR(90, rgba[0], 2);
    EXPECT_EQ(rgba[0], rgba[2]);
    EXPECT_EQ(255, rgba[3]);
    GrDisposeData(rgba);

    EXPECT_EQ(nullptr, GrImageToRawData(grey, sizeof grey - 30, nullptr, &w, &h));
    EXPECT_EQ(0, w);
    EXPECT_EQ(0, h);
    EXPECT_EQ(nullptr, GrImageToRawData("not an image at all", 19, nullptr, &w, &h));
    EXPECT_EQ(nullptr, GrImageToRawData(grey, sizeof grey, "gif", &w, &h));

    // The same header claiming 40000 x 40000: 6.4 GB of pixels, refused
    // before anything is decoded.
    uint8_t huge[sizeof grey];
    memcpy(huge, grey, sizeof grey);
    const uint8_t side[4] = {0, 0, 0x9C, 0x40};
    memcpy(huge + 16, side, 4);
    memcpy(huge + 20, side, 4);
    EXPECT_EQ(nullptr, GrImageToRawData(huge, sizeof huge, nullptr, &w, &h));
    EXPECT_EQ(0, w);
}

// --- Hostile headers ---

#ifdef __SANITIZE_ADDRESS__
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void *, size_t),
                                                          void (*)(const volatile void *));
#endif

namespace {

// The largest single allocation of the process since the hook went in.
size_t sLargestAllocation;

#ifdef __SANITIZE_ADDRESS__
void NoteAllocation(const volatile void *, size_t size)
{
    if (size > sLargestAllocation)
        sLargestAllocation = size;
}
void NoteFree(const volatile void *) {}
#endif

void WatchAllocations()
{
#ifdef __SANITIZE_ADDRESS__
    static bool installed = __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree) != 0;
    ASSERT_TRUE(installed);
#endif
    sLargestAllocation = 0;
}

Bytes Encode(const char *type, int32_t w, int32_t h)
{
    Bytes pixels((size_t)w * h * 4, 0x80);
    int32_t length = 0;
    void *encoded = GrRawDataToImage(pixels.data(), w, h, type, 72, 90, &length);
    return Take(encoded, length);
}

void PutLE16(Bytes &b, size_t at, uint32_t v) { b[at] = (uint8_t)v, b[at + 1] = (uint8_t)(v >> 8); }
void PutLE32(Bytes &b, size_t at, uint32_t v) { PutLE16(b, at, v), PutLE16(b, at + 2, v >> 16); }
void PutBE16(Bytes &b, size_t at, uint32_t v) { b[at] = (uint8_t)(v >> 8), b[at + 1] = (uint8_t)v; }
void PutBE32(Bytes &b, size_t at, uint32_t v) { PutBE16(b, at, v >> 16), PutBE16(b, at + 2, v); }

// A 54-byte 24-bit BMP header of w x h, followed by `data` bytes of rows.
Bytes BmpHeader(int32_t w, int32_t h, size_t data)
{
    Bytes b(54 + data, 0x40);
    b[0] = 'B', b[1] = 'M';
    PutLE32(b, 2, (uint32_t)b.size());
    PutLE32(b, 6, 0);
    PutLE32(b, 10, 54);
    PutLE32(b, 14, 40);
    PutLE32(b, 18, (uint32_t)w);
    PutLE32(b, 22, (uint32_t)h);
    PutLE16(b, 26, 1);
    PutLE16(b, 28, 24);
    for (size_t i = 30; i < 54; i++)
        b[i] = 0;
    return b;
}

// An 18-byte TGA header: uncompressed (type 2) or run-length (10) 32-bit.
Bytes TgaHeader(uint8_t type, uint32_t w, uint32_t h, size_t data)
{
    Bytes b(18 + data, 0x40);
    for (size_t i = 0; i < 18; i++)
        b[i] = 0;
    b[2] = type;
    PutLE16(b, 12, w);
    PutLE16(b, 14, h);
    b[16] = 32;
    b[17] = 8;
    return b;
}

size_t FindMarker(const Bytes &b, uint8_t marker)
{
    for (size_t i = 0; i + 1 < b.size(); i++)
        if (b[i] == 0xFF && b[i + 1] == marker)
            return i;
    return b.size();
}

} // namespace

TEST(GraphicFiles, HostileHeadersAreRefusedBeforeAnyLargeAllocation)
{
    struct Case {
        const char *name;
        Bytes data;
    };
    std::vector<Case> cases;
    // 8000 x 8000 (64 million pixels, within the limits) in 630 bytes.
    cases.push_back({"BMP 8000 x 8000, 576 bytes of rows", BmpHeader(8000, 8000, 576)});
    cases.push_back({"top-down BMP 8000 x 8000, short", BmpHeader(8000, -8000, 576)});
    // A good 12 x 12 BMP whose height's third byte went 0xFF: 16711692 rows.
    Bytes flipped = Encode("bmp", 12, 12);
    ASSERT_EQ(54u + 12 * 36, flipped.size());
    flipped[24] = 0xFF;
    cases.push_back({"BMP with a flipped height byte", flipped});
    // A good 16 x 16 JPEG whose frame header says 24000 x 24000.
    Bytes jpeg = Encode("jpg", 16, 16);
    size_t sof = FindMarker(jpeg, 0xC0);
    ASSERT_LT(sof + 9, jpeg.size());
    PutBE16(jpeg, sof + 5, 24000);
    PutBE16(jpeg, sof + 7, 24000);
    cases.push_back({"JPEG 24000 x 24000", jpeg});
    Bytes wide = Encode("jpg", 16, 16);
    PutBE16(wide, sof + 5, 8);
    PutBE16(wide, sof + 7, 40000);
    cases.push_back({"JPEG 40000 wide", wide});
    // PNG: the IHDR's size (stb does not check the chunk's CRC).
    Bytes png = Encode("png", 2, 2);
    PutBE32(png, 16, 24000);
    PutBE32(png, 20, 24000);
    cases.push_back({"PNG 24000 x 24000", png});
    Bytes dense = Encode("png", 2, 2);
    PutBE32(dense, 16, 8000);
    PutBE32(dense, 20, 8000);
    cases.push_back({"PNG 8000 x 8000 from a few bytes of image data", dense});
    Bytes chunk = Encode("png", 2, 2);
    PutBE32(chunk, 33, 0x3FFFFFF0); // the IDAT's length
    cases.push_back({"PNG whose image data chunk runs past the end", chunk});
    Bytes tga = Encode("tga", 2, 2);
    PutLE16(tga, 12, 24000);
    PutLE16(tga, 14, 24000);
    cases.push_back({"TGA 24000 x 24000", tga});
    cases.push_back({"TGA 8000 x 8000, short", TgaHeader(2, 8000, 8000, 612)});
    // Run-length packets of 128 pixels each cover only 8 rows of 8000.
    Bytes rle = TgaHeader(10, 8000, 8000, 0);
    for (int i = 0; i < 500; i++)
        rle.insert(rle.end(), {0xFF, 1, 2, 3, 255});
    cases.push_back({"run-length TGA 8000 x 8000, short", rle});

    for (const Case &c : cases) {
        WatchAllocations();
        int32_t w = -1, h = -1;
        void *raw = GrImageToRawData(c.data.data(), (int32_t)c.data.size(), "", &w, &h);
        EXPECT_EQ(nullptr, raw) << c.name;
        GrDisposeData(raw);
        EXPECT_EQ(0, w) << c.name;
        EXPECT_EQ(0, h) << c.name;
        EXPECT_LT(sLargestAllocation, 64u << 20) << c.name;
    }
}

TEST(GraphicFiles, CompleteBmpAndTgaDataStillDecode)
{
    // Top-down rows (a negative height), 2 x 2, each row padded to 8 bytes.
    Bytes bmp = BmpHeader(2, -2, 16);
    const uint8_t rows[16] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    memcpy(bmp.data() + 54, rows, sizeof rows);
    int32_t w = 0, h = 0;
    uint8_t *rgba = (uint8_t *)GrImageToRawData(bmp.data(), (int32_t)bmp.size(), "", &w, &h);
    ASSERT_NE(nullptr, rgba);
    EXPECT_EQ(2, w);
    EXPECT_EQ(2, h);
    // Top row red, green; bottom row blue, white.
    EXPECT_EQ(Bytes({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}), Bytes(rgba, rgba + 16));
    GrDisposeData(rgba);
    // The last row's padding is not needed.
    bmp.resize(bmp.size() - 2);
    rgba = (uint8_t *)GrImageToRawData(bmp.data(), (int32_t)bmp.size(), "", &w, &h);
    EXPECT_NE(nullptr, rgba);
    GrDisposeData(rgba);
    bmp.resize(bmp.size() - 1);
    EXPECT_EQ(nullptr, GrImageToRawData(bmp.data(), (int32_t)bmp.size(), "", &w, &h));

    // A 3 x 2 run-length TGA: a run of 4 of one pixel (crossing the row),
    // then a raw packet of 2. Rows bottom to top.
    Bytes tga = TgaHeader(10, 3, 2, 0);
    tga.insert(tga.end(), {0x83, 10, 20, 30, 255, 0x01, 40, 50, 60, 255, 70, 80, 90, 128});
    rgba = (uint8_t *)GrImageToRawData(tga.data(), (int32_t)tga.size(), "", &w, &h);
    ASSERT_NE(nullptr, rgba);
    EXPECT_EQ(3, w);
    EXPECT_EQ(2, h);
    // Top row: the fourth run pixel, then the two raw ones (BGRA stored).
    EXPECT_EQ(Bytes({30, 20, 10, 255, 60, 50, 40, 255, 90, 80, 70, 128}), Bytes(rgba, rgba + 12));
    GrDisposeData(rgba);
    tga.pop_back();
    EXPECT_EQ(nullptr, GrImageToRawData(tga.data(), (int32_t)tga.size(), "", &w, &h));
}

TEST(GraphicFiles, GifKeepsFewColoursExactlyAndClearPixelsTransparent)
{
    // Three colours and a clear pixel: the palette is the image's own.
    const uint8_t pixels[16] = {10, 20, 30, 255, 200, 100, 50, 255, 10, 20, 30, 255, 1, 2, 3, 0};
    int32_t length = 0;
    void *encoded = GrRawDataToGif(pixels, 2, 2, &length);
    Bytes gif = Take(encoded, length);
    ASSERT_FALSE(gif.empty());
    EXPECT_EQ(0, memcmp(gif.data(), "GIF89a", 6)); // transparency needs the 89a extension
    int32_t w = 0, h = 0;
    uint8_t *rgba = (uint8_t *)GrImageToRawData(gif.data(), (int32_t)gif.size(), "", &w, &h);
    ASSERT_NE(nullptr, rgba);
    EXPECT_EQ(Bytes(pixels, pixels + 12), Bytes(rgba, rgba + 12));
    EXPECT_EQ(0, rgba[15]);
    GrDisposeData(rgba);

    // 4096 colours spread through the colour cube: a median-cut palette of
    // 256 boxes stays within a box's half-side of each of them.
    const int32_t side = 64;
    Bytes many((size_t)side * side * 4);
    for (int32_t i = 0; i < side * side; i++) {
        many[4 * i] = (uint8_t)(i % 64 * 4), many[4 * i + 1] = (uint8_t)(i / 64 * 4);
        many[4 * i + 2] = (uint8_t)((i % 64 + i / 64) * 2), many[4 * i + 3] = 255;
    }
    encoded = GrRawDataToGif(many.data(), side, side, &length);
    gif = Take(encoded, length);
    ASSERT_FALSE(gif.empty());
    EXPECT_EQ(0, memcmp(gif.data(), "GIF87a", 6));
    rgba = (uint8_t *)GrImageToRawData(gif.data(), (int32_t)gif.size(), "", &w, &h);
    ASSERT_NE(nullptr, rgba);
    ASSERT_EQ(side, w);
    int worst = 0;
    long total = 0;
    for (size_t i = 0; i < many.size(); i++) {
        worst = std::max(worst, abs(many[i] - rgba[i]));
        total += abs(many[i] - rgba[i]);
    }
    EXPECT_LE(worst, 64);
    EXPECT_LT(total / (long)many.size(), 12) << "mean error per channel";
    GrDisposeData(rgba);
    EXPECT_EQ(nullptr, GrRawDataToGif(many.data(), 70000, 1, &length));
    EXPECT_EQ(0, length);
}

}  // namespace graphic_files_test
