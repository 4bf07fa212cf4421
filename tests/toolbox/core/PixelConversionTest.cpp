// Reading pixels of every depth, colourising, and conversion to 32 bits at
// the same size, enlarged (bilinear) and reduced (area average), with the
// conversion cache.
#include "PixelConversion.h"

#include "PixelTestSupport.h"
#include "WinterSysErrorBox.h"

#include <gtest/gtest.h>

namespace pixel_conversion_test {

namespace {

class Conversion : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(64, 64);
        _SetPort(port);
    }
    void TearDown() override { TeloClosePortOffscreen(port); }
    void Colours(RGBColor fg, RGBColor bg)
    {
        RGBForeColor(&fg);
        RGBBackColor(&bg);
    }
    Px Converted(const BitMap *bits, Rect src, Rect dst, int x, int y)
    {
        CopyBitsConverted out;
        EXPECT_TRUE(CopyBitsConvertRect(bits, &src, &dst, &out, 1, true));
        Px p;
        memcpy(&p, out.pixels + y * out.rowBytes + 4 * x, 4);
        if (out.allocated)
            DisposePtrMem(out.pixels);
        return p;
    }
    GrafPort *port = nullptr;
};

const RGBColor kRed = {0xFFFF, 0, 0}, kGreen = {0, 0xFFFF, 0};

} // namespace

