// Theme pieces as pixels: three-piece fills that share a too-small width
// between their ends, tiled middles cut at the span (and mask tiles that
// are not), a piece stretched between kept end columns, and plots that
// leave the port's drawing state as they found it.
#include "Appearance.h"
#include "ColorManager.h"
#include "PixelTestSupport.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "SkinTiles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace skin_tiles_test {

namespace {

const Px kRed = {0, 0, 255, 255}, kGreen = {0, 255, 0, 255}, kBlue = {255, 0, 0, 255}, kBlack = {0, 0, 0, 255};
const Px kWhite = Grey(255);

// A piece record: header, colour plane, then its mask (all opaque unless
// told otherwise). colourOf gives the colour of a column.
struct Piece {
    std::vector<uint8_t> bytes;
    Piece(int16_t w, int16_t h, Px (*colourOf)(int x, int w), bool opaque = true)
    {
        bytes.assign(kAppearanceCicnHeader + (size_t)w * h * 8, 0);
        int16_t head[3] = {w, h, (int16_t)(opaque ? 1 : 0)};
        memcpy(bytes.data(), head, sizeof head);
        uint8_t *colour = bytes.data() + kAppearanceCicnHeader, *mask = colour + (size_t)w * h * 4;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const Px p = colourOf(x, w);
                uint8_t *c = colour + ((size_t)y * w + x) * 4, *m = mask + ((size_t)y * w + x) * 4;
                c[0] = p.b, c[1] = p.g, c[2] = p.r, c[3] = 0;
                m[0] = m[1] = m[2] = 255;
            }
    }
    const AppearanceCicn *Cicn() const { return (const AppearanceCicn *)bytes.data(); }
};

// A mask layer, opaque everywhere.
struct Mask {
    std::vector<uint8_t> bytes;
    Mask(int16_t w, int16_t h)
    {
        bytes.assign(kAppearanceMaskHeader + (size_t)w * h * 4, 255);
        int16_t head[2] = {w, h};
        memcpy(bytes.data(), head, sizeof head);
    }
    const AppearanceMask *Get() const { return (const AppearanceMask *)bytes.data(); }
};

Px Red(int, int) { return kRed; }
Px Green(int, int) { return kGreen; }
Px Blue(int, int) { return kBlue; }
// Black first column, green elsewhere: shows where each tile starts.
Px MarkedStart(int x, int) { return x == 0 ? kBlack : kGreen; }
// Three equal bands, red, green, blue.
Px Bands(int x, int w) { return x < w / 3 ? kRed : x < 2 * w / 3 ? kGreen : kBlue; }

class SkinTilesTest : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(60, 20);
        _SetPort(port);
        Fill(port, kWhite);
    }
    void TearDown() override { TeloClosePortOffscreen(port); }
    // The colour of each column of row 5 in [from, to).
    std::vector<Px> Row(int from, int to, int y = 5)
    {
        std::vector<Px> out;
        for (int x = from; x < to; x++)
            out.push_back(Get(port, x, y));
        return out;
    }
    int Count(const std::vector<Px> &row, const Px &p)
    {
        int n = 0;
        for (const Px &q : row)
            n += q == p;
        return n;
    }
};

} // namespace

// Ends too wide for the rectangle share it in proportion to their widths;
// a lone end takes it all.
TEST_F(SkinTilesTest, EndsShareANarrowFillInProportion)
{
    const Piece left8(8, 10, Red), right4(4, 10, Blue), left12(12, 10, Red);
    struct Case {
        const AppearanceCicn *left, *right;
        int redColumns, blueColumns;
    } cases[] = {{left8.Cicn(), right4.Cicn(), 6, 4}, {left12.Cicn(), nullptr, 10, 0}};
    for (const Case &k : cases) {
        Fill(port, kWhite);
        const Rect dst = R(10, 0, 20, 10);
        TeloFillHorizAppearanceCicn(k.left, nullptr, k.right, &dst, nullptr, true, false);
        const std::vector<Px> row = Row(10, 20);
        EXPECT_EQ(Count(row, kRed), k.redColumns);
        EXPECT_EQ(Count(row, kBlue), k.blueColumns);
        EXPECT_TRUE(row.front() == kRed) << "the left end starts at the left";
        EXPECT_EQ(Get(port, 9, 5), kWhite);
        EXPECT_EQ(Get(port, 20, 5), kWhite);
    }
}

