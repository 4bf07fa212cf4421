// Window shapes and shadows: mask sizes and origins worked out from the
// shadow's blur and spread, the shape's inside and outside, the
// translucency mix, and a rounded shadowed window composed into a draw
// area (written as a PNG artifact).
#include "WinterSysWindowShape.h"

#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace winter_sys_window_shape_test {

namespace {

// Fixture that starts each case from a zeroed window record and zeroed shape parameters, so a test
// sets only the shadow or corners it needs. Whatever masks the window gathers belong to its record
// and are released in TearDown, which is why the tests never dispose of a cache themselves.
struct ShapeTest : ::testing::Test {
    WindowRecord w{};
    int16_t params[kWinterShapeParameterCount] = {};
    void SetUp() override { StartPixelTests(); }
    void TearDown() override { SystemDependantDisposeWindowShape(&w); }
    void Radii(int16_t r)
    {
        // Entries 4 to 7 of the parameters are the four corner radii. The remaining entries stay
        // zero.
        for (int i = 4; i < 8; i++)
            params[i] = r;
    }
    // Only the window record is changed here. Masks appear once Build runs, so this and Radii must
    // be called before it.
    void Shadow(int16_t blur, int16_t spread, int16_t strength, int16_t dx = 3, int16_t dy = 5)
    {
        w.classShadow.offsetH = dx;
        w.classShadow.offsetV = dy;
        w.classShadow.blurRadius = blur;
        w.classShadow.spread = spread;
        w.classShadow.strength = strength;
    }
    WinterShapeCache *Build(int16_t width, int16_t height)
    {
        // Rect fields run top, left, bottom, right, so the height comes before the width.
        Rect r = {0, 0, height, width};
        SystemDependantSetWindowShape(&w, &r, params);
        return WinterGetShapeCache(&w);
    }
};

// A draw area of width x height points at scale 1, 4 bytes a pixel, every
// byte `fill`.
WinterDrawArea *Area(int32_t width, int32_t height, uint8_t fill)
{
    // The allocator hands the draw area back in data[0], and a failed allocation gives null, which
    // callers test with ASSERT_TRUE. The caller releases the area with WinterDisposeDrawArea.
    Ptr pixels = nullptr;
    void *data[2] = {nullptr, nullptr};
    int32_t rowBytes = 0;
    if (!TeloAlloueOffscreenFilled(0, width, height, 1, 24, fill, &pixels, data, &rowBytes))
        return nullptr;
    return (WinterDrawArea *)data[0];
}

const uint8_t *Pixel(const WinterDrawArea *a, int x, int y)
{
    // Rows are stepped by rowBytes rather than by width times pixel size, so padding at the end of
    // a row does no harm. In the pixel, byte 0 is blue, 1 green and 2 red.
    return (const uint8_t *)a->pixels + (size_t)y * a->rowBytes + (size_t)x * a->bytesPerPixel;
}

} // namespace

TEST_F(ShapeTest, ShadowWithoutCornersGrowsByTheBlurOnEverySide)
{
    Shadow(4, 0, 500);
    WinterShapeCache *c = Build(100, 50);
    ASSERT_NE(nullptr, c);
    ASSERT_NE(nullptr, c->shadowMask);
    // The blur adds its radius on both sides: 100 + 2 x 4 = 108 wide and 50 + 2 x 4 = 58 high.
    EXPECT_EQ(108, c->shadowMask->width);
    EXPECT_EQ(58, c->shadowMask->height);
    // The mask's origin is relative to the window: the shadow offset less the blur margin, here -1
    // across and 1 down.
    EXPECT_EQ(3 - 4, c->shadowX);
    EXPECT_EQ(5 - 4, c->shadowY);
    EXPECT_EQ(nullptr, c->shapeMask);
    EXPECT_TRUE(WinterHasShadow(&w));
    EXPECT_FALSE(WinterHasShape(&w));
    const WinterRawImage *m = c->shadowMask;
    // Mask values are inverted: 0 lets the whole shadow through and 255 none of it. Row 29, column
    // 54 is the centre of the 108 x 58 mask.
    EXPECT_EQ(0, m->data[29 * 108 + 54]);   // the middle: full shadow
    EXPECT_EQ(255, m->data[0]);             // the far corner: none
    // Column 4 is where the unblurred shadow would begin, just past the 4-pixel margin. The bounds
    // are wide because only a partial value matters here, not the exact blur result.
    uint8_t edge = m->data[29 * 108 + 4];   // the window's edge: half way
    EXPECT_GT(edge, 60);
    EXPECT_LT(edge, 200);
}

