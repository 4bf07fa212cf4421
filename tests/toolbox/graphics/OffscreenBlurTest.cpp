// Colour and opacity box blurs, drop shadows and inner shadows.
#include "OffscreenBlur.h"

#include "BoxBlurReference.h"
#include "OffscreenOpacity.h"
#include "PngArtifact.h"

#include <gtest/gtest.h>

namespace offscreen_blur_test {

namespace {

class Blurs : public ::testing::Test {
protected:
    void SetUp() override { StartPixelTests(); }
};

} // namespace

// Every pass and channel choice at both scales and with radii beyond the
// image, against the plain windowed mean.
TEST_F(Blurs, PassesMatchTheWindowedMean)
{
    unsigned seed = 100;
    for (int16_t scale : {1, 2})
        for (int16_t radius : {1, 2, 4, 11, 257})
            for (bool vertical : {false, true})
                for (int what : {1, 2, 3})
                    for (bool plane : {false, true}) {
                        OffPtr off = Noise(6, 5, seed++, plane, scale);
                        bool colour = what & 1, opacity = (what & 2) && plane;
                        std::vector<Px> want = ReferenceBoxPass(Pixels(off.get()), PhysW(off.get()),
                                                                PhysH(off.get()), radius * scale, vertical, colour,
                                                                opacity, 255, what == 3);
                        if (vertical)
                            OffscreenBlurV(off.get(), radius, what & 2, what & 1, 1, what == 3);
                        else
                            OffscreenBlurH(off.get(), radius, what & 2, what & 1, 1, what == 3);
                        ASSERT_EQ(Pixels(off.get()), want) << scale << " r" << radius << " v" << vertical << " w"
                                                           << what << " p" << plane;
                    }
}

// The whole blur is the colour pass across then the colour pass down, for
// small windows and for windows wider than 512 pixels alike, with the
// opacity left as it was.
TEST_F(Blurs, BlurIsBothColourPasses)
{
    unsigned seed = 200;
    for (int16_t scale : {1, 2})
        for (int16_t radius : {1, 3, 7, 300})
            for (auto size : {std::pair<int16_t, int16_t>{9, 5}, {3, 12}, {1, 1}}) {
                OffPtr off = Noise(size.first, size.second, seed++, true, scale);
                int32_t w = PhysW(off.get()), h = PhysH(off.get()), r = radius * scale;
                std::vector<Px> want = ReferenceBoxPass(Pixels(off.get()), w, h, r, false, true, false, 0, false);
                want = ReferenceBoxPass(want, w, h, r, true, true, false, 0, false);
                OffscreenBlur(off.get(), radius);
                ASSERT_EQ(Pixels(off.get()), want) << scale << " r" << radius << " " << w << "x" << h;
            }
}

// Radius 1 averages with the left neighbour, then with the pixel above;
// the first column and row average with copies of themselves. The opacity
// is not blurred; radius 0 does nothing.
TEST_F(Blurs, ColourBlurOfRadiusOne)
{
    OffPtr off = Image(3, 2, Rgba(0, 0, 0, 9));
    Set(off.get(), 1, 1, Rgba(200, 100, 40, 77));
    std::vector<Px> before = Pixels(off.get());
    OffscreenBlur(off.get(), 0);
    OffscreenBlur(off.get(), -2);
    OffscreenBlurH(off.get(), 0, 1, 1, 0, 0);
    OffscreenBlurV(off.get(), -1, 1, 1, 0, 0);
    EXPECT_EQ(Pixels(off.get()), before);
    OffscreenBlur(off.get(), 1);
    // Across: (1, 1) -> (100, 50, 20), (2, 1) -> (100, 50, 20); down the
    // same halves again.
    ExpectEach(off.get(), [](int32_t x, int32_t y) {
        uint8_t a = x == 1 && y == 1 ? 77 : 9;
        return y == 1 && x >= 1 ? Rgba(50, 25, 10, a) : Rgba(0, 0, 0, a);
    });
}

// src 10 x 10, (1, 1), black, radius 3, 50 %: the shadow rectangle
// (-2, -2, 14, 14) gives 16 x 16 with the image at (2, 2).
TEST_F(Blurs, DropShadowGrowsTheImage)
{
    for (int16_t scale : {1, 2}) {
        OffPtr src = Image(10, 10, Rgba(200, 10, 10, 255), false, scale);
        uint16_t outX = 0, outY = 0;
        OffPtr out(OffscreenDropShadow(src.get(), 1, 1, 0, 0, 0, 3, 50, &outX, &outY));
        ASSERT_TRUE(out);
        EXPECT_EQ(PhysW(out.get()), 16 * scale);
        EXPECT_EQ(PhysH(out.get()), 16 * scale);
        EXPECT_EQ(outX, 2);
        EXPECT_EQ(outY, 2);
        WritePngArtifact(out.get(), "DropShadow-scale" + std::to_string(scale));
        EXPECT_EQ(Get(out.get(), 2 * scale, 2 * scale), Rgba(200, 10, 10, 255));
        EXPECT_EQ(Get(out.get(), 11 * scale, 11 * scale), Rgba(200, 10, 10, 255));
        EXPECT_EQ(Get(out.get(), 0, 0), Rgba(0, 0, 0, 0));
        // Below the image's bottom-right corner, the shadow, softened.
        Px shadow = Get(out.get(), 12 * scale, 12 * scale);
        EXPECT_EQ(Rgba(shadow.r, shadow.g, shadow.b), Rgba(0, 0, 0));
        EXPECT_GT(shadow.a, 0);
        EXPECT_LT(shadow.a, 127);
    }
    // Radius 0: a hard shadow of 127 under the image moved by (1, 1); an
    // offset of 5 needs no room on the left or top.
    OffPtr src = Image(10, 10, Rgba(200, 10, 10, 255));
    uint16_t outX = 9, outY = 9;
    OffPtr hard(OffscreenDropShadow(src.get(), 5, 5, 0, 0, 255, 0, 50, &outX, &outY));
    ASSERT_TRUE(hard);
    EXPECT_EQ(outX, 0);
    EXPECT_EQ(outY, 0);
    EXPECT_EQ(PhysW(hard.get()), 15);
    EXPECT_EQ(Get(hard.get(), 14, 14), Rgba(0, 0, 255, 127));
    EXPECT_EQ(Get(hard.get(), 4, 14), Rgba(0, 0, 255, 0));
    OffPtr strong(OffscreenDropShadow(src.get(), 5, 5, 0, 0, 0, 0, 300, nullptr, nullptr)); // held to 255
    ASSERT_TRUE(strong);
    EXPECT_EQ(Get(strong.get(), 14, 14).a, 255);
    EXPECT_EQ(OffscreenDropShadow(nullptr, 1, 1, 0, 0, 0, 1, 50, nullptr, nullptr), nullptr);
}

// With no offset and no blur the shape covers itself: pixels of opacity 0
// or 255 take nothing. Moved, the shadow darkens the uncovered side.
TEST_F(Blurs, InnerShadowDarkensTheUncoveredSide)
{
    OffPtr off = Image(4, 4, Rgba(200, 200, 200, 255));
    Set(off.get(), 0, 0, Rgba(200, 200, 200, 0));
    std::vector<Px> before = Pixels(off.get());
    OffscreenDropInnerShadow(off.get(), 0, 0, 0, 0, 0, 0, 100);
    EXPECT_EQ(Pixels(off.get()), before);
    OffscreenDropInnerShadow(off.get(), 1, 1, 0, 0, 0, 0, 100);
    // Row 0 and column 0 are not covered by the shape moved by (1, 1): m 255.
    EXPECT_EQ(Get(off.get(), 2, 0), Rgba(0, 0, 0, 255));
    EXPECT_EQ(Get(off.get(), 0, 2), Rgba(0, 0, 0, 255));
    EXPECT_EQ(Get(off.get(), 2, 2), Rgba(200, 200, 200, 255));
    EXPECT_EQ(Get(off.get(), 1, 1), Rgba(0, 0, 0, 255)); // under the moved transparent corner
    OffPtr half = Image(2, 1, Rgba(200, 200, 200, 255), false, 2);
    OffscreenDropInnerShadow(half.get(), 1, 0, 255, 255, 255, 0, 50); // m = 255 * 255 * 50 / 25500 = 127
    EXPECT_EQ(Get(half.get(), 0, 0), Rgba(227, 227, 227, 255));
    EXPECT_EQ(Get(half.get(), 2, 0), Rgba(200, 200, 200, 255));
}

}  // namespace offscreen_blur_test
