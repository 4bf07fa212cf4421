// Images to offscreens: an image file's data becomes a 32-bit offscreen of
// its pixel size at scale 1; a legacy picture is drawn into a transparent
// offscreen the size of its frame; data that is neither, and files that
// cannot be read, give nothing.
#include "ConvertImage.h"
#include "LegacyPort.h"
#include "Memory.h"
#include "OffscreenPixels.h"
#include "Pictures.h"
#include "PixelTestSupport.h"
#include "TestSupport.h"
#include "Winter/GraphicFiles/GraphicFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace convert_image_test {

namespace {

const OSType kTagTest = TELO_FOURCC('t', 'e', 's', 't');

Handle ToHandle(const void *bytes, size_t n)
{
    Handle h = NewHandleMem((Size)n, kTagTest);
    if (n)
        memcpy(*h, bytes, n);
    return h;
}

struct Rgba {
    uint8_t r, g, b, a;
};

Rgba PixelOf(Offscreen *off, int x, int y)
{
    Rgba p;
    OffscreenGetPixel(off, (int16_t)x, (int16_t)y, &p.r, &p.g, &p.b, &p.a);
    return p;
}

} // namespace

TEST(ConvertImage, ImageFileDataBecomesAnOffscreenOfItsPixels)
{
    StartPixelTests();
    const uint8_t pixels[3 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                       9,   8, 7, 0,   1, 2,   3, 128, 4, 5, 6,   255};
    int32_t length = 0;
    void *png = GrRawDataToImage(pixels, 3, 2, "png", 0, 0, &length);
    ASSERT_NE(nullptr, png);
    std::string path = TestPath("image.png");
    ASSERT_TRUE(WriteFileBytes(path, png, (size_t)length));
    Handle h = ToHandle(png, (size_t)length);
    GrDisposeData(png);

    for (Offscreen *off : {TeloConvertImageToOffscreen(h), TeloConvertImageFileToOffscreen(path.c_str())}) {
        ASSERT_NE(nullptr, off);
        EXPECT_EQ(1, TeloGetPortBackingScale(off));
        EXPECT_EQ(3, off->portRect.right - off->portRect.left);
        EXPECT_EQ(2, off->portRect.bottom - off->portRect.top);
        for (int i = 0; i < 6; i++) {
            Rgba p = PixelOf(off, i % 3, i / 3);
            EXPECT_EQ(pixels[4 * i], p.r) << i;
            EXPECT_EQ(pixels[4 * i + 1], p.g) << i;
            EXPECT_EQ(pixels[4 * i + 2], p.b) << i;
            EXPECT_EQ(pixels[4 * i + 3], p.a) << i;
        }
        TeloClosePortOffscreen(off);
    }
    EXPECT_EQ(GetTailleHandle(h), length); // the caller's data is left alone
    DisposeHandleMem(h);
}

TEST(ConvertImage, LegacyPictureIsDrawnIntoATransparentOffscreenOfItsFrame)
{
    GrafPort *legacy = OpenLegacyPort(200, 100);
    ASSERT_NE(nullptr, legacy);
    Rect frame = R(10, 20, 110, 70);
    Handle pic = OpenPicture(&frame);
    ASSERT_NE(nullptr, pic);
    SetRGBForeColor(0xFFFF, 0, 0);
    Rect red = R(30, 30, 60, 50);
    PaintRect(&red);
    ClosePicture();
    CloseLegacyPort(legacy);

    Offscreen *off = TeloConvertImageToOffscreen(pic);
    ASSERT_NE(nullptr, off);
    EXPECT_EQ(100, off->portRect.right - off->portRect.left);
    EXPECT_EQ(50, off->portRect.bottom - off->portRect.top);
    Rgba inside = PixelOf(off, 30 - 10 + 5, 30 - 20 + 5), outside = PixelOf(off, 2, 2);
    EXPECT_EQ(255, inside.r);
    EXPECT_EQ(0, inside.g);
    EXPECT_EQ(255, inside.a);
    EXPECT_EQ(0, outside.a);
    TeloClosePortOffscreen(off);
    DisposeHandleMem(pic);
}

TEST(ConvertImage, NeitherImageNorPictureGivesNothing)
{
    StartPixelTests();
    Handle empty = NewHandleMem(0, kTagTest);
    EXPECT_EQ(nullptr, TeloConvertImageToOffscreen(empty));
    EXPECT_EQ(nullptr, TeloConvertImageToOffscreen(nullptr));
    // Twelve zero bytes: a picture header whose frame is empty.
    const uint8_t zeros[12] = {0};
    Handle junk = ToHandle(zeros, sizeof zeros);
    EXPECT_EQ(nullptr, TeloConvertImageToOffscreen(junk));
    // A frame of 4000 x 4000 and then no picture version (a damaged PNG's
    // bytes): no offscreen of that frame.
    const uint8_t frame[16] = {0, 16, 0, 0, 0, 0, 0x0F, 0xA0, 0x0F, 0xA0, 0x12, 0x34, 0, 0xFF, 0, 0};
    Handle framed = ToHandle(frame, sizeof frame);
    EXPECT_EQ(nullptr, TeloConvertImageToOffscreen(framed));
    DisposeHandleMem(framed);
    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, TeloConvertImageFileToOffscreen(TestPath("no such file.png").c_str()));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    DisposeHandleMem(empty);
    DisposeHandleMem(junk);
}

TEST(ConvertImage, ARefusedImageIsNeverDrawnAsAPicture)
{
    StartPixelTests();
    // A good JPEG whose frame header claims 24000 x 24000: read as a
    // picture, its first bytes would make a frame of about 19000 x 19000.
    const uint8_t grey[16 * 16 * 4] = {0};
    int32_t length = 0;
    void *encoded = GrRawDataToImage(grey, 16, 16, "jpg", 0, 90, &length);
    ASSERT_NE(nullptr, encoded);
    std::vector<uint8_t> jpeg((uint8_t *)encoded, (uint8_t *)encoded + length);
    GrDisposeData(encoded);
    size_t sof = 0;
    while (sof + 9 < jpeg.size() && !(jpeg[sof] == 0xFF && jpeg[sof + 1] == 0xC0))
        sof++;
    ASSERT_LT(sof + 9, jpeg.size());
    jpeg[sof + 5] = jpeg[sof + 7] = 0x5D, jpeg[sof + 6] = jpeg[sof + 8] = 0xC0;
    Handle h = ToHandle(jpeg.data(), jpeg.size());
    testing::internal::CaptureStderr();
    EXPECT_EQ(nullptr, TeloConvertImageToOffscreen(h));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("Image data refused"));
    DisposeHandleMem(h);
}

}  // namespace convert_image_test