TEST_F(ShapeTest, SpreadGrowsTheShadowBeforeItsBlur)
{
    Shadow(2, 3, 500);
    WinterShapeCache *c = Build(40, 30);
    ASSERT_NE(nullptr, c->shadowMask);
    // Blur and spread both count twice: 40 + 4 + 6 = 50 wide and 30 + 4 + 6 = 40 high. The origin
    // moves out by their sum, 3 - 5 = -2.
    EXPECT_EQ(40 + 2 * 2 + 2 * 3, c->shadowMask->width);
    EXPECT_EQ(30 + 2 * 2 + 2 * 3, c->shadowMask->height);
    EXPECT_EQ(3 - 5, c->shadowX);
}

TEST_F(ShapeTest, CornersWithoutShadowGiveOnlyAShapeMask)
{
    Radii(10);
    WinterShapeCache *c = Build(100, 50);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(nullptr, c->shadowMask);
    ASSERT_NE(nullptr, c->shapeMask);
    const WinterRawImage *m = c->shapeMask;
    EXPECT_EQ(100, m->width);
    EXPECT_EQ(50, m->height);
    // The shape mask has the window's exact size, with 0 where the window shows and 255 where it
    // is cut away.
    EXPECT_EQ(0, m->data[25 * 100 + 50]);   // inside
    EXPECT_EQ(0, m->data[25 * 100 + 0]);    // the middle of the left edge
    EXPECT_EQ(255, m->data[0]);             // outside the rounded corner
    EXPECT_EQ(255, m->data[49 * 100 + 99]);
    EXPECT_TRUE(WinterHasShape(&w));
    EXPECT_FALSE(WinterHasShadow(&w));
}

TEST_F(ShapeTest, FullStrengthMeansNoShadow)
{
    // A strength of 1000 is a cut-off, not the end of a fade: no mask is made despite the blur and
    // spread, whereas 999 in the composed test below still gives a dark shadow.
    Shadow(4, 2, 1000);
    WinterShapeCache *c = Build(60, 40);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(nullptr, c->shadowMask);
    EXPECT_FALSE(WinterHasShadow(&w));
}

TEST_F(ShapeTest, TranslucentWindowMixesWithWhatLiesBehind)
{
    // Transparency is in thousandths. No shape is built, so the window is drawn as a plain
    // rectangle: white at 700/1000 over black gives 178.5, expected as 178.
    w.transparency = 300;
    WinterDrawArea *window = Area(20, 20, 255), *target = Area(40, 40, 0);
    ASSERT_TRUE(window && target);
    Rect place = {10, 10, 30, 30}, clip = {0, 0, 40, 40};
    WinterDrawClippedShapedWindow(&w, window, target, &place, &clip);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(178, Pixel(target, 15, 15)[i]); // 255 x 0.7
    EXPECT_EQ(0, Pixel(target, 5, 5)[0]);
    WinterDisposeDrawArea(window);
    WinterDisposeDrawArea(target);
}

