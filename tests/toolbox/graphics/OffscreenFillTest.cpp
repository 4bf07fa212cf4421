// Fills and gradients painted into offscreen pixels: rectangles cut to the
// image at its scale, the four paint modes, the corner gradient and the
// rotated band.
#include "OffscreenFill.h"

#include "OffscreenTestSupport.h"
#include "PngArtifact.h"

#include <gtest/gtest.h>

namespace offscreen_fill_test {

namespace {

class OffscreenFill : public ::testing::Test {
protected:
    void SetUp() override { StartPixelTests(); }
};

} // namespace

// Only the part inside the image is painted, at the backing scale; a plane
// is given first; the percentage becomes the opacity.
TEST_F(OffscreenFill, FillRectPaintsTheInsidePart)
{
    for (int16_t scale : {1, 2}) {
        OffPtr off = Image(4, 3, Rgba(1, 1, 1, 1), false, scale);
        Rect r = R(2, -5, 9, 2); // left, top, right, bottom
        OffscreenFillRect(off.get(), &r, 10, 20, 30, 50);
        EXPECT_TRUE(HasPlane(off.get()));
        ExpectEach(off.get(), [&](int32_t x, int32_t y) {
            bool in = x >= 2 * scale && y < 2 * scale;
            return in ? Rgba(10, 20, 30, 127) : Rgba(1, 1, 1, 255);
        });
        Rect outside = R(5, 0, 9, 9), empty = R(2, 2, 2, 3);
        OffscreenFillRect(off.get(), &outside, 0, 0, 0, 0);
        OffscreenFillRect(off.get(), &empty, 0, 0, 0, 0);
        EXPECT_EQ(Get(off.get(), 0, 0), Rgba(1, 1, 1, 255));
    }
    OffPtr off = Image(2, 2, Rgba(1, 1, 1, 1));
    Rect all = R(0, 0, 2, 2);
    OffscreenFillRect(off.get(), &all, 0, 0, 0, 0); // the clearing fill
    ExpectEach(off.get(), [](int32_t, int32_t) { return Rgba(0, 0, 0, 0); });
    OffscreenFillRect(off.get(), &all, 5, 5, 5, 300); // held to 100 %
    ExpectEach(off.get(), [](int32_t, int32_t) { return Rgba(5, 5, 5, 255); });
}

// The paint modes on one pixel: colour (200, 100, 50), opacity 128 or 0 or
// 255, white where the blend is checked.
TEST_F(OffscreenFill, PaintModes)
{
    const struct {
        uint16_t mode;
        Px before;
        uint8_t r, g, b;
        int16_t percent;
        Px after;
    } cases[] = {
        {0, Rgba(255, 255, 255, 77), 0, 0, 0, 50, Rgba(128, 128, 128, 77)}, // (255 * 128 + 0 * 127) / 255
        {0, Rgba(255, 255, 255, 77), 9, 8, 7, 100, Rgba(9, 8, 7, 77)},
        {1, Rgba(255, 255, 255, 0), 0, 0, 0, 50, Rgba(128, 128, 128, 127)},
        {1, Rgba(255, 255, 255, 255), 0, 0, 0, 50, Rgba(128, 128, 128, 255)},
        {2, Rgba(200, 100, 50, 128), 1, 2, 3, 50, Rgba(1, 2, 3, 127)},
        {3, Rgba(200, 100, 50, 128), 0, 0, 0, 0, Rgba(100, 50, 25, 128)},
        {7, Rgba(255, 255, 255, 77), 0, 0, 0, 50, Rgba(128, 128, 128, 77)}, // unknown modes blend
    };
    for (auto c : cases) {
        OffPtr off = Image(1, 1, c.before);
        Rect r = R(0, 0, 1, 1);
        OffscreenPaintRect(off.get(), &r, c.r, c.g, c.b, c.percent, c.mode);
        EXPECT_EQ(Get(off.get(), 0, 0), c.after) << "mode " << c.mode;
    }
    // Without a plane mode 1 leaves the fourth byte and mode 3 counts 255.
    OffPtr bare = Image(1, 1, Rgba(200, 100, 50, 9), false);
    Rect r = R(0, 0, 1, 1);
    OffscreenPaintRect(bare.get(), &r, 0, 0, 0, 50, 1);
    OffscreenPaintRect(bare.get(), &r, 0, 0, 0, 0, 3);
    EXPECT_EQ(Get(bare.get(), 0, 0), Rgba(100, 50, 25, 9));
}

// Corners exact, the centre their truncated mean; one pixel wide takes the
// left colours rather than dividing by zero.
TEST_F(OffscreenFill, CornerGradient)
{
    OffPtr off = Image(5, 5, Rgba(0, 0, 0, 40));
    Rect r = R(1, 1, 4, 4);
    OffscreenGradientPaintRect(off.get(), &r, 0, 0, 0, 100, 0, 0, 0, 200, 0, 0, 0, 255, 100, 0);
    EXPECT_EQ(Get(off.get(), 1, 1), Rgba(0, 0, 0, 40));
    EXPECT_EQ(Get(off.get(), 3, 1), Rgba(100, 0, 0, 40));
    EXPECT_EQ(Get(off.get(), 1, 3), Rgba(0, 200, 0, 40));
    EXPECT_EQ(Get(off.get(), 3, 3), Rgba(0, 0, 255, 40));
    EXPECT_EQ(Get(off.get(), 2, 2), Rgba(25, 50, 63, 40));
    EXPECT_EQ(Get(off.get(), 0, 0), Rgba(0, 0, 0, 40));

    // Blended at 50 % with the union of opacities.
    OffPtr half = Image(1, 3, Rgba(255, 255, 255, 0));
    Rect column = R(0, 0, 1, 3);
    OffscreenGradientPaintRect(half.get(), &column, 0, 0, 0, 9, 9, 9, 0, 0, 0, 9, 9, 9, 50, 1);
    ExpectEach(half.get(), [](int32_t, int32_t) { return Rgba(128, 128, 128, 127); });
}

// Width 10 over 100 rows at angle 0: colour 1 above the band, colour 2
// below, a linear ramp on rows 45 to 55; at 90 degrees left to right.
TEST_F(OffscreenFill, RotatedGradientBand)
{
    OffPtr off = Image(2, 100, Rgba(0, 0, 0));
    Rect r = R(0, 0, 2, 100);
    OffscreenRotatedGradient(off.get(), 10, &r, 0, 0, 0, 200, 100, 250, 100, 0, 0.0f);
    WritePngArtifact(off.get(), "RotatedGradient");
    for (int32_t y = 0; y < 100; y++) {
        Px want = y <= 45 ? Rgba(0, 0, 0) : y >= 55 ? Rgba(200, 100, 250) : Rgba(0, 0, 0);
        if (y > 45 && y < 55) {
            EXPECT_GT(Get(off.get(), 0, y).r, Get(off.get(), 0, y - 1).r) << y;
            continue;
        }
        EXPECT_EQ(Get(off.get(), 1, y), want) << y;
    }
    EXPECT_EQ(Get(off.get(), 0, 50), Rgba(100, 50, 125)); // u = 0.5

    OffPtr side = Image(100, 1, Rgba(0, 0, 0));
    Rect row = R(0, 0, 100, 1);
    OffscreenRotatedGradient(side.get(), 10, &row, 0, 0, 0, 200, 100, 250, 100, 0, 90.0f);
    EXPECT_EQ(Get(side.get(), 10, 0), Rgba(0, 0, 0));
    EXPECT_EQ(Get(side.get(), 90, 0), Rgba(200, 100, 250));

    OffPtr thin = Image(1, 4, Rgba(0, 0, 0)); // width 0: a hard edge, no division by zero
    Rect all = R(0, 0, 1, 4);
    OffscreenRotatedGradient(thin.get(), 0, &all, 0, 0, 0, 255, 255, 255, 100, 0, 0.0f);
    EXPECT_EQ(Get(thin.get(), 0, 0), Rgba(0, 0, 0));
    EXPECT_EQ(Get(thin.get(), 0, 3), Rgba(255, 255, 255));
}

}  // namespace offscreen_fill_test
