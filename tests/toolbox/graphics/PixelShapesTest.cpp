// Legacy span shapes: filled ovals row by row, rounded corners that stay
// connected inside their quarter, and the polygon point collector.
#include "LegacyPort.h"
#include "Memory.h"
#include "PixelShapes.h"
#include "PixelTestSupport.h"
#include "Polygons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pixel_shapes_test {

namespace {

// Foreground pixels of each row as "first-last", "" for an empty row.
std::vector<std::string> Runs(GrafPort *port, int w, int h)
{
    std::vector<std::string> rows;
    for (int y = 0; y < h; y++) {
        // The value -1 means no foreground pixel has been found yet, since 0 is a real column.
        int first = -1, last = -1, count = 0;
        for (int x = 0; x < w; x++)
            if (PortPixel(port, x, y) == port->fgColorIndex) {
                if (first < 0)
                    first = x;
                last = x;
                count++;
            }
        // A gap makes the count smaller than the span: pixels 3, 4 and 6 count 3 against a span of
        // 4. The row's text would still read "3-6", so this check is what reveals the hole.
        EXPECT_TRUE(count == 0 || count == last - first + 1) << "row " << y << " is one run";
        rows.push_back(first < 0 ? "" : std::to_string(first) + "-" + std::to_string(last));
    }
    return rows;
}

class PixelShapes : public ::testing::Test {
protected:
    void SetUp() override
    {
        port = OpenLegacyPort(24, 24);
        ASSERT_NE(port, nullptr);
    }
    void TearDown() override { CloseLegacyPort(port); }
    GrafPort *port = nullptr;
};

} // namespace

TEST_F(PixelShapes, OvalFillsEveryRowMirroredAboutTheCentre)
{
    Rect r = R(0, 0, 10, 10);
    TeloPaintOvalSpans(&r);
    std::vector<std::string> rows = Runs(port, 24, 24);
    for (int y = 0; y < 10; y++) {
        ASSERT_FALSE(rows[y].empty()) << y;
        EXPECT_EQ(rows[y], rows[9 - y]) << y;
        // stoi stops at the dash, so "2-7" gives 2 here, and the substring after the dash gives 7.
        int first = std::stoi(rows[y]), last = std::stoi(rows[y].substr(rows[y].find('-') + 1));
        // In columns 0 to 9 a centred run's ends sum to 9, as in 2 and 7.
        EXPECT_EQ(first + last, 9) << "row " << y << " is centred";
        // Only rows 1 to 4 are compared with the row above; the lower half follows from the mirror
        // check.
        if (y > 0 && y < 5) {
            EXPECT_LE(first, std::stoi(rows[y - 1])) << "rows widen towards the middle";
        }
    }
    EXPECT_EQ(rows[4], "0-9");
    EXPECT_TRUE(rows[10].empty());

    // This box covers only column 15, clear of the first oval's columns 0 to 9.
    Rect thin = R(15, 0, 16, 20);
    TeloPaintOvalSpans(&thin);
    for (int y = 0; y < 20; y++)
        EXPECT_NE(PortPixel(port, 15, y), port->fgColorIndex) << "a one-pixel-wide oval draws nothing";
}

// Each corner stays inside its quarter square and every row it touches
// joins the previous one.
TEST_F(PixelShapes, RoundCornerStaysConnectedInsideItsQuarter)
{
    const int c = 12, radius = 8;
    for (int16_t corner = 0; corner < 4; corner++) {
        Rect all = port->portRect;
        // Without the erase, pixels of the previous corner would be counted for this one.
        EraseRect(&all);
        TeloFrameRoundCorner(corner, c, c, radius);
        // Bit 0 of the corner chooses right over left and bit 1 down over up, so corner 0 lies up
        // and left of the centre and corner 3 down and right.
        int sx = (corner & 1) ? 1 : -1, sy = (corner & 2) ? 1 : -1;
        int previousFar = -1;
        for (int dy = radius; dy >= 0; dy--) {
            int near = -1, far = -1;
            // The scan goes one pixel past the radius so that an overshoot reaches the check on
            // far below.
            for (int dx = 0; dx <= radius + 1; dx++)
                if (PortPixel(port, c + sx * dx, c + sy * dy) == port->fgColorIndex) {
                    if (near < 0)
                        near = dx;
                    far = dx;
                }
            ASSERT_GE(near, 0) << "corner " << corner << " row " << dy;
            EXPECT_LE(far, radius);
            if (previousFar >= 0) {
                // Going inwards, a row may begin at most one pixel beyond the end of the row
                // before, so a diagonal touch still counts as joined: after far 3, near may be 4
                // but not 5.
                EXPECT_LE(near, previousFar + 1) << "corner " << corner << " row " << dy;
            }
            previousFar = far;
        }
    }
    EraseRect(&port->portRect);
    TeloFrameRoundCorner(0, c, c, -1);
    EXPECT_EQ(PortPixel(port, c, c), port->bkColorIndex);
}

TEST_F(PixelShapes, CollectedPolygonHoldsEachVertexOnce)
{
    PolyHandle poly = (PolyHandle)NewHandleMemClear(kTeloPolyHeader, TELO_FOURCC('t', 'p', 'l', 'y'));
    (*poly)->polySize = kTeloPolyHeader;
    // The second line starts where the first ends, so (20, 10) must be stored once, giving three
    // points of 4 bytes after the header.
    const float lines[2][4] = {{10, 10, 20, 10}, {20, 10, 20, 20}};
    for (const auto &line : lines)
        EXPECT_TRUE(TeloCollectPolyPoint(poly, line, nullptr, nullptr, 0, nullptr));
    EXPECT_EQ((*poly)->polySize, kTeloPolyHeader + 3 * 4);
    Rect box = (*poly)->polyBBox;
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.right, 20);
    EXPECT_EQ(box.bottom, 20);
    EXPECT_EQ((*poly)->polyPoints[2].v, 20);
    DisposeHandleMem((Handle)poly);

    // Halves round away from zero.
    poly = (PolyHandle)NewHandleMemClear(kTeloPolyHeader, TELO_FOURCC('t', 'p', 'l', 'y'));
    (*poly)->polySize = kTeloPolyHeader;
    // Adding a half and rounding down would turn -2.5 into -2, so both signs are tried on both
    // axes.
    const float half[4] = {2.5f, -2.5f, -2.5f, 2.5f};
    TeloCollectPolyPoint(poly, half, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ((*poly)->polyPoints[0].h, 3);
    EXPECT_EQ((*poly)->polyPoints[0].v, -3);
    EXPECT_EQ((*poly)->polyPoints[1].h, -3);
    EXPECT_EQ((*poly)->polyPoints[1].v, 3);
    DisposeHandleMem((Handle)poly);
    // A null polygon is accepted and still reports success.
    EXPECT_TRUE(TeloCollectPolyPoint(nullptr, half, nullptr, nullptr, 0, nullptr));
}

}  // namespace pixel_shapes_test
