// Geometry of pen runs, lines, outlines, bars and ovals, drawn into a
// character grid through the run sink.
#include "Rasteriser.h"
#include "PixelEnginePrivate.h"
#include "PixelGrid.h"

#include <gtest/gtest.h>

namespace rasteriser_test {

static void PaintRun(void *ctx, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    static_cast<PixelGrid *>(ctx)->Paint(x1, y1, x2, y2);
}

static TeloRasterPen Pen(PixelGrid *g, int pw = 1, int ph = 1)
{
    TeloRasterPen p = {};
    p.pw = (int16_t)pw;
    p.ph = (int16_t)ph;
    p.run = PaintRun;
    p.ctx = g;
    return p;
}

TEST(Rasteriser, ThickPenLineHCoversPenWidthBeyondTheEnd)
{
    PixelGrid g(10, 4);
    TeloRasterPen pen = Pen(&g, 3, 3);
    TeloRasterLineH(&pen, 0, 0, 5);
    EXPECT_EQ(g.Art(), ArtOf({"########..", "########..", "########..", ".........."}));
    EXPECT_EQ(pen.loc.h, 5);
    EXPECT_EQ(pen.loc.v, 0);
}

TEST(Rasteriser, LinesStepOneRunPerRowOrColumn)
{
    struct Case {
        int x1, y1, x2, y2;
        std::string art;
    } cases[] = {
        // Flat: row 0 from 0 to 9, then the end pixel alone.
        {0, 0, 10, 1, ArtOf({"##########.", "..........#"})},
        // Steep: column 0 rows 0 to 9, then (1, 10).
        {0, 0, 1, 10, ArtOf({"#.", "#.", "#.", "#.", "#.", "#.", "#.", "#.", "#.", "#.", ".#"})},
        // Endpoints given bottom first give the same pixels.
        {10, 1, 0, 0, ArtOf({"##########.", "..........#"})},
        // Going left: x 6 + 0.5 steps by -3 per row: runs 6..4, 3..1, then 0.
        {6, 0, 0, 2, ArtOf({"....###", ".###...", "#......"})},
        // A diagonal steps one pixel per row.
        {0, 0, 3, 3, ArtOf({"#...", ".#..", "..#.", "...#"})},
    };
    for (const Case &c : cases) {
        int w = (c.x1 > c.x2 ? c.x1 : c.x2) + 1, h = (c.y1 > c.y2 ? c.y1 : c.y2) + 1;
        PixelGrid g(w, h);
        TeloRasterPen pen = Pen(&g);
        TeloRasterLineAbs(&pen, (int16_t)c.x1, (int16_t)c.y1, (int16_t)c.x2, (int16_t)c.y2);
        EXPECT_EQ(g.Art(), c.art) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
        EXPECT_EQ(pen.loc.h, c.x2);
        EXPECT_EQ(pen.loc.v, c.y2);
    }
}

TEST(Rasteriser, VerticalLinesSkipWhileARegionIsBuilt)
{
    PixelGrid g(3, 4);
    TeloRasterPen pen = Pen(&g);
    pen.buildingRgn = true;
    TeloRasterLineAbs(&pen, 1, 0, 1, 3);
    TeloRasterLineV(&pen, 2, 0, 3);
    EXPECT_EQ(g.Art(), ArtOf({"...", "...", "...", "..."}));
    EXPECT_EQ(pen.loc.h, 2);
    EXPECT_EQ(pen.loc.v, 3);
}

TEST(Rasteriser, RectangleFramesInsideItsEdges)
{
    PixelGrid g(7, 6);
    TeloRasterPen pen = Pen(&g, 2, 1);
    TeloRasterRectangle(&pen, 0, 0, 6, 5);
    EXPECT_EQ(g.Art(), ArtOf({"######.", "##..##.", "##..##.", "##..##.", "######.", "......."}));
    EXPECT_EQ(pen.loc.h, 4);
    EXPECT_EQ(pen.loc.v, 4);

    // A pen as tall as the rectangle leaves only the overlapping top and bottom.
    PixelGrid flat(5, 4);
    TeloRasterPen tall = Pen(&flat, 1, 3);
    TeloRasterRectangle(&tall, 0, 0, 4, 4);
    EXPECT_EQ(flat.Art(), ArtOf({"####.", "####.", "####.", "####."}));
}

TEST(Rasteriser, BarExcludesRightAndBottom)
{
    PixelGrid g(12, 12);
    TeloRasterPen pen = Pen(&g);
    TeloRasterBar(&pen, 10, 10, 10, 20); // empty
    TeloRasterBar(&pen, 10, 10, 11, 11); // one point
    TeloRasterBar(&pen, 1, 1, 4, 3);
    EXPECT_EQ(g.At(10, 10), '#');
    EXPECT_EQ(g.At(11, 10), '.');
    EXPECT_EQ(g.At(10, 11), '.');
    EXPECT_EQ(g.At(3, 2), '#');
    EXPECT_EQ(g.At(4, 2), '.');
    EXPECT_EQ(g.At(3, 3), '.');
    EXPECT_EQ(pen.loc.h, 3);
    EXPECT_EQ(pen.loc.v, 1);
}

TEST(Rasteriser, OvalsAreSymmetricAndTouchTheirBox)
{
    PixelGrid frame(10, 8), paint(10, 8);
    TeloRasterPen f = Pen(&frame), p = Pen(&paint);
    TeloRasterFrameOval(&f, 0, 0, 10, 8);
    TeloRasterPaintOval(&p, 0, 0, 10, 8);
    for (int y = 0; y < 8; y++) {
        for (int x = 0; x < 10; x++) {
            EXPECT_EQ(frame.At(x, y), frame.At(9 - x, y)) << x << "," << y;
            EXPECT_EQ(frame.At(x, y), frame.At(x, 7 - y)) << x << "," << y;
            if (frame.At(x, y) == '#') {
                EXPECT_EQ(paint.At(x, y), '#') << "outline outside the fill at " << x << "," << y;
            }
        }
    }
    // The outline reaches every edge of the box; its corners stay clear.
    EXPECT_EQ(frame.At(0, 3), '#');
    EXPECT_EQ(frame.At(9, 4), '#');
    EXPECT_EQ(frame.At(4, 0), '#');
    EXPECT_EQ(frame.At(5, 7), '#');
    EXPECT_EQ(frame.At(0, 0), '.');
    EXPECT_EQ(paint.At(9, 7), '.');
    EXPECT_EQ(paint.At(4, 4), '#');
    EXPECT_EQ(frame.At(4, 4), '.');

    // A box one pixel wide frames nothing.
    PixelGrid thin(3, 8);
    TeloRasterPen t = Pen(&thin);
    TeloRasterFrameOval(&t, 0, 0, 1, 8);
    EXPECT_EQ(thin.Art(), PixelGrid(3, 8).Art());
}

}  // namespace rasteriser_test
