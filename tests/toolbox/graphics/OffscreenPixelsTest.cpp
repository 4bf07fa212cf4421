// Offscreen creation, pixel access, raw data, whole-image tests and the
// centred copy, at backing scales 1 and 2, with and without a plane.
#include "OffscreenPixels.h"

#include "Memory.h"
#include "AllocationFailures.h"
#include "OffscreenTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace offscreen_pixels_test {

namespace {

class OffscreenPixels : public ::testing::Test {
protected:
    void SetUp() override { StartPixelTests(); }
};

} // namespace

// The rectangle is taken from the origin: right and bottom are the size.
// A new image is white and fully opaque (every byte 255).
TEST_F(OffscreenPixels, CreateTakesRightAndBottomAsTheSize)
{
    Rect r = {10, 10, 30, 40}; // top, left, bottom, right
    OffPtr off(OffscreenCreate(&r));
    ASSERT_TRUE(off);
    Rect bounds, physical;
    uint8_t *pixels = nullptr, *opacity = nullptr;
    uint32_t rowBytes = 0, opacityRowBytes = 0;
    uint16_t step = 0, opacityStep = 0;
    OffscreenGetInfo(off.get(), &bounds, &pixels, &rowBytes, &step, &opacity, &opacityRowBytes, &opacityStep,
                     &physical);
    EXPECT_EQ(bounds.right, 40);
    EXPECT_EQ(bounds.bottom, 30);
    EXPECT_EQ(physical.right, 40);
    EXPECT_EQ(physical.bottom, 30);
    EXPECT_EQ(step, 4);
    EXPECT_EQ(opacity, pixels + 3);
    EXPECT_EQ(opacityRowBytes, rowBytes);
    EXPECT_EQ(opacityStep, 4);
    EXPECT_TRUE(HasPlane(off.get()));
    ExpectEach(off.get(), [](int32_t, int32_t) { return Rgba(255, 255, 255, 255); });
}

// A compatible image takes the model's scale and plane; the plane-less
// information reports no opacity.
TEST_F(OffscreenPixels, CompatibleImagesFollowTheirModel)
{
    for (bool plane : {false, true}) {
        OffPtr model = Image(3, 3, Rgba(0, 0, 0), plane, 2);
        Rect r = {5, 5, 9, 11};
        OffPtr off(OffscreenCreateCompatible(&r, model.get()));
        ASSERT_TRUE(off);
        EXPECT_EQ(TeloGetPortBackingScale(off.get()), 2);
        EXPECT_EQ(HasPlane(off.get()), plane);
        Rect physical;
        uint8_t *opacity = (uint8_t *)1;
        OffscreenGetInfo(off.get(), nullptr, nullptr, nullptr, nullptr, &opacity, nullptr, nullptr, &physical);
        EXPECT_EQ(physical.right, 12);
        EXPECT_EQ(physical.bottom, 8);
        EXPECT_EQ(opacity != nullptr, plane);
    }
}

// percent * 255 / 100, truncated; above 100 the low 8 bits.
TEST_F(OffscreenPixels, SetOpacityTurnsPercentagesIntoBytes)
{
    const struct {
        uint8_t percent, opacity;
    } cases[] = {{50, 127}, {0, 0}, {100, 255}, {1, 2}, {200, 254}};
    for (auto c : cases) {
        OffPtr off = Image(2, 2, Rgba(9, 8, 7, 1), false, 2);
        OffscreenSetOpacity(off.get(), c.percent);
        EXPECT_TRUE(HasPlane(off.get()));
        ExpectEach(off.get(), [&](int32_t, int32_t) { return Rgba(9, 8, 7, c.opacity); });
    }
    OffPtr off = Image(2, 2, Rgba(9, 8, 7, 10));
    OffscreenCreateAlpha(off.get()); // an existing plane stays as it is
    EXPECT_EQ(Get(off.get(), 1, 1), Rgba(9, 8, 7, 10));
    OffscreenDisposeAlpha(off.get());
    EXPECT_FALSE(HasPlane(off.get()));
    OffscreenCreateAlpha(off.get());
    EXPECT_EQ(Get(off.get(), 1, 1), Rgba(9, 8, 7, 255));
}

// An older separate opacity block is freed (the leak check sees it).
TEST_F(OffscreenPixels, DisposeAlphaFreesAnOlderBlock)
{
    OffPtr off = Image(2, 2, Rgba(0, 0, 0));
    off->translucencyData = NewPtrMem(16, TELO_FOURCC('t', 'e', 's', 't'));
    OffscreenDisposeAlpha(off.get());
    EXPECT_EQ(off->translucencyData, nullptr);
    OffscreenDisposeAlpha(nullptr);
}