TEST_F(ShapeTest, AWindowThatShrinksGetsNewMasksAtItsNextDrawing)
{
    Shadow(4, 0, 600);
    Radii(6);
    Build(80, 60);
    WinterDrawArea *window = Area(79, 59, 255), *target = Area(200, 200, 128);
    ASSERT_TRUE(window && target);
    // The place is 79 x 59, one less each way than the 80 x 60 the masks were built for, so
    // drawing has to notice the difference by itself.
    Rect place = {50, 50, 109, 129}, clip = {0, 0, 200, 200};
    WinterDrawShadow(target, &w, &place, &clip);
    // The cache is fetched again after each drawing call, since a pointer taken earlier may not
    // outlive a rebuild.
    WinterShapeCache *c = WinterGetShapeCache(&w);
    ASSERT_NE(nullptr, c->shadowMask);
    EXPECT_EQ(79 + 8, c->shadowMask->width);
    WinterDrawClippedShapedWindow(&w, window, target, &place, &clip);
    c = WinterGetShapeCache(&w);
    ASSERT_NE(nullptr, c->shapeMask);
    EXPECT_EQ(79, c->shapeMask->width);
    EXPECT_EQ(59, c->shapeMask->height);
    WinterDisposeDrawArea(window);
    WinterDisposeDrawArea(target);
}

TEST(WinterRaw, BlurPassesFollowTheRadius)
{
    // A single white pixel in black, radius 3: one box pass of width 3 each
    // way spreads it over 6 x 6 pixels at 255 / 36 each.
    WinterRawImage *im = WinterRawNew(21, 21, 1, 0);
    ASSERT_NE(nullptr, im);
    im->data[10 * 21 + 10] = 255;
    WinterRawBlur(im, nullptr, 2, 0, 0, 0, 3);
    EXPECT_EQ(21, im->width);
    int lit = 0;
    for (int i = 0; i < 21 * 21; i++)
        if (im->data[i]) {
            lit++;
            EXPECT_EQ(7, im->data[i]); // 255 / 6 = 42, then 42 / 6 = 7
        }
    EXPECT_EQ(36, lit);
    WinterRawDispose(im);

    WinterRawImage *grey = WinterRawNew(5, 4, 3, 0);
    // The margins are left 1, top 2, right -1, bottom 0. A negative margin crops, so the width
    // stays 5 while the height goes from 4 to 6, and the old first pixel moves to column 1, row 2.
    WinterRawAddMargins(grey, 1, 2, -1, 0, 9, 8, 7);
    EXPECT_EQ(5, grey->width);
    EXPECT_EQ(6, grey->height);
    EXPECT_EQ(9, grey->data[0]);
    EXPECT_EQ(7, grey->data[2]);
    EXPECT_EQ(0, grey->data[(2 * 5 + 1) * 3]);
    // The rectangle starts outside the image and is clipped to row 0, columns 0 and 1. Its right
    // edge is exclusive, so column 2 keeps the margin colour.
    Rect r = {-3, -3, 1, 2};
    WinterRawClearRect(grey, &r);
    EXPECT_EQ(0, grey->data[3]);
    EXPECT_EQ(9, grey->data[2 * 3]);
    WinterRawDispose(grey);
}

TEST_F(ShapeTest, RoundedShadowedWindowComposedOverTheDesk)
{
    Shadow(6, 0, 999, 4, 4);
    Radii(12);
    Build(100, 60);
    WinterDrawArea *window = Area(100, 60, 0), *target = Area(200, 160, 255);
    ASSERT_TRUE(window && target);
    for (int y = 0; y < 60; y++)
        for (int x = 0; x < 100; x++)
            ((uint8_t *)window->pixels)[(size_t)y * window->rowBytes + x * 4 + 2] = 200; // red
    Rect place = {40, 50, 100, 150}, clip = {0, 0, 160, 200};
    // The shadow goes down first so that the window lands on top of it.
    WinterDrawShadow(target, &w, &place, &clip);
    WinterDrawClippedShapedWindow(&w, window, target, &place, &clip);
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 160; y++)
        for (int x = 0; x < 200; x++) {
            const uint8_t *p = Pixel(target, x, y);
            rgb.insert(rgb.end(), {p[2], p[1], p[0]});
        }
    WritePngArtifact("WindowShape-rounded-shadow", 200, 160, rgb);
    // The window covers columns 50 to 149 and rows 40 to 99, so these are its first and last
    // pixels, one on the straight top edge and one well inside.
    const uint8_t *topLeft = Pixel(target, 50, 40), *corner = Pixel(target, 149, 99), *edge = Pixel(target, 100, 40), *inside = Pixel(target, 100, 70);
    const uint8_t *shadow = Pixel(target, 100, 102), *desk = Pixel(target, 5, 5);
    EXPECT_EQ(255, topLeft[1]) << "the rounded corner shows the desk, not the window";
    EXPECT_EQ(255, topLeft[2]);
    // Grey tells shadow from window: the window's own pixels are red 200 with green 0, while a
    // shadow over white keeps its channels equal.
    EXPECT_EQ(corner[1], corner[2]) << "the bottom-right corner shows the shadow, not the window";
    EXPECT_LT(corner[1], 128);
    EXPECT_EQ(200, edge[2]);
    EXPECT_EQ(0, edge[1]);
    EXPECT_EQ(200, inside[2]);
    EXPECT_LT(shadow[0], 200) << "below the window lies its shadow";
    EXPECT_EQ(shadow[0], shadow[2]);
    EXPECT_EQ(255, desk[0]);
    WinterDisposeDrawArea(window);
    WinterDisposeDrawArea(target);
}

