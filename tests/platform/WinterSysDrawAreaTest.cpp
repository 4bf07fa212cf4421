// Copies between draw areas: clipping, transparency, depth and scale
// conversions, and the areas' construction limits.
#include "ColorManager.h"
#include "WinterSysDrawArea.h"
#include "WinterSysErrorBox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace winter_sys_draw_area_test {

namespace {

struct Area {
    WinterDrawArea *a = nullptr;
    Area(int32_t w, int32_t h, int32_t scale, int32_t depth = 32, int32_t mode = 0)
    {
        void *platform[2] = {nullptr, nullptr};
        EXPECT_EQ(1, TeloAlloueOffscreen(mode, w, h, scale, depth, nullptr, platform, nullptr));
        a = (WinterDrawArea *)platform[0];
    }
    ~Area() { WinterDisposeDrawArea(a); }
    uint8_t *Px(int32_t x, int32_t y) const { return (uint8_t *)a->pixels + (size_t)y * a->rowBytes + (size_t)x * a->bytesPerPixel; }
    // Every pixel's bytes from its pixel coordinates, so that a pixel
    // tells where it came from.
    void Pattern() const
    {
        for (int32_t y = 0; y < a->height * a->scale; y++)
            for (int32_t x = 0; x < a->width * a->scale; x++)
                for (int32_t k = 0; k < a->bytesPerPixel; k++)
                    Px(x, y)[k] = (uint8_t)(k == 0 ? x : k == 1 ? y : 7 * k);
    }
    void Fill(uint8_t v) const { memset(a->pixels, v, (size_t)a->rowBytes * a->height * a->scale); }
};

int gReports;
void CountReport(const char *) { gReports++; }

} // namespace

TEST(WinterDrawArea, NegativeSourceStartShiftsAndShortensTheCopy)
{
    Area src(10, 10, 1), dst(10, 10, 1);
    src.Pattern();
    dst.Fill(0);
    WinterCopyDrawArea(src.a, -2, -3, 5, 5, dst.a, 1, 1, 0);
    // 3 x 2 pixels land at (3, 4): the destination moves by what was cut.
    EXPECT_EQ(0, dst.Px(3, 4)[0]);
    EXPECT_EQ(0, dst.Px(3, 4)[1]);
    EXPECT_EQ(2, dst.Px(5, 5)[0]);
    EXPECT_EQ(1, dst.Px(5, 5)[1]);
    EXPECT_EQ(0, dst.Px(6, 4)[2]) << "past the shortened width";
    EXPECT_EQ(0, dst.Px(3, 6)[2]) << "past the shortened height";
    EXPECT_EQ(0, dst.Px(2, 4)[2]);
}

TEST(WinterDrawArea, TransparencyMixesTheFirstThreeBytes)
{
    struct Case {
        int16_t transparency;
        uint8_t expected, fourth;
    } cases[] = {{1000, 0, 0}, {500, 127, 0}, {0, 255, 255}};
    for (const Case &c : cases) {
        Area white(4, 4, 1), black(4, 4, 1);
        white.Fill(255);
        black.Fill(0);
        WinterCopyDrawArea(white.a, 0, 0, 4, 4, black.a, 0, 0, c.transparency);
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(c.expected, black.Px(2, 3)[k]) << c.transparency;
        EXPECT_EQ(c.fourth, black.Px(2, 3)[3]) << "the fourth byte only moves in a plain copy";
    }
}

// A copy within one area whose rows overlap their destination (moved a
// few pixels along themselves, or a few rows down or up, as a scroll does)
// moves every pixel as if through a copy kept aside, mixed or not; rows
// that do not overlap (another row, or far along the same row) are copied
// too. The address sanitizer fails a copy that treats overlapping rows as
// apart.
TEST(WinterDrawArea, CopyWithinOneAreaMovesOverlappingRowsWhole)
{
    struct Case {
        int32_t depth, sx, sy, dx, dy;
        int16_t t;
    } cases[] = {{32, 0, 0, 1, 0, 0}, {32, 2, 0, 0, 0, 0}, {32, 0, 0, 0, 5, 0},   {32, 0, 0, 7, 0, 0},
                 {8, 0, 1, 3, 1, 0},  {8, 4, 2, 1, 2, 0},  {8, 0, 0, 0, 5, 0},    {32, 1, 1, 1, 3, 0},
                 {32, 2, 3, 0, 1, 0}, {8, 0, 0, 2, 2, 0},  {16, 3, 1, 3, 2, 0},   {32, 0, 2, 2, 3, 500},
                 {32, 0, 4, 1, 1, 250}, {32, 0, 0, 2, 0, 500}, {32, 3, 0, 0, 0, 500}};
    for (const Case &c : cases) {
        Area area(12, 10, 1, c.depth);
        area.Pattern();
        int32_t bpp = area.a->bytesPerPixel;
        std::vector<uint8_t> before((uint8_t *)area.a->pixels,
                                    (uint8_t *)area.a->pixels + (size_t)area.a->rowBytes * area.a->height);
        auto was = [&](int32_t x, int32_t y, int32_t k) { return before[(size_t)y * area.a->rowBytes + (size_t)x * bpp + k]; };
        WinterCopyDrawArea(area.a, c.sx, c.sy, 5, 4, area.a, c.dx, c.dy, c.t);
        for (int32_t y = 0; y < 4; y++)
            for (int32_t x = 0; x < 5; x++)
                for (int32_t k = 0; k < bpp; k++) {
                    int32_t s = was(c.sx + x, c.sy + y, k), d = was(c.dx + x, c.dy + y, k);
                    int32_t expected = c.t == 0 ? s : k < 3 ? (d * c.t + s * (1000 - c.t)) / 1000 : d;
                    ASSERT_EQ(expected, area.Px(c.dx + x, c.dy + y)[k])
                        << "depth " << c.depth << " from (" << c.sx << "," << c.sy << ") to (" << c.dx << "," << c.dy
                        << ") transparency " << c.t << ": pixel " << x << "," << y << " byte " << k;
                }
        EXPECT_EQ(was(11, 9, 0), area.Px(11, 9)[0]) << "outside the copy";
    }
}