// A tiled middle of 10 pixels over a 25-pixel span: three tiles from the
// span's left, the third cut by the span's end. The mask fill paints its
// third tile whole, past the span.
TEST_F(SkinTilesTest, TilesAreCutAtTheSpanButMaskTilesAreNot)
{
    const Piece middle(10, 10, MarkedStart);
    const Rect dst = R(0, 0, 25, 10);
    TeloFillHorizAppearanceCicn(nullptr, middle.Cicn(), nullptr, &dst, nullptr, false, false);
    const std::vector<Px> row = Row(0, 40);
    for (int x : {0, 10, 20})
        EXPECT_EQ(row[x], kBlack) << "a tile starts at " << x;
    EXPECT_EQ(Count(row, kBlack), 3);
    EXPECT_EQ(row[24], kGreen);
    EXPECT_EQ(row[25], kWhite) << "the third tile is cut at the span's end";

    Fill(port, kWhite);
    const Mask shade(10, 10);
    TeloFillHorizAppearanceMask(nullptr, shade.Get(), nullptr, &dst, nullptr, false, 0);
    EXPECT_EQ(Get(port, 29, 5), kBlack) << "the mask's third tile is painted whole";
    EXPECT_EQ(Get(port, 30, 5), kWhite);
    EXPECT_EQ(Get(port, 0, 5), kBlack);
}

// A vertical fill shorter than its two ends draws both whole, the bottom
// over the top.
TEST_F(SkinTilesTest, AShortVerticalFillOverlapsItsEnds)
{
    const Piece top(10, 8, Red), bottom(10, 8, Blue);
    const Rect dst = R(0, 2, 10, 12);
    TeloFillVertAppearanceCicn(top.Cicn(), nullptr, bottom.Cicn(), &dst, nullptr, true, false);
    EXPECT_EQ(Get(port, 5, 2), kRed);
    EXPECT_EQ(Get(port, 5, 3), kRed);
    EXPECT_EQ(Get(port, 5, 4), kBlue) << "the bottom end keeps its 8 rows";
    EXPECT_EQ(Get(port, 5, 11), kBlue);
    EXPECT_EQ(Get(port, 5, 12), kWhite);
}

// A 9-pixel piece across 40 pixels keeps 3 columns at each end and
// stretches its middle 3 over the 34 between.
TEST_F(SkinTilesTest, ASlicedPieceKeepsItsEndColumns)
{
    const Piece piece(9, 10, Bands);
    const Rect dst = R(5, 0, 45, 10);
    TeloPlotAppearanceCicnSliced(piece.Cicn(), &dst);
    const std::vector<Px> row = Row(5, 45);
    EXPECT_EQ(Count(row, kRed), 3);
    EXPECT_EQ(Count(row, kBlue), 3);
    EXPECT_EQ(row[2], kRed);
    EXPECT_EQ(row[37], kBlue);
    // The stretch may smooth towards the next column; the kept ends never
    // reach into it.
    for (int x = 3; x < 37; x++) {
        EXPECT_EQ(row[x].r, 0) << x;
        EXPECT_GT(row[x].g, 0) << x;
    }
    EXPECT_EQ(row[3], kGreen);
    EXPECT_EQ(Get(port, 45, 5), kWhite);
}

// A plot draws black on white whatever the port's colours, gives them
// back, and an empty rectangle draws nothing at all. Transparent pixels of
// a piece leave what lies below.
TEST_F(SkinTilesTest, PlotsKeepTheDrawingStateAndTheirMask)
{
    Piece piece(10, 10, Green, false);
    uint8_t *mask = piece.bytes.data() + kAppearanceCicnHeader + 10 * 10 * 4;
    memset(mask, 0, 10 * 4); // the first row is transparent
    const RGBColor fore = {0x1234, 0x5678, 0x9ABC}, back = {0x4444, 0x5555, 0x6666};
    RGBForeColor(&fore);
    RGBBackColor(&back);
    PenSize(3, 3);
    const Rect empty = R(10, 10, 10, 20), dst = R(0, 0, 10, 10);
    TeloPlotAppearanceCicn(piece.Cicn(), &empty, false);
    EXPECT_EQ(Count(Row(0, 60, 10), kWhite), 60);
    TeloPlotAppearanceCicn(piece.Cicn(), &dst, false);
    EXPECT_EQ(Get(port, 5, 5), kGreen) << "not tinted by the port's colours";
    EXPECT_EQ(Get(port, 5, 0), kWhite) << "the transparent row";
    RGBColor now;
    GetForeColor(&now);
    EXPECT_EQ(now.red, fore.red);
    EXPECT_EQ(now.blue, fore.blue);
    GetBackColor(&now);
    EXPECT_EQ(now.green, back.green);
    EXPECT_EQ(port->pnSize.h, 3);
}

}  // namespace skin_tiles_test