// Pixel coordinates are physical; outside the image nothing is written and
// everything reads 0; without a plane the opacity reads 255 and is never
// stored; a negative opacity leaves it.
TEST_F(OffscreenPixels, PixelsAreReadAndWrittenInPhysicalCoordinates)
{
    OffPtr off = Image(3, 2, Rgba(1, 2, 3, 4), true, 2); // 6 x 4 pixels
    uint8_t r, g, b, a;
    OffscreenSetPixel(off.get(), 5, 3, 10, 20, 30, 40);
    OffscreenGetPixel(off.get(), 5, 3, &r, &g, &b, &a);
    EXPECT_EQ(Rgba(r, g, b, a), Rgba(10, 20, 30, 40));
    OffscreenSetPixel(off.get(), 5, 3, 11, 21, 31, -1);
    EXPECT_EQ(Get(off.get(), 5, 3), Rgba(11, 21, 31, 40));
    OffscreenSetPixel(off.get(), 6, 0, 0, 0, 0, 0);
    OffscreenSetPixel(off.get(), 0, 4, 0, 0, 0, 0);
    OffscreenSetPixel(off.get(), -1, 0, 0, 0, 0, 0);
    ExpectEach(off.get(), [](int32_t x, int32_t y) { return x == 5 && y == 3 ? Rgba(11, 21, 31, 40) : Rgba(1, 2, 3, 4); });
    for (auto p : {std::pair<int16_t, int16_t>{6, 0}, {0, 4}, {-1, -1}}) {
        OffscreenGetPixel(off.get(), p.first, p.second, &r, &g, &b, &a);
        EXPECT_EQ(Rgba(r, g, b, a), Rgba(0, 0, 0, 0));
    }
    OffPtr bare = Image(2, 2, Rgba(1, 2, 3, 4), false);
    OffscreenGetPixel(bare.get(), 0, 0, &r, &g, &b, &a);
    EXPECT_EQ(Rgba(r, g, b, a), Rgba(1, 2, 3, 255));
    OffscreenSetPixel(bare.get(), 0, 0, 5, 6, 7, 99);
    EXPECT_EQ(Get(bare.get(), 0, 0), Rgba(5, 6, 7, 4));
}

// Raw data: physical rows without padding, opacity 255 without a plane
// and stored only with one.
TEST_F(OffscreenPixels, RawDataRoundTrips)
{
    for (bool plane : {false, true}) {
        OffPtr off = Image(3, 1, Rgba(0, 0, 0, 77), plane, 2); // 6 x 2 pixels
        std::vector<uint8_t> raw(6 * 2 * 4);
        for (size_t i = 0; i < raw.size(); i++)
            raw[i] = (uint8_t)(i * 7);
        OffscreenSetRawData(off.get(), raw.data());
        std::vector<uint8_t> back(raw.size());
        OffscreenGetRawData(off.get(), back.data());
        for (size_t i = 0; i < raw.size(); i++) {
            bool opacity = i % 4 == 3;
            EXPECT_EQ(back[i], opacity && !plane ? 255 : raw[i]) << i;
            if (opacity && !plane) {
                EXPECT_EQ(PixelAt(off.get(), (int32_t)(i / 4) % 6, (int32_t)(i / 24))[3], 77);
            }
        }
    }
}

// The centred copy: a larger source is cut to its centre, a smaller one
// lands centred in the fill (given red, blue, green), offsets truncate.
TEST_F(OffscreenPixels, CopyCentresTheSource)
{
    auto coded = [](int16_t w, int16_t h) {
        OffPtr off = Image(w, h, Rgba(0, 0, 0));
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                Set(off.get(), x, y, Rgba((uint8_t)x, (uint8_t)y, 0, 200));
        return off;
    };
    OffPtr big = coded(10, 10), small = Image(4, 4, Rgba(0, 0, 0));
    OffscreenCopy(big.get(), small.get(), 0, 0, 0, 0);
    ExpectEach(small.get(), [](int32_t x, int32_t y) { return Rgba((uint8_t)(x + 3), (uint8_t)(y + 3), 0, 200); });

    OffPtr four = coded(4, 4), ten = Image(10, 10, Rgba(0, 0, 0));
    OffscreenCopy(four.get(), ten.get(), 9, 8, 7, 6); // red 9, blue 8, green 7
    ExpectEach(ten.get(), [](int32_t x, int32_t y) {
        bool in = x >= 3 && x <= 6 && y >= 3 && y <= 6;
        return in ? Rgba((uint8_t)(x - 3), (uint8_t)(y - 3), 0, 200) : Rgba(9, 7, 8, 6);
    });

    OffPtr five = coded(5, 1), two = Image(2, 1, Rgba(0, 0, 0));
    OffscreenCopy(five.get(), two.get(), 0, 0, 0, 0);
    EXPECT_EQ(Get(two.get(), 0, 0).r, 1);
    EXPECT_EQ(Get(two.get(), 1, 0).r, 2);
}