// A rounded window partly off the target on either side, clipped by a
// rectangle larger than the target: every pixel of it that lands on the
// target is the window's own pixel (each tells where it came from) but in
// the rounded corners, and nothing lands outside it.
TEST_F(ShapeTest, RoundedWindowPartlyOffTheTargetKeepsItsPixelsInPlace)
{
    Radii(12);
    Build(100, 60);
    // At -30 only window columns 30 to 99 are visible, at target columns 0 to 69. At 150 only
    // columns 0 to 49 are, at 150 to 199.
    for (int16_t left : {-30, 150}) {
        WinterDrawArea *window = Area(100, 60, 0), *target = Area(200, 160, 255);
        ASSERT_TRUE(window && target);
        for (int y = 0; y < 60; y++)
            for (int x = 0; x < 100; x++) {
                uint8_t *p = (uint8_t *)window->pixels + (size_t)y * window->rowBytes + x * 4;
                // Column and row both fit in a byte, so a pixel shifted by even one place is
                // caught. The constant 7 in red sets the window apart from the target's 255.
                p[0] = (uint8_t)x;
                p[1] = (uint8_t)y;
                p[2] = 7;
            }
        Rect place = {50, left, 110, (int16_t)(left + 100)}, clip = {-40, -40, 200, 240};
        WinterDrawClippedShapedWindow(&w, window, target, &place, &clip);
        for (int y = 0; y < 160; y++)
            for (int x = 0; x < 200; x++) {
                const uint8_t *p = Pixel(target, x, y);
                const int wx = x - left, wy = y - 50;
                const bool inside = wx >= 0 && wx < 100 && wy >= 0 && wy < 60;
                // The 12 x 12 square at each corner is left out, as it holds both cut and kept
                // pixels along the curve.
                const bool corner = (wx < 12 || wx >= 88) && (wy < 12 || wy >= 48);
                if (!inside) {
                    ASSERT_EQ(255, p[2]) << "outside the window at " << x << "," << y << " (left " << left << ")";
                } else if (!corner) {
                    ASSERT_EQ(wx, p[0]) << x << "," << y << " (left " << left << ")";
                    ASSERT_EQ(wy, p[1]) << x << "," << y << " (left " << left << ")";
                    ASSERT_EQ(7, p[2]) << x << "," << y << " (left " << left << ")";
                }
            }
        // The top corner still on the target is the right one at -30 (column -30 + 99 = 69) and
        // the left one at 150.
        const int cornerX = left < 0 ? 69 : 150;
        EXPECT_EQ(255, Pixel(target, cornerX, 50)[2]) << "the outer corner shows the target (left " << left << ")";
        WinterDisposeDrawArea(window);
        WinterDisposeDrawArea(target);
    }
}

}  // namespace winter_sys_window_shape_test
