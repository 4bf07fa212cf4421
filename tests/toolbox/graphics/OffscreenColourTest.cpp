// Colour adjustments in place: brightness, contrast and saturation, the
// integer HSL shift, look-up curves, the multiplier, the channel mixer, the
// glow and the displacement. The opacity stays unless a call says so.
#include "OffscreenColour.h"

#include "OffscreenTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace offscreen_colour_test {

namespace {

class OffscreenColour : public ::testing::Test {
protected:
    void SetUp() override { StartPixelTests(); }
};

// One pixel through an operation.
template <typename F> Px Through(Px p, F f, bool plane = true)
{
    OffPtr off = Image(1, 1, p, plane);
    f(off.get());
    return Get(off.get(), 0, 0);
}

const Px kSamples[] = {Rgba(0, 0, 0, 10), Rgba(255, 255, 255, 20), Rgba(200, 100, 50, 30), Rgba(1, 254, 128, 40)};

} // namespace

TEST_F(OffscreenColour, BrightnessContrastSaturation)
{
    for (Px p : kSamples) {
        EXPECT_EQ(Through(p, [](Offscreen *o) { OffscreenBCS(o, 0, 0, 0); }), p); // no change
        Px grey = Through(p, [](Offscreen *o) { OffscreenBCS(o, 0, 0, -100); });
        EXPECT_EQ(grey.r, grey.g);
        EXPECT_EQ(grey.g, grey.b);
        EXPECT_EQ(grey.a, p.a);
    }
    // (200, 100, 50): contrast 100 doubles the distance from 128: 272 -> 255, 72, -28 -> 0.
    EXPECT_EQ(Through(Rgba(200, 100, 50), [](Offscreen *o) { OffscreenBCS(o, 0, 100, 0); }), Rgba(255, 72, 0));
    EXPECT_EQ(Through(Rgba(10, 20, 30), [](Offscreen *o) { OffscreenBCS(o, 10, 0, 0); }), Rgba(20, 30, 40));
}

TEST_F(OffscreenColour, HSLShiftsInIntegerUnits)
{
    const struct {
        Px before;
        int32_t hue, sat, light;
        Px after;
    } cases[] = {
        {Rgba(0, 0, 0), 0, 0, 70, Rgba(178, 178, 178)},
        {Rgba(255, 255, 255), 0, 0, 70, Rgba(255, 255, 255)},
        {Rgba(50, 100, 200, 7), 0, 0, 0, Rgba(50, 99, 199, 7)}, // bytes 200, 100, 50 come back 199, 99, 50
        {Rgba(50, 100, 200), 0, -100, 0, Rgba(125, 125, 125)},  // (max + min) >> 1
        {Rgba(100, 100, 100), 90, 50, 0, Rgba(100, 100, 100)},  // grey has no hue
        {Rgba(200, 200, 200), 0, 0, -50, Rgba(100, 100, 100)},
        {Rgba(50, 100, 200), 0, 100, 0, Rgba(0, 82, 249)},      // full saturation: chroma 249
    };
    for (auto c : cases)
        EXPECT_EQ(Through(c.before, [&](Offscreen *o) { OffscreenHSL(o, c.hue, c.sat, c.light); }), c.after)
            << c.hue << " " << c.sat << " " << c.light;
    // 360 is 0; 180 and 540 are both a shift of -180.
    for (Px p : kSamples) {
        EXPECT_EQ(Through(p, [](Offscreen *o) { OffscreenHSL(o, 360, 0, 0); }),
                  Through(p, [](Offscreen *o) { OffscreenHSL(o, 0, 0, 0); }));
        EXPECT_EQ(Through(p, [](Offscreen *o) { OffscreenHSL(o, 540, 0, 0); }),
                  Through(p, [](Offscreen *o) { OffscreenHSL(o, 180, 0, 0); }));
    }
    EXPECT_FALSE(Through(Rgba(50, 100, 200), [](Offscreen *o) { OffscreenHSL(o, 180, 0, 0); }) == Rgba(50, 99, 199));
}

