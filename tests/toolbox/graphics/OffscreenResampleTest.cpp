// Resampling: sizes, the box stage, the bilinear stage in 16.16 with
// weights summing to 255, opacity weighting, the opacity-only mode and the
// backing-scale conversions.
#include "OffscreenResample.h"

#include "BoxBlurReference.h"

#include <gtest/gtest.h>

namespace offscreen_resample_test {

namespace {

class OffscreenResample : public ::testing::Test {
protected:
    void SetUp() override { StartPixelTests(); }
};

int16_t LogicalW(Offscreen *off) { return (int16_t)(off->portRect.right - off->portRect.left); }
int16_t LogicalH(Offscreen *off) { return (int16_t)(off->portRect.bottom - off->portRect.top); }

} // namespace

// Each side is rounded up from the third decimal; a side of 1 or less
// gives an empty image with the source's scale and plane.
TEST_F(OffscreenResample, SizesRoundUp)
{
    OffPtr src = Image(20, 20, Rgba(1, 2, 3), true, 2);
    const struct {
        float w, h;
        int16_t wantW, wantH;
    } cases[] = {{10.0001f, 10.0001f, 10, 10}, {10.002f, 5, 11, 5}, {1, 50, 0, 0}, {50, 0.5f, 0, 0}};
    for (auto c : cases) {
        OffPtr out(OffscreenSmoothResize(src.get(), 0, c.w, c.h));
        ASSERT_TRUE(out) << c.w;
        EXPECT_EQ(LogicalW(out.get()), c.wantW) << c.w;
        EXPECT_EQ(LogicalH(out.get()), c.wantH) << c.w;
        EXPECT_EQ(TeloGetPortBackingScale(out.get()), 2);
        EXPECT_TRUE(HasPlane(out.get()));
    }
    EXPECT_EQ(OffscreenSmoothResize(src.get(), 0, 1e9f, 10), nullptr);
}

// 100 -> 30: blocks of 3 (the last 1 wide) make a 34 x 34 stage, then the
// bilinear stage steps (32 * 65536 + 65535) / 29 = 74575 through it. Each
// 3 x 3 block of the source has one colour, so the expected pixels follow
// from the block colours alone.
TEST_F(OffscreenResample, LargeReductionsGoThroughTheBoxStage)
{
    OffPtr src = Image(100, 100, Rgba(0, 0, 0));
    for (int y = 0; y < 100; y++)
        for (int x = 0; x < 100; x++)
            Set(src.get(), x, y, Rgba((uint8_t)(7 * (x / 3)), (uint8_t)(7 * (y / 3)), 0, 255));
    OffPtr out(OffscreenSmoothResize(src.get(), 0, 30, 30));
    ASSERT_TRUE(out);
    ASSERT_EQ(LogicalW(out.get()), 30);
    auto level = [](int i) {
        uint32_t pos = (uint32_t)i * 74575, ix = pos >> 16, f = (pos >> 8) & 255;
        return (uint8_t)(((255 - f) * 7 * ix + f * 7 * (ix + 1)) / 255);
    };
    ExpectEach(out.get(), [&](int32_t x, int32_t y) { return Rgba(level(x), level(y), 0, 255); });
}

// Reductions by less than two are bilinear only; the same size is a copy.
TEST_F(OffscreenResample, SmallChangesAreBilinearOnly)
{
    OffPtr src = Image(100, 100, Rgba(0, 0, 0));
    for (int x = 0; x < 100; x++)
        for (int y = 0; y < 100; y++)
            Set(src.get(), x, y, Rgba((uint8_t)(2 * x), 0, 0, 255));
    OffPtr out(OffscreenSmoothResize(src.get(), 0, 60, 60));
    ASSERT_TRUE(out);
    // step (98 * 65536 + 65535) / 59 = 109967: column 1 samples pixel 1 and
    // 173 / 256 of pixel 2.
    EXPECT_EQ(Get(out.get(), 0, 0), Rgba(0, 0, 0));
    EXPECT_EQ(Get(out.get(), 1, 5).r, (82 * 2 + 173 * 4) / 255);
    EXPECT_EQ(Get(out.get(), 59, 59).r, (0 * 196 + 255 * 198) / 255);
    OffPtr same(OffscreenSmoothResize(src.get(), 0, 100, 100));
    ASSERT_TRUE(same);
    EXPECT_FLOAT_EQ(OffscreenCompare(same.get(), src.get()), 100.0f);
    EXPECT_EQ(OffscreenBilinearResize(src.get(), 100, 100, 0), nullptr);
}

// 2 x 2 -> 3 x 3: step 65535 / 2 = 32767; column 1 at 127 / 256 of the way,
// column 2 at 255 / 256.
TEST_F(OffscreenResample, EnlargingSamplesBetweenPixels)
{
    OffPtr src = Image(2, 2, Rgba(0, 0, 0));
    Set(src.get(), 1, 0, Rgba(255, 0, 0));
    Set(src.get(), 1, 1, Rgba(255, 0, 0));
    OffPtr out(OffscreenSmoothResize(src.get(), 0, 3, 3));
    ASSERT_TRUE(out);
    const uint8_t red[3] = {0, 127 * 255 / 255, 255};
    ExpectEach(out.get(), [&](int32_t x, int32_t) { return Rgba(red[x], 0, 0, 255); });

    // A transparent neighbour adds nothing to the colour.
    OffPtr seam = Image(2, 2, Rgba(0, 0, 255, 255));
    Set(seam.get(), 1, 0, Rgba(255, 0, 0, 0));
    Set(seam.get(), 1, 1, Rgba(255, 0, 0, 0));
    OffPtr blue(OffscreenSmoothResize(seam.get(), 0, 3, 3));
    ASSERT_TRUE(blue);
    EXPECT_EQ(Get(blue.get(), 1, 1), Rgba(0, 0, 255, 128)); // A = 128 * 255 * 255; / 65025
    EXPECT_EQ(Get(blue.get(), 2, 1), Rgba(0, 0, 0, 0));

    // A one-pixel-wide image is centred, not stretched.
    OffPtr column = Image(1, 20, Rgba(9, 9, 9, 255));
    OffPtr wide(OffscreenSmoothResize(column.get(), 0, 20, 20));
    ASSERT_TRUE(wide);
    ExpectEach(wide.get(), [](int32_t x, int32_t) { return x == 9 ? Rgba(9, 9, 9, 255) : Rgba(0, 0, 0, 0); });
    OffPtr square = Image(4, 4, Rgba(0, 0, 0));
    Set(square.get(), 0, 0, Rgba(1, 2, 3));
    OffPtr single(OffscreenBilinearResize(square.get(), 1, 30, 0)); // one output column: no division by zero
    ASSERT_TRUE(single);
    EXPECT_EQ(Get(single.get(), 0, 0), Rgba(1, 2, 3));
}

// Opacity only: enlarging an opaque mask divides by 65536, giving 253; a
// halving is the box stage alone and keeps 255.
TEST_F(OffscreenResample, OpacityOnlyResamplesTheMask)
{
    OffPtr mask = Image(100, 100, Rgba(200, 100, 50, 255));
    OffPtr big(OffscreenSmoothResize(mask.get(), 1, 150, 150));
    ASSERT_TRUE(big);
    EXPECT_EQ(Get(big.get(), 75, 75), Rgba(0, 0, 0, 253));
    OffPtr half(OffscreenSmoothResize(mask.get(), 1, 50, 50));
    ASSERT_TRUE(half);
    ExpectEach(half.get(), [](int32_t, int32_t) { return Rgba(0, 0, 0, 255); });
}

// A halving is the box stage alone: each 2 x 2 block gives opacity
// sumA / 4 and colours sum(c a) / sumA (plain means without a plane); a
// wholly transparent block gives transparent black.
TEST_F(OffscreenResample, BoxStageWeighsColoursByOpacity)
{
    for (bool plane : {false, true}) {
        OffPtr src = Noise(40, 20, plane ? 31 : 32, plane);
        for (int x = 0; x < 2; x++)
            for (int y = 0; y < 2; y++)
                Set(src.get(), x, y, Rgba(200, 100, 50, 0));
        OffPtr out(OffscreenSmoothResize(src.get(), 0, 20, 10));
        ASSERT_TRUE(out);
        ASSERT_EQ(PhysW(out.get()), 20);
        ExpectEach(out.get(), [&](int32_t bx, int32_t by) {
            uint64_t n = 0, sumA = 0, sum[3] = {0, 0, 0};
            for (int32_t y = 2 * by; y < 2 * by + 2; y++)
                for (int32_t x = 2 * bx; x < 2 * bx + 2; x++) {
                    Px p = Get(src.get(), x, y);
                    uint32_t a = plane ? p.a : 255, k = plane ? a : 1;
                    n++;
                    sumA += a;
                    sum[0] += p.b * k;
                    sum[1] += p.g * k;
                    sum[2] += p.r * k;
                }
            uint64_t d = plane ? sumA : n;
            if (!d)
                return Px{0, 0, 0, 0};
            Px want = {(uint8_t)(sum[0] / d), (uint8_t)(sum[1] / d), (uint8_t)(sum[2] / d), (uint8_t)(sumA / n)};
            if (!plane)
                want.a = Get(out.get(), bx, by).a; // no plane: the fourth byte means nothing
            return want;
        });
    }
}

// The bilinear stage on random pixels, shrinking and enlarging, in both
// modes, against its formula: A from the opacity-weighted corner weights,
// colours sum(w c) / A truncated, opacity A / 65025 (A >> 16 for masks).
TEST_F(OffscreenResample, BilinearStageMatchesItsFormula)
{
    const struct {
        int16_t w, h, W, H;
    } sizes[] = {{37, 23, 29, 17}, {20, 21, 45, 31}};
    for (auto sz : sizes)
        for (bool plane : {false, true})
            for (uint8_t opacityOnly : {0, 1}) {
                OffPtr src = Noise(sz.w, sz.h, 40u + sz.w + plane, plane);
                for (int x = 4; x < 7; x++)
                    for (int y = 4; y < 7; y++)
                        Set(src.get(), x, y, Rgba(200, 100, 50, 0));
                OffPtr out(OffscreenBilinearResize(src.get(), sz.W, sz.H, opacityOnly));
                ASSERT_TRUE(out);
                const uint64_t stepX = ((uint64_t)(sz.w - 2) * 65536 + 65535) / (uint64_t)(sz.W - 1);
                const uint64_t stepY = ((uint64_t)(sz.h - 2) * 65536 + 65535) / (uint64_t)(sz.H - 1);
                ExpectEach(out.get(), [&](int32_t i, int32_t j) {
                    const uint64_t x = i * stepX, y = j * stepY;
                    const int32_t ix = (int32_t)(x >> 16), iy = (int32_t)(y >> 16);
                    const uint32_t fx = (x >> 8) & 255, fy = (y >> 8) & 255;
                    const Px p[4] = {Get(src.get(), ix, iy), Get(src.get(), ix + 1, iy), Get(src.get(), ix, iy + 1),
                                     Get(src.get(), ix + 1, iy + 1)};
                    const uint32_t wx[4] = {255 - fx, fx, 255 - fx, fx}, wy[4] = {255 - fy, 255 - fy, fy, fy};
                    uint32_t A = 0, sum[3] = {0, 0, 0};
                    for (int k = 0; k < 4; k++) {
                        const uint32_t w = wx[k] * (plane ? p[k].a : 255u) * wy[k];
                        A += w;
                        sum[0] += w * p[k].b;
                        sum[1] += w * p[k].g;
                        sum[2] += w * p[k].r;
                    }
                    Px want = {0, 0, 0, 0};
                    if (opacityOnly)
                        want.a = (uint8_t)(A >> 16);
                    else if (A)
                        want = {(uint8_t)(sum[0] / A), (uint8_t)(sum[1] / A), (uint8_t)(sum[2] / A), (uint8_t)(A / 65025)};
                    if (!plane)
                        want.a = Get(out.get(), i, j).a; // no plane: the fourth byte means nothing
                    return want;
                });
            }
}

// At scale 2 a reduction whose blocks do not fill the stage's last physical
// column and row leaves no white fringe: a plain image stays plain.
TEST_F(OffscreenResample, ReductionsAtScaleTwoKeepTheEdges)
{
    for (bool plane : {false, true}) {
        OffPtr src = Image(100, 100, Rgba(10, 120, 230, 255), plane, 2);
        OffPtr out(OffscreenSmoothResize(src.get(), 0, 30, 30));
        ASSERT_TRUE(out);
        EXPECT_EQ(PhysW(out.get()), 60);
        for (int32_t i = 0; i < 60; i++) {
            Px right = Get(out.get(), 59, i), bottom = Get(out.get(), i, 59);
            EXPECT_EQ(Rgba(right.r, right.g, right.b), Rgba(10, 120, 230)) << i;
            EXPECT_EQ(Rgba(bottom.r, bottom.g, bottom.b), Rgba(10, 120, 230)) << i;
        }
    }
}

TEST_F(OffscreenResample, BackingScaleConversions)
{
    // Relabelling keeps every byte; the logical size follows the scale.
    OffPtr src = Image(100, 100, Rgba(0, 0, 0), true, 2);
    for (int32_t y = 0; y < 200; y += 7)
        Set(src.get(), y, y, Rgba((uint8_t)y, 1, 2, 3));
    OffPtr one(OffscreenRelabelBackingScale(src.get(), 1));
    ASSERT_TRUE(one);
    EXPECT_EQ(LogicalW(one.get()), 200);
    EXPECT_EQ(TeloGetPortBackingScale(one.get()), 1);
    for (int32_t y = 0; y < 200; y++)
        ASSERT_EQ(Get(one.get(), y, y), Get(src.get(), y, y));
    OffPtr odd = Image(101, 3, Rgba(0, 0, 0));
    OffPtr two(OffscreenRelabelBackingScale(odd.get(), 2));
    ASSERT_TRUE(two);
    EXPECT_EQ(LogicalW(two.get()), 50);
    OffPtr zero(OffscreenRelabelBackingScale(odd.get(), 0)); // read as 1
    ASSERT_TRUE(zero);
    EXPECT_EQ(LogicalW(zero.get()), 101);

    // Resampling keeps the logical size and the colour.
    OffPtr plain = Image(4, 3, Rgba(50, 60, 70, 255), false, 1);
    OffPtr twice(OffscreenResampleBackingScale(plain.get(), 2));
    ASSERT_TRUE(twice);
    EXPECT_EQ(LogicalW(twice.get()), 4);
    EXPECT_EQ(TeloGetPortBackingScale(twice.get()), 2);
    EXPECT_TRUE(HasPlane(plain.get())); // the source keeps the plane it was given
    EXPECT_EQ(LogicalW(plain.get()), 4);
    EXPECT_EQ(TeloGetPortBackingScale(plain.get()), 1);
    ExpectEach(twice.get(), [](int32_t, int32_t) { return Rgba(50, 60, 70, 255); });
    OffPtr back(OffscreenResampleBackingScale(twice.get(), 1));
    ASSERT_TRUE(back);
    ExpectEach(back.get(), [](int32_t, int32_t) { return Rgba(50, 60, 70, 255); });
    OffPtr tiny = Image(1, 1, Rgba(5, 5, 5, 255), true, 2);
    OffPtr tinyOne(OffscreenResampleBackingScale(tiny.get(), 1));
    ASSERT_TRUE(tinyOne);
    EXPECT_EQ(Get(tinyOne.get(), 0, 0), Rgba(5, 5, 5, 255));
}

TEST_F(OffscreenResample, ResizeAndZoom)
{
    OffPtr src = Image(10, 10, Rgba(1, 2, 3, 99), false);
    Rect r = R(5, 5, 25, 15);
    OffPtr resized(OffscreenResize(src.get(), &r));
    ASSERT_TRUE(resized);
    EXPECT_TRUE(HasPlane(src.get()));
    EXPECT_EQ(LogicalW(resized.get()), 20);
    EXPECT_EQ(LogicalH(resized.get()), 10);
    OffPtr zoomed(OffscreenZoom(src.get(), 0, 150, 55.5f));
    ASSERT_TRUE(zoomed);
    EXPECT_EQ(LogicalW(zoomed.get()), 15);
    EXPECT_EQ(LogicalH(zoomed.get()), 5); // 5.55 truncated
    OffPtr up(OffscreenZoom(src.get(), 1, 105, 55.5f));
    ASSERT_TRUE(up);
    EXPECT_EQ(LogicalW(up.get()), 11);
    EXPECT_EQ(LogicalH(up.get()), 6);
    EXPECT_EQ(OffscreenSmoothResize(nullptr, 0, 5, 5), nullptr);
    EXPECT_EQ(OffscreenZoom(nullptr, 0, 5, 5), nullptr);
}

// The copy keeps every pixel and packs n times as many into a point: a
// 33 x 32 image at divisor 2 is 17 x 16 points at scale 2, its extra column
// clear, or white without an opacity plane.
TEST_F(OffscreenResample, DuplicateAtScaleKeepsThePixelsAtMorePerPoint)
{
    for (bool plane : {true, false}) {
        OffPtr src = Image(33, 32, Rgba(10, 20, 30, plane ? 200 : 255), plane, 1);
        Set(src.get(), 32, 31, Rgba(1, 2, 3, 255));
        OffPtr dup(OffscreenDuplicateAtScale(src.get(), 2));
        ASSERT_TRUE(dup);
        EXPECT_EQ(2, TeloGetPortBackingScale(dup.get()));
        EXPECT_EQ(17, LogicalW(dup.get()));
        EXPECT_EQ(16, dup->portRect.bottom - dup->portRect.top);
        EXPECT_EQ(plane, HasPlane(dup.get()));
        EXPECT_EQ(Rgba(10, 20, 30, plane ? 200 : 255), Get(dup.get(), 0, 0));
        EXPECT_EQ(Rgba(1, 2, 3, 255), Get(dup.get(), 32, 31));
        EXPECT_EQ(plane ? Rgba(0, 0, 0, 0) : Rgba(255, 255, 255, 255), Get(dup.get(), 33, 5));
    }
    OffPtr src = Image(4, 4, Rgba(0, 0, 0));
    EXPECT_EQ(nullptr, OffscreenDuplicateAtScale(src.get(), 0));
    EXPECT_EQ(nullptr, OffscreenDuplicateAtScale(nullptr, 2));
}

}  // namespace offscreen_resample_test
