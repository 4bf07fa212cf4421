// Opacity planes: derived from colour and brightness, inverted, combined,
// faded and blurred; the colour bytes stay except where the plane is made
// visible.
#include "OffscreenOpacity.h"

#include "BoxBlurReference.h"

#include <gtest/gtest.h>

namespace offscreen_opacity_test {

namespace {

class OffscreenOpacity : public ::testing::Test {
protected:
    void SetUp() override { StartPixelTests(); }
};

// A 2 x 2 image of the given opacities, colour (10, 20, 30).
OffPtr Opacities(uint8_t a0, uint8_t a1, uint8_t a2, uint8_t a3, int16_t scale = 1)
{
    OffPtr off = Image(2, 2, Rgba(10, 20, 30, 0), true, scale);
    const uint8_t a[4] = {a0, a1, a2, a3};
    for (int32_t y = 0; y < 2 * scale; y++)
        for (int32_t x = 0; x < 2 * scale; x++)
            Set(off.get(), x, y, Rgba(10, 20, 30, a[(y / scale) * 2 + x / scale]));
    return off;
}

} // namespace

TEST_F(OffscreenOpacity, DerivedFromKeyColourAndBrightness)
{
    OffPtr off = Image(3, 1, Rgba(0, 0, 0), false);
    Set(off.get(), 0, 0, Rgba(255, 255, 255, 9));
    Set(off.get(), 1, 0, Rgba(255, 255, 254, 9));
    Set(off.get(), 2, 0, Rgba(30, 60, 90, 9));
    OffscreenCreateOpacityFromColor(off.get(), "FFFFFF");
    EXPECT_TRUE(HasPlane(off.get()));
    EXPECT_EQ(Get(off.get(), 0, 0).a, 0);
    EXPECT_EQ(Get(off.get(), 1, 0).a, 255);
    EXPECT_EQ(Get(off.get(), 2, 0).a, 255);
    OffscreenCreateOpacityFromLuminance(off.get());
    EXPECT_EQ(Get(off.get(), 0, 0), Rgba(255, 255, 255, 255));
    EXPECT_EQ(Get(off.get(), 2, 0), Rgba(30, 60, 90, 60));
    Set(off.get(), 1, 0, Rgba(0, 0, 0, 200));
    OffscreenCreateOpacityFromLuminance(off.get());
    EXPECT_EQ(Get(off.get(), 1, 0).a, 0);

    OffscreenPixelsFromOpacity(off.get());
    EXPECT_EQ(Get(off.get(), 2, 0), Rgba(60, 60, 60, 255));
    OffscreenInvertOpacity(off.get());
    EXPECT_EQ(Get(off.get(), 2, 0), Rgba(60, 60, 60, 0));
    OffPtr bare = Image(1, 1, Rgba(1, 2, 3, 77), false);
    OffscreenInvertOpacity(bare.get()); // opaque until now: wholly transparent
    EXPECT_EQ(Get(bare.get(), 0, 0), Rgba(1, 2, 3, 0));
}

// The source's opacity, centred on the destination, by mode; a smaller
// source leaves 0 around it in mode 0 and the destination elsewhere.
TEST_F(OffscreenOpacity, ComputeOpacityCombinesByMode)
{
    const struct {
        uint16_t mode;
        uint8_t inside, outside;
    } cases[] = {
        {0, 100, 0},
        {1, 100 + 200 - 200 * 100 / 255, 200}, // 222
        {2, 100, 200},
        {3, 200 * 100 / 255, 200}, // 78
        {9, 200, 200},
    };
    for (auto c : cases)
        for (int16_t scale : {1, 2}) {
            OffPtr src = Image(2, 2, Rgba(0, 0, 0, 100), true, scale), dst = Image(4, 4, Rgba(5, 6, 7, 200), true, scale);
            OffscreenComputeOpacity(src.get(), dst.get(), c.mode);
            ExpectEach(dst.get(), [&](int32_t x, int32_t y) {
                bool in = x >= scale && x < 3 * scale && y >= scale && y < 3 * scale;
                return Rgba(5, 6, 7, in ? c.inside : c.outside);
            });
        }
    OffPtr src = Image(1, 1, Rgba(0, 0, 0, 0), false), dst = Image(1, 1, Rgba(0, 0, 0, 90));
    OffscreenComputeOpacity(src.get(), dst.get(), 2); // a plane-less source counts 255
    EXPECT_EQ(Get(dst.get(), 0, 0).a, 0);
}

TEST_F(OffscreenOpacity, FadesScaleEveryOpacity)
{
    const struct {
        float percent;
        uint8_t from, to;
    } cases[] = {{100, 200, 200}, {50, 255, 127}, {0, 255, 0}, {25600, 1, 255}, {-5, 255, 0}};
    for (auto c : cases) {
        OffPtr off = Image(2, 1, Rgba(1, 2, 3, c.from), true, 2);
        OffscreenFadeOpacity(off.get(), c.percent);
        ExpectEach(off.get(), [&](int32_t, int32_t) { return Rgba(1, 2, 3, c.to); });
    }
    OffPtr bare = Image(2, 1, Rgba(1, 2, 3, 9), false);
    OffscreenFadeOpacity(bare.get(), 50);
    ExpectEach(bare.get(), [](int32_t, int32_t) { return Rgba(1, 2, 3, 127); });

    // Corner percentages: 200 everywhere doubles up to the cap; a left to
    // right ramp reaches x / W of the right value.
    OffPtr twice = Opacities(100, 200, 0, 127);
    OffscreenProgressiveFadeOpacity(twice.get(), 200, 200, 200, 200);
    EXPECT_EQ(Get(twice.get(), 0, 0).a, 200);
    EXPECT_EQ(Get(twice.get(), 1, 0).a, 255);
    EXPECT_EQ(Get(twice.get(), 1, 1).a, 254);
    OffPtr ramp = Image(4, 1, Rgba(0, 0, 0, 200));
    OffscreenProgressiveFadeOpacity(ramp.get(), 0, 100, 0, 100);
    ExpectEach(ramp.get(), [](int32_t x, int32_t) { return Rgba(0, 0, 0, (uint8_t)(200 * x / 4)); });
    OffPtr plain = Image(1, 1, Rgba(0, 0, 0, 9), false);
    OffscreenProgressiveFadeOpacity(plain.get(), 0, 0, 0, 0);
    EXPECT_FALSE(HasPlane(plain.get()));
}

// One opaque pixel, radius 1: the horizontal pass gives 127 there and to
// its right (the window of x is x - 1 .. x), the vertical pass spreads
// each down: 63 on the four.
TEST_F(OffscreenOpacity, BlurSpreadsOneOpaquePixel)
{
    for (int16_t scale : {1, 2}) {
        OffPtr off = Image(4, 4, Rgba(0, 0, 0, 0), true, scale);
        for (int32_t y = scale; y < 2 * scale; y++)
            for (int32_t x = scale; x < 2 * scale; x++)
                Set(off.get(), x, y, Rgba(0, 0, 0, 255));
        OffscreenBlurOpacityH(off.get(), 1, 0, 0);
        if (scale == 1)
            ExpectEach(off.get(), [](int32_t x, int32_t y) { return Rgba(0, 0, 0, y == 1 && (x == 1 || x == 2) ? 127 : 0); });
        OffscreenBlurOpacityV(off.get(), 1, 0, 0);
        if (scale == 1)
            ExpectEach(off.get(), [](int32_t x, int32_t y) {
                return Rgba(0, 0, 0, (y == 1 || y == 2) && (x == 1 || x == 2) ? 63 : 0);
            });
        else // the radius counts in logical units: 2 pixels either side
            EXPECT_EQ(Get(off.get(), 3, 3).a, 63);
    }
}

// Every combination of pass, edge and multiply, at both scales and with
// radii beyond the image, against the plain windowed mean; colours stay.
TEST_F(OffscreenOpacity, BlurPassesMatchTheWindowedMean)
{
    unsigned seed = 1;
    for (int16_t scale : {1, 2})
        for (int16_t radius : {1, 2, 3, 9})
            for (bool vertical : {false, true})
                for (uint8_t edge : {0, 1})
                    for (uint8_t multiply : {0, 1}) {
                        OffPtr off = Noise(5, 4, seed++, true, scale);
                        std::vector<Px> want = ReferenceBoxPass(Pixels(off.get()), PhysW(off.get()), PhysH(off.get()),
                                                                radius * scale, vertical, false, true,
                                                                edge ? 255 : 0, multiply);
                        if (vertical)
                            OffscreenBlurOpacityV(off.get(), radius, edge, multiply);
                        else
                            OffscreenBlurOpacityH(off.get(), radius, edge, multiply);
                        ASSERT_EQ(Pixels(off.get()), want) << scale << " r" << radius << " v" << vertical << " e"
                                                           << int(edge) << " m" << int(multiply);
                    }
}

// The inner blur only takes opacity away near a transparent border; a
// radius below 1 does nothing.
TEST_F(OffscreenOpacity, InnerBlurSoftensFromTheBorder)
{
    OffPtr off = Image(6, 1, Rgba(0, 0, 0, 255));
    Set(off.get(), 0, 0, Rgba(0, 0, 0, 0));
    OffscreenBlurInnerOpacity(off.get(), 1, 1);
    // x = 1: across, window (0, 1) holds 0 and 255: 255 * 255 / 510 = 127;
    // down, the opaque edge and itself: 127 * (255 + 127) / 510 = 95.
    EXPECT_EQ(Get(off.get(), 1, 0).a, 95);
    EXPECT_EQ(Get(off.get(), 2, 0).a, 255);
    for (int16_t r : {0, -3}) {
        OffPtr same = Noise(3, 3, 7);
        std::vector<Px> before = Pixels(same.get());
        OffscreenBlurOpacity(same.get(), r, 0);
        OffscreenBlurInnerOpacity(same.get(), r, 0);
        OffscreenBlurOpacityH(same.get(), r, 0, 0);
        OffscreenBlurOpacityV(same.get(), r, 0, 1);
        EXPECT_EQ(Pixels(same.get()), before);
    }
}

}  // namespace offscreen_opacity_test