TEST_F(OffscreenColour, CurvesAndTables)
{
    // Red rises linearly to 255 over 0..128 and stays there.
    OffPtr off = Image(4, 1, Rgba(0, 0, 0));
    const uint8_t levels[4] = {0, 64, 128, 200};
    for (int x = 0; x < 4; x++)
        Set(off.get(), x, 0, Rgba(levels[x], levels[x], 9, 33));
    OffscreenBrightnessCurve(off.get(), 3, 128, 255, -1);
    const uint8_t red[4] = {0, 127, 255, 255}; // 64: 0 + 255 * 64 / 128
    for (int x = 0; x < 4; x++)
        EXPECT_EQ(Get(off.get(), x, 0), Rgba(red[x], levels[x], 9, 33)) << x;

    // Only the ends set, inverted: the channel (here opacity) is inverted.
    int16_t table[256];
    for (int i = 0; i < 256; i++)
        table[i] = -1;
    table[0] = 255;
    table[255] = 0;
    OffscreenBrightnessLut(off.get(), 4, table);
    EXPECT_EQ(Get(off.get(), 0, 0).a, 222);
    EXPECT_EQ(table[100], 155); // completed in place
    OffPtr bare = Image(1, 1, Rgba(1, 2, 3, 44), false);
    OffscreenBrightnessLut(bare.get(), 4, table);
    EXPECT_EQ(Get(bare.get(), 0, 0).a, 44);

    // Luminance: the mean level follows the curve, the hue stays; black stays.
    OffPtr lum = Image(2, 1, Rgba(0, 0, 0));
    Set(lum.get(), 0, 0, Rgba(100, 50, 0));
    OffscreenBrightnessCurve(lum.get(), 0, 50, 100, -1);
    EXPECT_EQ(Get(lum.get(), 0, 0), Rgba(200, 100, 0));
    EXPECT_EQ(Get(lum.get(), 1, 0), Rgba(0, 0, 0));
}

TEST_F(OffscreenColour, MultiplierMixerAndGlow)
{
    EXPECT_EQ(Through(Rgba(100, 200, 3, 9), [](Offscreen *o) { OffscreenHighlight(o, 1.5f); }), Rgba(150, 255, 4, 9));
    for (Px p : kSamples)
        EXPECT_EQ(Through(p, [](Offscreen *o) { OffscreenChannelMixer(o, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1); }), p);
    EXPECT_EQ(Through(Rgba(10, 20, 30), [](Offscreen *o) { OffscreenChannelMixer(o, 300, 0, 0, 0, -5, 0, 0, 0, 0, 1, 1, 1); }),
              Rgba(255, 0, 60));
    for (Px p : {Rgba(0, 0, 0), Rgba(255, 0, 255), Rgba(255, 255, 255), Rgba(9, 0, 200)})
        EXPECT_EQ(Through(p, [](Offscreen *o) { OffscreenGlow(o, 1); }), p);
    Px lit = Through(Rgba(200, 200, 200), [](Offscreen *o) { OffscreenGlow(o, 1); });
    EXPECT_GT(lit.r, 200); // k = 8e6 * 6.03e-6 = 48: (55 * 48 + 200) caps at 255
}

// A uniform map has no slopes; a ramp in the map moves pixels along it.
TEST_F(OffscreenColour, DistortMovesAlongTheMapSlopes)
{
    OffPtr image = Image(8, 3, Rgba(0, 0, 0));
    for (int x = 0; x < 8; x++)
        for (int y = 0; y < 3; y++)
            Set(image.get(), x, y, Rgba((uint8_t)(x * 30), 0, 0, 200));
    std::vector<Px> before;
    for (int x = 0; x < 8; x++)
        before.push_back(Get(image.get(), x, 1));
    OffPtr flat = Image(8, 3, Rgba(100, 100, 100));
    OffscreenDistort(flat.get(), image.get(), 0, 0, 5, 0, 0);
    for (int x = 0; x < 8; x++)
        EXPECT_EQ(Get(image.get(), x, 1), before[x]);

    // Blue rising by 10 a column: gx = 0.707 * 40 + 20 = 48.28, times
    // v * 0.00049 (v = the centre's largest byte) and the amount.
    OffPtr ramp = Image(8, 3, Rgba(0, 0, 0));
    for (int x = 0; x < 8; x++)
        for (int y = 0; y < 3; y++)
            Set(ramp.get(), x, y, Rgba(255, 0, (uint8_t)(x * 10)));
    OffscreenDistort(ramp.get(), image.get(), 0, 0, 0.1f, 0, 0); // dx = 48.28 * 0.125 * 0.1 = 0.6
    EXPECT_EQ(Get(image.get(), 3, 1), before[3]);
    OffscreenDistort(ramp.get(), image.get(), 0, 0, 0.5f, 0, 0); // dx = 3.0: columns 1..3 take 4..6
    EXPECT_EQ(Get(image.get(), 1, 1), before[4]);
    EXPECT_EQ(Get(image.get(), 3, 1), before[6]);
    EXPECT_EQ(Get(image.get(), 0, 1), before[0]); // the map's border is not used
    OffPtr small = Image(2, 2, Rgba(0, 0, 0));
    OffscreenDistort(small.get(), image.get(), 0, 0, 100, 1, 1); // too small a map: nothing
    EXPECT_EQ(Get(image.get(), 0, 1), before[0]);
}

}  // namespace offscreen_colour_test