// Planes decide the path: only the destination with a plane gets opacity
// 255; only the source with one copies colours alone; both at scale 2 copy
// the buffer whole.
TEST_F(OffscreenPixels, CopyBetweenEqualSizesFollowsThePlanes)
{
    OffPtr src = Image(2, 2, Rgba(1, 2, 3, 40), false), dst = Image(2, 2, Rgba(9, 9, 9, 9), true);
    OffscreenCopy(src.get(), dst.get(), 0, 0, 0, 0);
    ExpectEach(dst.get(), [](int32_t, int32_t) { return Rgba(1, 2, 3, 255); });

    OffPtr src2 = Image(2, 2, Rgba(1, 2, 3, 40), true), dst2 = Image(2, 2, Rgba(9, 9, 9, 9), false);
    OffscreenCopy(src2.get(), dst2.get(), 0, 0, 0, 0);
    ExpectEach(dst2.get(), [](int32_t, int32_t) { return Rgba(1, 2, 3, 9); });

    OffPtr src3 = Image(2, 2, Rgba(1, 2, 3, 40), true, 2);
    OffPtr dup(OffscreenDuplicate(src3.get()));
    ASSERT_TRUE(dup);
    EXPECT_EQ(TeloGetPortBackingScale(dup.get()), 2);
    EXPECT_TRUE(HasPlane(dup.get()));
    ExpectEach(dup.get(), [](int32_t, int32_t) { return Rgba(1, 2, 3, 40); });
}

TEST_F(OffscreenPixels, WholeImageTests)
{
    // Black ink on a transparent ground is monochrome; one opaque white
    // pixel is not; a faint pixel may carry any colour.
    OffPtr ink = Image(3, 3, Rgba(200, 100, 50, 0));
    Set(ink.get(), 1, 1, Rgba(0, 0, 0, 255));
    Set(ink.get(), 2, 2, Rgba(255, 255, 255, 1));
    EXPECT_TRUE(OffscreenIsMonochrome(ink.get()));
    Set(ink.get(), 0, 0, Rgba(255, 255, 255, 255));
    EXPECT_FALSE(OffscreenIsMonochrome(ink.get()));
    EXPECT_FALSE(OffscreenIsMonochrome(Image(1, 1, Rgba(2, 0, 0, 0), false).get()));

    // Any pixel in any column below 255 makes an image translucent.
    OffPtr solid = Image(4, 2, Rgba(1, 1, 1, 255), true, 2);
    EXPECT_TRUE(OffscreenIsOpaque(solid.get()));
    Set(solid.get(), 7, 3, Rgba(1, 1, 1, 254));
    EXPECT_FALSE(OffscreenIsOpaque(solid.get()));
    EXPECT_TRUE(OffscreenIsOpaque(Image(1, 1, Rgba(0, 0, 0, 0), false).get()));
}

// Opacity-weighted mean: an opaque red and a half-transparent blue pixel;
// a wholly transparent image has no colour at all.
TEST_F(OffscreenPixels, AverageColourWeighsByOpacity)
{
    OffPtr off = Image(2, 1, Rgba(0, 0, 0));
    Set(off.get(), 0, 0, Rgba(255, 0, 0, 255));
    Set(off.get(), 1, 0, Rgba(0, 0, 255, 51));
    uint8_t r, g, b, a;
    OffscreenGetAverageColor(off.get(), &r, &g, &b, &a);
    // sumA 306; red 255 * 255 / 306 = 212; blue (255 * 51 / 255) * 255 / 306 = 42; a = 306 / 2.
    EXPECT_EQ(Rgba(r, g, b, a), Rgba(212, 0, 42, 153));
    OffPtr clear = Image(2, 2, Rgba(9, 9, 9, 0));
    OffscreenGetAverageColor(clear.get(), &r, &g, &b, &a);
    EXPECT_EQ(Rgba(r, g, b, a), Rgba(0, 0, 0, 0));
}

