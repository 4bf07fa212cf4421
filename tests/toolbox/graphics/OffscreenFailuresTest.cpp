// Every operation of the offscreen library when memory runs out part way
// (each allocation from the n-th on failing) or when it is given no image:
// a result is either null or a whole image of the expected size, and the
// operations that work in place leave a valid image (ASan watches).
#include "Compositing.h"
#include "Memory.h"
#include "OffscreenBlur.h"
#include "OffscreenColour.h"
#include "OffscreenFill.h"
#include "OffscreenOpacity.h"
#include "OffscreenPack.h"
#include "OffscreenResample.h"
#include "OffscreenTransform.h"

#include "AllocationFailures.h"
#include "OffscreenTestSupport.h"

#include <gtest/gtest.h>

#include <math.h>

namespace offscreen_failures_test {

namespace {

class OffscreenFailures : public ::testing::Test {
protected:
    void SetUp() override { StartPixelTests(); }
};

// Null passes, because a failed allocation may end that way. Sizes are in physical pixels, so
// callers multiply by the backing scale. The pixelWidth and pixelHeight fields must agree with the
// measured size.
void ExpectWhole(Offscreen *off, int32_t w, int32_t h, const char *what)
{
    if (!off)
        return;
    EXPECT_EQ(PhysW(off), w) << what;
    EXPECT_EQ(PhysH(off), h) << what;
    EXPECT_EQ(off->pixelWidth, w) << what;
    EXPECT_EQ(off->pixelHeight, h) << what;
}

// Draws nothing: the drawing case checks only the size of the image made around the callback.
void Greys(GrafPort *, uint8_t, void *) {}

} // namespace

TEST_F(OffscreenFailures, NewImagesAreWholeOrNull)
{
    // Built before the failures begin, so each round starts from a whole source of 24 x 20
    // physical pixels. The results belong to OffPtr and are freed at the end of their round.
    OffPtr src = Image(12, 10, Rgba(10, 20, 30, 200), true, 2);
    ForEachAllocationFailure([&] {
        OffPtr a(OffscreenSmoothResize(src.get(), 0, 5, 4));
        ExpectWhole(a.get(), 10, 8, "reduce");
        OffPtr b(OffscreenSmoothResize(src.get(), 0, 20, 15));
        ExpectWhole(b.get(), 40, 30, "enlarge");
        OffPtr c(OffscreenResampleBackingScale(src.get(), 1));
        ExpectWhole(c.get(), 12, 10, "rescale");
        // Only made and released; the turned size is not checked here.
        OffPtr d(OffscreenRotate(src.get(), 0, 0, 0, 0, 45));
        OffPtr e(OffscreenRightSkew(src.get(), 0, 0, 0, 0, 45));
        // At 45 degrees the slope is 1, so the 20 physical rows add 20 to the width of 24.
        ExpectWhole(e.get(), 44, 20, "skew");
        uint16_t x = 0, y = 0;
        OffPtr f(OffscreenDropShadow(src.get(), 1, 1, 0, 0, 0, 2, 50, &x, &y));
        // The shadow reaches from 1 - 2 = -1 to 12 + 1 + 2 = 15 across and to 13 down: 16 x 14,
        // doubled by the scale.
        ExpectWhole(f.get(), 32, 28, "shadow");
        Rect margins = {1, 1, 1, 1}, r = {0, 0, 4, 4};
        OffPtr g(OffscreenAddMargins(src.get(), &margins, 0, 0, 0, 100));
        // One unit on each side: (12 + 2) * 2 by (10 + 2) * 2.
        ExpectWhole(g.get(), 28, 24, "margins");
        OffPtr h(OffscreenCrop(src.get(), &r));
        ExpectWhole(h.get(), 8, 8, "crop");
        OffPtr i(OffscreenCreateFromDrawing(&r, 2, 0, Greys, nullptr));
        ExpectWhole(i.get(), 8, 8, "drawing");
        // The result goes on unchecked, so unpacking has to cope with whatever a failed pack
        // returns.
        Handle packed = OffscreenPack(src.get(), 1);
        OffPtr j(OffscreenUnpack(packed));
        if (j) {
            ExpectWhole(j.get(), 24, 20, "unpack");
            // The right size is not enough: an image only partly unpacked would score below 100.
            EXPECT_FLOAT_EQ(OffscreenCompare(j.get(), src.get()), 100.0f);
        }
        // No OffPtr owns the handle, so it is released by hand, outside the test of j so that a
        // failed unpack does not leak it.
        DisposeHandleMem(packed);
    }, [](int, bool) {});
}

TEST_F(OffscreenFailures, InPlaceOperationsKeepAValidImage)
{
    // Both images live through all the rounds and the changes pile up, so no pixel values can be
    // expected afterwards, only an intact image.
    OffPtr off = Image(9, 7, Rgba(10, 20, 30, 200), true, 2);
    OffPtr map = Image(9, 7, Rgba(0, 90, 0, 255));
    ForEachAllocationFailure([&] {
        OffscreenBlur(off.get(), 2);
        // 600 pixels at scale 2, far beyond the 18 x 14 image, where the call before stays small.
        OffscreenBlur(off.get(), 300);
        OffscreenBlurOpacity(off.get(), 1, 1);
        OffscreenBlurInnerOpacity(off.get(), 2, 0);
        OffscreenDropInnerShadow(off.get(), 1, 1, 0, 0, 0, 1, 50);
        // The map is at scale 1 and the image at scale 2, so their physical sizes differ.
        OffscreenDistort(map.get(), off.get(), 0, 0, 1, 1, 1);
        OffscreenPerspective(off.get(), 30, 0, 0, 20);
        OffscreenEmbed(map.get(), off.get(), 1, 1, 0);
        EXPECT_EQ(PhysW(off.get()), 18);
    }, [](int, bool) {});
}

// No image in, nothing out and nothing done.
TEST_F(OffscreenFailures, NoImageIsQuietlyRefused)
{
    // A valid rectangle, so that only the absent image can be the reason for a refusal.
    Rect r = {0, 0, 2, 2};
    EXPECT_EQ(OffscreenSmoothResize(nullptr, 0, 4, 4), nullptr);
    EXPECT_EQ(OffscreenResize(nullptr, &r), nullptr);
    EXPECT_EQ(OffscreenBilinearResize(nullptr, 4, 4, 0), nullptr);
    EXPECT_EQ(OffscreenResampleBackingScale(nullptr, 2), nullptr);
    EXPECT_EQ(OffscreenRelabelBackingScale(nullptr, 2), nullptr);
    EXPECT_EQ(OffscreenRotate(nullptr, 0, 0, 0, 0, 10), nullptr);
    EXPECT_EQ(OffscreenRightSkew(nullptr, 0, 0, 0, 0, 10), nullptr);
    EXPECT_EQ(OffscreenBottomSkew(nullptr, 0, 0, 0, 0, 10), nullptr);
    EXPECT_EQ(OffscreenPerspective(nullptr, 10, 0, 0, 10), 0);
    EXPECT_EQ(OffscreenCrop(nullptr, &r), nullptr);
    EXPECT_EQ(OffscreenPack(nullptr, 0), nullptr);
    // Nothing is asserted on the calls from here on; returning without a crash is the check.
    OffscreenFillRect(nullptr, &r, 0, 0, 0, 0);
    OffscreenPaintRect(nullptr, &r, 0, 0, 0, 0, 1);
    OffscreenGradientPaintRect(nullptr, &r, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0);
    OffscreenRotatedGradient(nullptr, 3, &r, 0, 0, 0, 0, 0, 0, 100, 0, 0);
    OffscreenBCS(nullptr, 0, 0, 0);
    OffscreenHSL(nullptr, 0, 0, 0);
    OffscreenBrightnessCurve(nullptr, 0, 10, 20, -1);
    OffscreenBrightnessLut(nullptr, 0, nullptr);
    OffscreenHighlight(nullptr, 2);
    OffscreenGlow(nullptr, 1);
    OffscreenChannelMixer(nullptr, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    OffscreenDistort(nullptr, nullptr, 0, 0, 1, 1, 1);
    OffscreenPixelsFromOpacity(nullptr);
    OffscreenCreateOpacityFromColor(nullptr, "FFFFFF");
    OffscreenCreateOpacityFromLuminance(nullptr);
    OffscreenInvertOpacity(nullptr);
    OffscreenComputeOpacity(nullptr, nullptr, 0);
    OffscreenFadeOpacity(nullptr, 50);
    OffscreenProgressiveFadeOpacity(nullptr, 1, 2, 3, 4);
    OffscreenBlur(nullptr, 3);
    OffscreenBlurOpacity(nullptr, 3, 0);
    OffscreenDropInnerShadow(nullptr, 1, 1, 0, 0, 0, 1, 50);
    OffscreenEmbed(nullptr, nullptr, 0, 0, 0);
    OffscreenFlip(nullptr);
    OffscreenMirror(nullptr);
    // Filled with ones beforehand, so that an unchanged edge shows nothing was written.
    Rect out = {1, 1, 1, 1};
    OffscreenGetRotatedBoundRect(nullptr, &out, 10);
    EXPECT_EQ(out.right, 1);
}

// Angles that are not numbers turn nothing (no undefined conversions).
TEST_F(OffscreenFailures, AnglesThatAreNotNumbers)
{
    OffPtr off = Image(4, 3, Rgba(1, 2, 3, 255));
    // Rect runs top, left, bottom, right: 4 wide and 3 high, like the image. The second one starts
    // unset, so the 4 checked below must come from the call.
    Rect r = {0, 0, 3, 4}, out;
    for (float angle : {NAN, INFINITY, -INFINITY}) {
        OffscreenGetRotatedBoundRect(&r, &out, angle);
        EXPECT_EQ(out.right, 4);
        OffPtr turned(OffscreenRotate(off.get(), 0, 0, 0, 0, angle));
        ASSERT_TRUE(turned);
        EXPECT_EQ(PhysW(turned.get()), 4);
        OffPtr skewed(OffscreenRightSkew(off.get(), 0, 0, 0, 0, angle));
        ASSERT_TRUE(skewed);
        // Unlike the rotation, which still returns an image, this refuses with 0 and must leave
        // the pixels alone, as the next angle uses the same image.
        EXPECT_EQ(OffscreenPerspective(off.get(), angle, 0, 0, 10), 0);
        EXPECT_EQ(Get(off.get(), 0, 0), Rgba(1, 2, 3, 255));
    }
    OffscreenRotatedGradient(off.get(), 2, &r, 0, 0, 0, 9, 9, 9, 100, 0, NAN); // as at angle 0
    // Row 0 is 1.5 above the middle: 0.5 - 1.5 / 2 = -0.25, held to 0, which is pure colour 1.
    EXPECT_EQ(Get(off.get(), 0, 0), Rgba(0, 0, 0, 255));
    // Row 2 is 0.5 below the middle at 1.5, so the share is 0.5 + 0.25, and 6.75 is cut to 6.
    EXPECT_EQ(Get(off.get(), 0, 2), Rgba(6, 6, 6, 255)); // t = 0.5 / 2: 9 * 0.75
}

}  // namespace offscreen_failures_test