// Each depth's pixel layout, read with a red foreground and a green
// background so that colourised black and white show.
TEST_F(Conversion, ReadsEveryDepthThroughItsTable)
{
    Colours(kRed, kGreen);
    CTabHandle table = MakeTable({{255, 255, 255}, {10, 20, 30}, {40, 50, 60}, {0, 0, 0}});
    uint8_t one[2] = {0x40, 0x00};            // pixel 1 set
    uint8_t two[1] = {0x1B};                  // 0 1 2 3
    uint8_t four[1] = {0x2F};                 // 2 then 15 (past the table)
    uint8_t eight[2] = {1, 200};              // entry 1, then past the table
    uint16_t sixteen[2] = {0x7FFF, 0x0421};   // white; r = g = b = 1 -> 8 + 0
    uint8_t direct[8] = {3, 2, 1, 0, 0, 0, 0, 0};
    const Rect all = R(0, 0, 16, 16);
    struct Case {
        const char *name;
        const void *base;
        int16_t depth;
        CTabHandle table;
        int x;
        Px expected;
    } cases[] = {
        {"1-bit set, no table", one, 1, nullptr, 1, {0, 0, 255, 0}},
        {"1-bit clear, no table", one, 1, nullptr, 0, {0, 255, 0, 0}},
        {"1-bit set, table", one, 1, table, 1, {30, 20, 10, 0}},
        {"1-bit clear, table entry 0 is white", one, 1, table, 0, {0, 255, 0, 0}},
        {"2-bit index 2", two, 2, table, 2, {60, 50, 40, 0}},
        {"2-bit index 3 is black", two, 2, table, 3, {0, 0, 255, 0}},
        {"4-bit high nibble", four, 4, table, 0, {60, 50, 40, 0}},
        {"4-bit past the table", four, 4, table, 1, {0, 0, 255, 0}},
        {"8-bit entry", eight, 8, table, 0, {30, 20, 10, 0}},
        {"8-bit past the table", eight, 8, table, 1, {0, 0, 255, 0}},
        {"16-bit white", sixteen, 16, nullptr, 0, {0, 255, 0, 0}},
        {"16-bit expansion", sixteen, 16, nullptr, 1, {8, 8, 8, 0}},
        {"32-bit", direct, 32, nullptr, 0, {3, 2, 1, 0}},
        {"32-bit black", direct, 32, nullptr, 1, {0, 0, 255, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t r, g, b;
        GetPixMapRGB(c.base, 8, c.depth, c.table, c.x, 0, &all, &r, &g, &b);
        EXPECT_EQ((Px{b, g, r, 0}), c.expected);
    }
    DisposeHandleMem((Handle)table);
}

TEST_F(Conversion, ReadsOutsideTheBoundsRepeatTheEdge)
{
    uint8_t direct[2][8] = {{10, 10, 10, 0, 20, 20, 20, 0}, {30, 30, 30, 0, 40, 40, 40, 0}};
    const Rect bounds = R(0, 0, 2, 2);
    uint8_t r, g, b;
    GetPixMapRGB(direct, 8, 32, nullptr, 5, -3, &bounds, &r, &g, &b);
    EXPECT_EQ(b, 20);
    GetPixMapRGB(direct, 8, 32, nullptr, -1, 9, &bounds, &r, &g, &b);
    EXPECT_EQ(b, 30);
}

TEST_F(Conversion, UnsupportedDepthReportsAndReadsTheForeground)
{
    WinterSysSetErrorBoxProc([](const char *) {});
    Colours(kRed, kGreen);
    uint8_t data[4] = {0};
    const Rect bounds = R(0, 0, 1, 1);
    testing::internal::CaptureStdout();
    uint8_t r, g, b;
    GetPixMapRGB(data, 4, 12, nullptr, 0, 0, &bounds, &r, &g, &b);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Profondeur non geree en CopyBits "), std::string::npos);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
}

TEST_F(Conversion, SameSizeFillsOutsideTheSourceWithWhite)
{
    GrafPort *src = NewOffscreen(20, 4);
    Fill(src, Grey(100));
    CopyBitsConverted out;
    Rect from = R(-10, 0, 10, 4), to = R(0, 0, 20, 4);
    ASSERT_TRUE(CopyBitsConvertRect(&src->portBits, &from, &to, &out, 1, true));
    ASSERT_TRUE(out.allocated);
    Px left, inside;
    memcpy(&left, out.pixels + out.rowBytes + 4 * 9, 4);
    memcpy(&inside, out.pixels + out.rowBytes + 4 * 10, 4);
    EXPECT_EQ(left, Grey(255));
    EXPECT_EQ(inside, Grey(100));
    DisposePtrMem(out.pixels);

    // A 32-bit source inside its bounds at its own size is used in place.
    from = R(2, 1, 12, 3);
    to = R(0, 0, 10, 2);
    ASSERT_TRUE(CopyBitsConvertRect(&src->portBits, &from, &to, &out, 1, true));
    EXPECT_FALSE(out.allocated);
    EXPECT_EQ((uint8_t *)out.pixels, PixelAt(src, 2, 1));
    TeloClosePortOffscreen(src);
}

// 2 x 2 to 4 x 4: each destination pixel samples its footprint's
// horizontal centre (i x 0.5 + 0.24995) and top edge (j x 0.5). Greys
// A = 1, B = 100 over C = 200, D = 40:
//   (0,0) 1 + 99 x 0.24995 = 25.7 -> 26; (1,0) 1 + 99 x 0.74995 = 75.2 -> 75;
//   (2,0) and (3,0) repeat B's column edge: 100; (0,2) 200 - 160 x 0.24995
//   = 160.0 -> 160; (0,1) halfway between 25.7 and 160.0 -> 93.
TEST_F(Conversion, EnlargingSamplesBilinearly)
{
    GrafPort *src = NewOffscreen(2, 2);
    Set(src, 0, 0, Grey(1));
    Set(src, 1, 0, Grey(100));
    Set(src, 0, 1, Grey(200));
    Set(src, 1, 1, Grey(40));
    struct Case {
        int x, y;
        uint8_t v;
    } cases[] = {{0, 0, 26}, {1, 0, 75}, {2, 0, 100}, {3, 0, 100}, {0, 2, 160}, {0, 1, 93}, {3, 3, 40}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(Converted(&src->portBits, R(0, 0, 2, 2), R(0, 0, 4, 4), c.x, c.y), Grey(c.v));
    }
    TeloClosePortOffscreen(src);
}

// 4 x 4 to 2 x 2: each destination pixel is the mean of its 2 x 2 block.
TEST_F(Conversion, ReducingAveragesBlocks)
{
    GrafPort *src = NewOffscreen(4, 4);
    const uint8_t v[4][4] = {{10, 20, 0, 0}, {30, 41, 0, 255}, {7, 7, 100, 101}, {7, 8, 102, 103}};
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
            Set(src, x, y, Grey(v[y][x]));
    // Blocks: 25.25 -> 25, 63.75 -> 64, 7.25 -> 7, 101.5 -> 102 (the
    // second column's weight is 0.9999, so exact halves round by less).
    EXPECT_EQ(Converted(&src->portBits, R(0, 0, 4, 4), R(0, 0, 2, 2), 0, 0), Grey(25));
    EXPECT_EQ(Converted(&src->portBits, R(0, 0, 4, 4), R(0, 0, 2, 2), 1, 0), Grey(64));
    EXPECT_EQ(Converted(&src->portBits, R(0, 0, 4, 4), R(0, 0, 2, 2), 0, 1), Grey(7));
    EXPECT_EQ(Converted(&src->portBits, R(0, 0, 4, 4), R(0, 0, 2, 2), 1, 1).b, 101);

    // Without smoothing each pixel takes its footprint's top-left source pixel.
    TeloSetCopyBitsSmoothing(false);
    EXPECT_EQ(Converted(&src->portBits, R(0, 0, 4, 4), R(0, 0, 2, 2), 1, 1), Grey(100));
    TeloSetCopyBitsSmoothing(true);
    TeloClosePortOffscreen(src);
}

TEST_F(Conversion, ScaledConversionsAreCached)
{
    int32_t bytes = -1, entries = -1;
    CopyBitsGetCacheLimits(&bytes, &entries);
    EXPECT_EQ(bytes, 0); // no cache before the first scaled conversion
    GrafPort *src = NewOffscreen(8, 8);
    Fill(src, Grey(77));
    uint32_t hits = TeloCopyBitsCacheHits();
    EXPECT_EQ(Converted(&src->portBits, R(0, 0, 8, 8), R(0, 0, 16, 16), 5, 5), Grey(77));
    EXPECT_EQ(TeloCopyBitsCacheHits(), hits);
    EXPECT_EQ(Converted(&src->portBits, R(0, 0, 8, 8), R(0, 0, 16, 16), 5, 5), Grey(77));
    EXPECT_EQ(TeloCopyBitsCacheHits(), hits + 1);
    CopyBitsGetCacheLimits(&bytes, &entries);
    EXPECT_EQ(bytes, 20000000);
    EXPECT_EQ(entries, 2000);

    // New pixels, or new port colours that black and white take, miss.
    Fill(src, Grey(0));
    EXPECT_EQ(Converted(&src->portBits, R(0, 0, 8, 8), R(0, 0, 16, 16), 5, 5), Grey(0));
    EXPECT_EQ(TeloCopyBitsCacheHits(), hits + 1);
    Colours(kRed, kGreen);
    EXPECT_EQ(Converted(&src->portBits, R(0, 0, 8, 8), R(0, 0, 16, 16), 5, 5), (Px{0, 0, 255, 255}));
    EXPECT_EQ(TeloCopyBitsCacheHits(), hits + 1);

    CopyBitsPurgeCache();
    EXPECT_EQ(Converted(&src->portBits, R(0, 0, 8, 8), R(0, 0, 16, 16), 5, 5), (Px{0, 0, 255, 255}));
    EXPECT_EQ(TeloCopyBitsCacheHits(), hits + 1);
    CopyBitsSetCacheLimits(1000, -1);
    CopyBitsGetCacheLimits(&bytes, &entries);
    EXPECT_EQ(bytes, 1000);
    EXPECT_EQ(entries, 2000);
    TeloClosePortOffscreen(src);
}

}  // namespace pixel_conversion_test
