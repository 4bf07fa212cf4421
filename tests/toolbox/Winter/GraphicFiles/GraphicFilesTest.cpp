// The image-file glue: the type names it takes, BMP and TGA bytes worked
// out from the formats, JPEG files of awkward sizes that decode to the
// right size, and decoding that refuses damaged or oversized data.
#include "TestSupport.h"
#include "Winter/GraphicFiles/GraphicFiles.h"
#include "Winter/GraphicFiles/JpegEnc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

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
