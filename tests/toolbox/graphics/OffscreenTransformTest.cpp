// Geometric transforms: rotated bounds, rotation with and without
// interpolation, shears, the perspective tilt and the exact flips.
#include "OffscreenTransform.h"

#include "BoxBlurReference.h"
#include "PngArtifact.h"

#include <gtest/gtest.h>

namespace offscreen_transform_test {

namespace {

class OffscreenTransform : public ::testing::Test {
protected:
    void SetUp() override { StartPixelTests(); }
};

// First x of a row whose opacity is not 0, or -1.
int32_t FirstInk(Offscreen *off, int32_t y)
{
    for (int32_t x = 0; x < PhysW(off); x++)
        if (Get(off, x, y).a)
            return x;
    return -1;
}

} // namespace

// 100 x 50 turned: corners rounded with trunc(x + 0.5), so at 90 degrees
// the top edge (-25) gives -24 and the box is 99 high.
TEST_F(OffscreenTransform, RotatedBounds)
{
    const struct {
        float angle;
        int16_t w, h;
    } cases[] = {{0, 100, 50}, {180, 100, 50}, {90, 50, 99}, {45, 105, 105}, {30, 111, 93}, {-90, 50, 99}};
    for (auto c : cases) {
        Rect r = R(7, 9, 100, 50), out;
        OffscreenGetRotatedBoundRect(&r, &out, c.angle);
        EXPECT_EQ(out.left, 0);
        EXPECT_EQ(out.top, 0);
        EXPECT_EQ(out.right, c.w) << c.angle;
        EXPECT_EQ(out.bottom, c.h) << c.angle;
    }
}

// At 0 degrees every sample lies on a pixel: colours exact, opacity
// 255 * 255 >> 8 = 254. At 90 degrees samples are nearest pixels, opacity
// kept.
TEST_F(OffscreenTransform, RotateInterpolatesExceptAtRightAngles)
{
    for (int16_t scale : {1, 2}) {
        OffPtr src = Noise(6, 4, 3, true, scale);
        for (int32_t y = 0; y < PhysH(src.get()); y++)
            for (int32_t x = 0; x < PhysW(src.get()); x++) {
                Px p = Get(src.get(), x, y);
                p.a = 255;
                Set(src.get(), x, y, p);
            }
        OffPtr same(OffscreenRotate(src.get(), 0, 0, 0, 0, 0));
        ASSERT_TRUE(same);
        ExpectEach(same.get(), [&](int32_t x, int32_t y) {
            Px p = Get(src.get(), x, y);
            p.a = 254;
            return p;
        });
    }
    OffPtr src = Noise(5, 3, 4);
    for (int32_t y = 0; y < 3; y++)
        for (int32_t x = 0; x < 5; x++)
            Set(src.get(), x, y, Rgba((uint8_t)(x * 40), (uint8_t)(y * 40), 7, 255));
    OffPtr turned(OffscreenRotate(src.get(), 1, 2, 3, 4, 90));
    ASSERT_TRUE(turned);
    EXPECT_EQ(PhysW(turned.get()), 3);
    int taken = 0;
    for (int32_t y = 0; y < PhysH(turned.get()); y++)
        for (int32_t x = 0; x < PhysW(turned.get()); x++) {
            Px p = Get(turned.get(), x, y);
            if (p == Rgba(1, 2, 3, 4))
                continue; // a sample that fell just outside takes the fill
            taken++;
            EXPECT_EQ(p.a, 255);
            EXPECT_EQ(p.r, 40 * y) << x << "," << y; // result row y shows source column y
            EXPECT_EQ(p.g, 40 * (2 - x));
        }
    EXPECT_GE(taken, 9);
}

// Interpolated rotation keeps opaque interiors near opaque and colours
// within the source's range; a transparent fill shows at the corners.
TEST_F(OffscreenTransform, RotateAtAnyAngle)
{
    OffPtr src = Image(20, 20, Rgba(100, 150, 200, 255));
    OffPtr out(OffscreenRotate(src.get(), 0, 0, 0, 0, 30));
    ASSERT_TRUE(out);
    WritePngArtifact(out.get(), "Rotate30");
    Rect r = R(0, 0, 20, 20), box;
    OffscreenGetRotatedBoundRect(&r, &box, 30);
    EXPECT_EQ(PhysW(out.get()), box.right);
    Px centre = Get(out.get(), PhysW(out.get()) / 2, PhysH(out.get()) / 2);
    EXPECT_EQ(Rgba(centre.r, centre.g, centre.b), Rgba(100, 150, 200));
    EXPECT_GE(centre.a, 253);
    EXPECT_EQ(Get(out.get(), 0, 0), Rgba(0, 0, 0, 0));
}

// At 45 degrees a 10 x 10 image becomes 20 wide, its top row starting at
// x = 10 and its bottom row at x = 1; 60 degrees shears as 45.
TEST_F(OffscreenTransform, SkewsSlideRowsAndColumns)
{
    OffPtr src = Image(10, 10, Rgba(5, 6, 7, 255));
    for (float angle : {45.0f, 60.0f}) {
        OffPtr right(OffscreenRightSkew(src.get(), 0, 0, 0, 0, angle));
        ASSERT_TRUE(right);
        WritePngArtifact(right.get(), "RightSkew" + std::to_string((int)angle));
        EXPECT_EQ(PhysW(right.get()), 20);
        EXPECT_EQ(PhysH(right.get()), 10);
        EXPECT_EQ(FirstInk(right.get(), 0), 10);
        EXPECT_EQ(FirstInk(right.get(), 9), 1);
        EXPECT_EQ(Get(right.get(), 12, 0), Rgba(5, 6, 7, 254));
    }
    OffPtr down(OffscreenBottomSkew(src.get(), 0, 0, 0, 0, 45));
    ASSERT_TRUE(down);
    EXPECT_EQ(PhysW(down.get()), 10);
    EXPECT_EQ(PhysH(down.get()), 20);
    EXPECT_EQ(Get(down.get(), 0, 9).a, 0);
    EXPECT_EQ(Get(down.get(), 0, 10).a, 254);
    OffPtr left(OffscreenRightSkew(src.get(), 0, 0, 0, 0, -45)); // rows slide the other way
    ASSERT_TRUE(left);
    EXPECT_EQ(FirstInk(left.get(), 0), 0);
    EXPECT_EQ(FirstInk(left.get(), 9), 9);
}

TEST_F(OffscreenTransform, FlipsAreExact)
{
    for (int16_t scale : {1, 2}) {
        OffPtr off = Noise(5, 3, 11, true, scale);
        std::vector<Px> before = Pixels(off.get());
        OffscreenMirror(off.get());
        EXPECT_EQ(Get(off.get(), 0, 1), before[1 * PhysW(off.get()) + PhysW(off.get()) - 1]);
        OffscreenMirror(off.get());
        EXPECT_EQ(Pixels(off.get()), before);
        OffscreenFlip(off.get());
        EXPECT_EQ(Get(off.get(), 2, 0), before[(PhysH(off.get()) - 1) * PhysW(off.get()) + 2]);
        OffscreenFlip(off.get());
        EXPECT_EQ(Pixels(off.get()), before);
    }
    OffPtr line = Noise(4, 1, 12);
    std::vector<Px> before = Pixels(line.get());
    OffscreenFlip(line.get());
    EXPECT_EQ(Pixels(line.get()), before);
}

// Angle or distance 0 changes nothing; a tilt keeps the bottom row, clears
// rows that sample beyond the image and reports the first row from the
// bottom that samples above it.
TEST_F(OffscreenTransform, PerspectiveTilts)
{
    OffPtr off = Image(8, 20, Rgba(10, 20, 30, 255));
    std::vector<Px> before = Pixels(off.get());
    EXPECT_EQ(OffscreenPerspective(off.get(), 0, 1, 2, 100), 0);
    EXPECT_EQ(OffscreenPerspective(off.get(), 30, 0, 0, 0), 0);
    EXPECT_EQ(Pixels(off.get()), before);
    int16_t row = OffscreenPerspective(off.get(), 60, 0, 0, 10);
    EXPECT_GT(row, 0);
    EXPECT_LT(row, 20);
    EXPECT_EQ(Get(off.get(), 4, 0), Rgba(0, 0, 0, 0)); // above the tilted image
    // Row 15 samples between rows 14 and 15 of the image, on column 4 exactly.
    EXPECT_EQ(Get(off.get(), 4, 15), Rgba(10, 20, 30, 253));
}

}  // namespace offscreen_transform_test