TEST(WinterDrawArea, ScaleOneIntoScaleTwoDoublesEveryPixel)
{
    Area src(4, 4, 1), dst(4, 4, 2);
    src.Pattern();
    dst.Fill(0);
    WinterCopyDrawArea(src.a, 1, 1, 2, 2, dst.a, 0, 0, 0);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++) {
            EXPECT_EQ(1 + x / 2, dst.Px(x, y)[0]) << x << "," << y;
            EXPECT_EQ(1 + y / 2, dst.Px(x, y)[1]) << x << "," << y;
        }
    EXPECT_EQ(0, dst.Px(4, 0)[2]);
}

TEST(WinterDrawArea, ScaleTwoIntoScaleThreeSamplesNearestPixels)
{
    Area src(4, 2, 2), dst(4, 2, 3);
    src.Pattern();
    dst.Fill(0);
    WinterCopyDrawArea(src.a, 0, 0, 2, 1, dst.a, 0, 0, 0);
    const int expected[] = {0, 0, 1, 2, 2, 3};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(expected[i], dst.Px(i, 0)[0]) << i;
}

TEST(WinterDrawArea, OtherScaleAndDepthCopiesNothingAndReportsOnce)
{
    WinterSysSetErrorBoxProc(CountReport);
    Area src(4, 4, 1, 32), dst(4, 4, 2, 8);
    src.Fill(0x55);
    dst.Fill(0);
    WinterCopyDrawArea(src.a, 0, 0, 4, 4, dst.a, 0, 0, 0);
    EXPECT_EQ(1, gReports);
    std::vector<uint8_t> zeros((size_t)dst.a->rowBytes * 8, 0);
    EXPECT_EQ(0, memcmp(zeros.data(), dst.a->pixels, zeros.size()));
    WinterSysSetErrorBoxProc(nullptr);
}

TEST(WinterDrawArea, IndexedPixelsTakeTheirPaletteColours)
{
    // Mode 255 is the grey palette: index 0 white, 255 black.
    Area src(2, 1, 1, 8, 255), dst(2, 1, 1, 32);
    src.Px(0, 0)[0] = 0;
    src.Px(1, 0)[0] = 255;
    dst.Fill(0x80);
    WinterCopyDrawArea(src.a, 0, 0, 2, 1, dst.a, 0, 0, 0);
    EXPECT_EQ(255, dst.Px(0, 0)[0]);
    EXPECT_EQ(255, dst.Px(0, 0)[2]);
    EXPECT_EQ(0, dst.Px(1, 0)[1]);
    EXPECT_EQ(0x80, dst.Px(1, 0)[3]);
}

TEST(WinterDrawArea, RowsKeepThirtyTwoBitsAndSidesSixteen)
{
    void *platform[2] = {nullptr, nullptr};
    int32_t rowBytes = 0;
    // 9000 pixels of 4 bytes: rows past 15 bits are kept whole.
    EXPECT_EQ(1, TeloAlloueOffscreen(0, 9000, 1, 1, 32, nullptr, platform, &rowBytes));
    EXPECT_EQ(36000, rowBytes);
    WinterDisposeDrawArea((WinterDrawArea *)platform[0]);
    platform[0] = nullptr;
    // A side of 32768 pixels does not fit the port's 16-bit pixel size.
    EXPECT_EQ(0, TeloAlloueOffscreen(0, 16384, 1, 2, 32, nullptr, platform, nullptr));
    EXPECT_EQ(nullptr, platform[0]);
    EXPECT_EQ(0, TeloAlloueOffscreen(0, 1, 32768, 1, 8, nullptr, platform, nullptr));
}

TEST(WinterDrawArea, NewAreaCountsPixelsAndTakesTheFirstPaletteEntries)
{
    ASSERT_TRUE(TeloInitColorManager());
    WinterDrawArea *rgb = WinterNewDrawArea(5, 3, 24, 2, 0, nullptr);
    ASSERT_NE(nullptr, rgb);
    EXPECT_EQ(3, rgb->bytesPerPixel);
    EXPECT_EQ(15, rgb->rowBytes) << "width and height are pixels here";
    EXPECT_EQ(2, rgb->scale);
    EXPECT_EQ(0, rgb->paletteCount);
    WinterDisposeDrawArea(rgb);
    WinterDrawArea *indexed = WinterNewDrawArea(4, 4, 8, 1, 2, TeloGray8BitsUpPalette);
    ASSERT_NE(nullptr, indexed);
    ASSERT_EQ(2, indexed->paletteCount);
    EXPECT_EQ(0, indexed->palette[0]) << "rising grey starts black";
    EXPECT_EQ(1, indexed->palette[3]);
    WinterDisposeDrawArea(indexed);
}

}  // namespace winter_sys_draw_area_test
