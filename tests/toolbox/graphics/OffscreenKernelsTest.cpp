// The vector kernels of the blur and resampling against their plain loops:
// on random images of odd sizes (so that every kernel has a tail) both must
// give the same bytes, and the divider of the 16-bit window sums must be
// exact for every sum it can meet.
#include "OffscreenBlur.h"
#include "OffscreenPrivate.h"
#include "OffscreenResample.h"

#include "BoxBlurReference.h"

#include <gtest/gtest.h>

#include <functional>

namespace offscreen_kernels_test {

namespace {

class OffscreenKernels : public ::testing::Test {
protected:
    void SetUp() override { StartPixelTests(); }
    void TearDown() override { OffscreenUsePlainKernels(false); }
};

// The pixels of op applied to a fresh copy of the image, with the plain
// loops (plain true) or the vector kernels.
std::vector<Px> Outcome(Offscreen *image, bool plain, const std::function<OffPtr(Offscreen *)> &op)
{
    OffscreenUsePlainKernels(plain);
    OffPtr copy(OffscreenDuplicate(image));
    OffPtr out = op(copy.get());
    OffscreenUsePlainKernels(false);
    if (!out)
        return {};
    // Without a plane the fourth byte means nothing.
    std::vector<Px> px = Pixels(out.get());
    if (!HasPlane(out.get()))
        for (Px &p : px)
            p.a = 0;
    return px;
}

} // namespace

// floor(s / d) for every sum of up to 255 d, for each window it takes.
TEST_F(OffscreenKernels, WindowDividerIsExact)
{
    EXPECT_FALSE(OffscreenWindowDivider(0).ok);
    EXPECT_FALSE(OffscreenWindowDivider(1).ok);
    EXPECT_FALSE(OffscreenWindowDivider(257).ok);
    int taken = 0;
    for (uint32_t d = 2; d <= 256; d++) {
        OffscreenWindowDivider div(d);
        if (!div.ok)
            continue;
        taken++;
        for (uint32_t s = 0; s <= 255 * d; s++)
            ASSERT_EQ(div((uint16_t)s), s / d) << s << " / " << d;
    }
    // Every radius up to 64 at least.
    EXPECT_GE(taken, 127);
}

// Blurs of radius 1, 10 and 40 at both scales: the whole blur and each
// colour pass alone, the vector kernels against the plain loops, and the
// plain loops against the windowed mean.
TEST_F(OffscreenKernels, BlursMatchThePlainLoops)
{
    unsigned seed = 500;
    // The widest runs down the columns in more than one strip.
    const std::pair<int16_t, int16_t> sizes[] = {{67, 45}, {13, 101}, {301, 23}};
    for (int16_t scale : {1, 2})
        for (int16_t radius : {1, 10, 40})
            for (auto size : sizes)
                for (int pass = 0; pass < 3; pass++) {
                    OffPtr src = Noise(size.first, size.second, seed++, true, scale);
                    auto blur = [&](Offscreen *off) {
                        if (pass == 0)
                            OffscreenBlur(off, radius);
                        else if (pass == 1)
                            OffscreenBlurH(off, radius, 0, 1, 0, 0);
                        else
                            OffscreenBlurV(off, radius, 0, 1, 0, 0);
                        return OffPtr(OffscreenDuplicate(off));
                    };
                    std::vector<Px> plain = Outcome(src.get(), true, blur);
                    ASSERT_EQ(Outcome(src.get(), false, blur), plain)
                        << "scale " << scale << " r" << radius << " pass " << pass << " " << size.first;
                    if (scale != 1)
                        continue;
                    int32_t w = PhysW(src.get()), h = PhysH(src.get());
                    std::vector<Px> want = Pixels(src.get());
                    if (pass != 2)
                        want = ReferenceBoxPass(want, w, h, radius, false, true, false, 0, false);
                    if (pass != 1)
                        want = ReferenceBoxPass(want, w, h, radius, true, true, false, 0, false);
                    ASSERT_EQ(plain, want) << "r" << radius << " pass " << pass << " " << size.first;
                }
}

// Reductions through the box stage (blocks 2 to 5 pixels wide, with and
// without the bilinear stage after it) and enlargements, with and without a plane, in both modes, at
// both scales; some pixels fully transparent.
TEST_F(OffscreenKernels, ResizesMatchThePlainLoops)
{
    const struct {
        int16_t w, h;
        float W, H;
    } cases[] = {{203, 157, 60, 41}, {203, 157, 101, 79}, {203, 157, 50, 39}, {203, 157, 40, 30},
                 {77, 91, 25, 90},   {37, 23, 79, 61},   {45, 33, 44, 70}};
    unsigned seed = 900;
    for (auto c : cases)
        for (int16_t scale : {1, 2})
            for (bool plane : {false, true})
                for (uint8_t opacityOnly : {0, 1}) {
                    OffPtr src = Noise(c.w, c.h, seed++, plane, scale);
                    if (plane)
                        for (int32_t y = 0; y < PhysH(src.get()); y += 3)
                            for (int32_t x = y % 5; x < PhysW(src.get()); x += 7)
                                Set(src.get(), x, y, Rgba(200, 100, 50, 0));
                    auto resize = [&](Offscreen *off) {
                        return OffPtr(OffscreenSmoothResize(off, opacityOnly, c.W, c.H));
                    };
                    std::vector<Px> plain = Outcome(src.get(), true, resize);
                    ASSERT_FALSE(plain.empty());
                    ASSERT_EQ(Outcome(src.get(), false, resize), plain)
                        << c.w << "x" << c.h << " -> " << c.W << "x" << c.H << " scale " << scale << " plane "
                        << plane << " opacityOnly " << (int)opacityOnly;
                }
}

}  // namespace offscreen_kernels_test