// 100 for identical overlaps; a difference near mid-grey weighs more than
// the same difference near black; nothing in common gives 0.
TEST_F(OffscreenPixels, CompareMeasuresSimilarity)
{
    OffPtr a = Image(2, 2, Rgba(128, 128, 128)), b = Image(3, 3, Rgba(128, 128, 128));
    EXPECT_FLOAT_EQ(OffscreenCompare(a.get(), b.get()), 100.0f);
    Set(b.get(), 0, 0, Rgba(192, 128, 128)); // d = 64 / 128 = 0.5 -> 0.25 of one pixel in four
    EXPECT_FLOAT_EQ(OffscreenCompare(a.get(), b.get()), 100.0f * (1 - 0.25f / 4));
    OffPtr black = Image(1, 1, Rgba(0, 0, 0)), dark = Image(1, 1, Rgba(64, 0, 0));
    EXPECT_FLOAT_EQ(OffscreenCompare(black.get(), dark.get()), 100.0f * (1 - 1.0f / 9)); // 64 / (64 + 128)
    OffPtr empty = Image(0, 0, Rgba(0, 0, 0));
    EXPECT_EQ(OffscreenCompare(a.get(), empty.get()), 0.0f);
}

TEST_F(OffscreenPixels, TextColoursAreHexadecimal)
{
    const struct {
        const char *text;
        RGBColor want;
    } cases[] = {
        {"ff8000", {0xFF00, 0x8000, 0}},
        {"  0x0000FF", {0, 0, 0xFF00}},
        {"1ff8000", {0xFF00, 0x8000, 0}}, // only the low 24 bits count
        {"zz", {0, 0, 0}},
        {"", {0, 0, 0}},
    };
    for (auto c : cases) {
        RGBColor out = {1, 1, 1};
        CvtColorTxtToRGB(c.text, &out);
        EXPECT_EQ(out.red, c.want.red) << c.text;
        EXPECT_EQ(out.green, c.want.green) << c.text;
        EXPECT_EQ(out.blue, c.want.blue) << c.text;
    }
}

// The record keeps the largest resolutions met, in 16.16.
TEST_F(OffscreenPixels, PictureResolutionsKeepTheLargest)
{
    TeloPictInfo info = {{0, 0, 0, 0}, 0, 0};
    EXPECT_EQ(OffscreenPictResolutionProc(&info, 72.0f, 144.5f), 72 << 16);
    EXPECT_EQ(OffscreenPictResolutionProc(&info, 300.0f, 10.0f), 300 << 16);
    EXPECT_EQ(info.hRes, 300 << 16);
    EXPECT_EQ(info.vRes, (Fixed)(144.5 * 65536));
    EXPECT_EQ(OffscreenPictResolutionProc(&info, 1e12f, 0), INT32_MAX); // held inside 32 bits
}

// An image whose row would not fit 15 bits, or that finds no memory, is
// not made; every operation given no image does nothing or answers null.
TEST_F(OffscreenPixels, FailedCreationsGiveNullAndOperationsStayQuiet)
{
    Rect negative = {0, 0, -1, 4};
    EXPECT_EQ(OffscreenCreate(&negative), nullptr);
    OffPtr model = Image(1, 1, Rgba(0, 0, 0), true, 2);
    Rect half = {0, 0, 1, 16384}; // 32768 pixels at scale 2: past a 16-bit side
    EXPECT_EQ(OffscreenCreateCompatible(&half, model.get()), nullptr);

    uint8_t r = 1, g = 1, b = 1, a = 1;
    OffscreenGetPixel(nullptr, 0, 0, &r, &g, &b, &a);
    EXPECT_EQ(Rgba(r, g, b, a), Rgba(0, 0, 0, 0));
    OffscreenSetPixel(nullptr, 0, 0, 1, 2, 3, 4);
    OffscreenSetOpacity(nullptr, 50);
    OffscreenCreateAlpha(nullptr);
    EXPECT_EQ(OffscreenDuplicate(nullptr), nullptr);
    uint8_t raw[4] = {0, 0, 0, 0};
    OffscreenGetRawData(nullptr, raw);
    OffscreenSetRawData(nullptr, raw);
    OffscreenCopy(nullptr, model.get(), 0, 0, 0, 0);
    OffscreenCopy(model.get(), nullptr, 0, 0, 0, 0);
    EXPECT_EQ(OffscreenCompare(nullptr, model.get()), 0.0f);
    OffscreenGetAverageColor(nullptr, &r, &g, &b, &a);
    Rect bounds = {1, 1, 1, 1};
    uint8_t *pixels = raw;
    OffscreenGetInfo(nullptr, &bounds, &pixels, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(pixels, nullptr);

    ForEachAllocationFailure([&] {
        Rect r = {0, 0, 3, 5};
        OffPtr made(OffscreenCreate(&r));
        OffPtr dup(OffscreenDuplicate(model.get()));
        if (made) {
            ExpectEach(made.get(), [](int32_t, int32_t) { return Rgba(255, 255, 255, 255); });
        }
        if (dup) {
            EXPECT_EQ(PhysW(dup.get()), 2);
        }
    }, [](int, bool) {});
}

}  // namespace offscreen_pixels_test
