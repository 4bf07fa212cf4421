// Polygons recorded from lines, their boxes and offsets, the verbs in a
// legacy port, and a picture of every shape kind written as a PNG artifact
// with its edges checked and its clipping to an L-shaped region.
#include "PictureBytes.h"
#include "LegacyPort.h"
#include "Pictures.h"
#include "PngArtifacts.h"
#include "Polygons.h"
#include "Rasteriser.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace polygons_test {

namespace {

class Polys : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    void Open(int w, int h)
    {
        port = OpenLegacyPort(w, h);
        ASSERT_NE(port, nullptr);
    }
    void TearDown() override { CloseLegacyPort(port); }
    uint8_t Pixel(int x, int y) { return PortPixel(port, x, y); }
    bool Ink(int x, int y) { return Pixel(x, y) == port->fgColorIndex; }
    // Nearly black: anti-aliased outlines land on dark greys.
    bool Dark(int x, int y)
    {
        RGBColor c;
        GetCPixel((int16_t)x, (int16_t)y, &c);
        return c.red < 0x4000 && c.green < 0x4000 && c.blue < 0x4000;
    }
    std::string Art(int w, int h) { return PortArt(port, w, h); }
    PolyHandle Triangle(int x1, int y1, int x2, int y2, int x3, int y3)
    {
        PolyHandle p = OpenPoly();
        _MoveTo((int16_t)x1, (int16_t)y1);
        _LineTo((int16_t)x2, (int16_t)y2);
        _LineTo((int16_t)x3, (int16_t)y3);
        _LineTo((int16_t)x1, (int16_t)y1);
        ClosePoly();
        return p;
    }
};

Point PointAt(PolyHandle p, int i)
{
    Point pt;
    memcpy(&pt, &(*p)->polyPoints[i], sizeof pt);
    return pt;
}

void DrawScene()
{
    Rect oval = {10, 10, 70, 90}; // top, left, bottom, right
    PaintOval(&oval);
    Rect rr = {10, 110, 70, 190};
    FrameRoundRect(&rr, 20, 20);
    Rect arc = {110, 10, 190, 90};
    PaintArc(&arc, 90, 90); // from three o'clock to six o'clock
    FrameArc(&arc, 270, 90);
}

} // namespace

TEST_F(Polys, RecordedLinesBecomePointsAndABox)
{
    Open(20, 20);
    PolyHandle p = Triangle(2, 3, 12, 3, 7, 9);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(polyAct, nullptr);
    ASSERT_EQ(telo_nb_point_poly(p), 4); // start, two corners, back to start
    EXPECT_EQ((*p)->polySize, 10 + 4 * 4);
    EXPECT_EQ(PointAt(p, 0).h, 2);
    EXPECT_EQ(PointAt(p, 2).v, 9);
    EXPECT_EQ((*p)->polyBBox.top, 3);
    EXPECT_EQ((*p)->polyBBox.left, 2);
    EXPECT_EQ((*p)->polyBBox.bottom, 10);
    EXPECT_EQ((*p)->polyBBox.right, 13);

    OffsetPoly(p, 0, 0);
    EXPECT_EQ(PointAt(p, 0).h, 2);
    OffsetPoly(p, 32767 - 12, 1);
    EXPECT_EQ(PointAt(p, 1).h, 32767);
    OffsetPoly(p, 1, 0);
    EXPECT_EQ(PointAt(p, 1).h, -32768); // points wrap in 16 bits
    KillPoly(p);

    PolyHandle empty = OpenPoly();
    ClosePoly();
    EXPECT_EQ((*empty)->polySize, 10);
    EXPECT_EQ((*empty)->polyBBox.top, 32000);
    EXPECT_EQ((*empty)->polyBBox.right, -32000);
    KillPoly(empty);
}

TEST_F(Polys, FrameAndPaintInALegacyPort)
{
    Open(12, 8);
    PolyHandle p = Triangle(1, 1, 9, 1, 1, 7);
    FramePoly(p);
    EXPECT_EQ(Art(12, 8), ArtOf({"............",
                                 ".#########..",
                                 ".#.....##...",
                                 ".#....#.....",
                                 ".#...#......",
                                 ".#.##.......",
                                 ".##.........",
                                 ".#.........."}));
    // The outline: top edge, left edge, and the diagonal back.
    EXPECT_TRUE(Ink(1, 1));
    EXPECT_TRUE(Ink(9, 1));
    EXPECT_TRUE(Ink(1, 7));
    EXPECT_TRUE(Ink(5, 4));
    EXPECT_FALSE(Ink(3, 3));
    EXPECT_FALSE(Ink(8, 6));

    Rect all = port->portRect;
    EraseRect(&all);
    PaintPoly(p);
    // Pixel centres inside the triangle (1,1) (9,1) (1,7): row 1 (centre
    // line 1.5) meets the diagonal at x 8.33, so it spans 1 to 7.
    EXPECT_TRUE(Ink(1, 1));
    EXPECT_TRUE(Ink(7, 1));
    EXPECT_FALSE(Ink(8, 1));
    EXPECT_TRUE(Ink(3, 3));
    EXPECT_FALSE(Ink(8, 6));
    EXPECT_FALSE(Ink(0, 3));
    EXPECT_EQ(port->pnSize.h, 1);
    KillPoly(p);
}

TEST_F(Polys, OnePointPolygonDrawsNothingButIsRecorded)
{
    Open(8, 8);
    PolyHandle p = OpenPoly();
    Point pt = {3, 3};
    telo_ajoute_ligne_poly(pt); // as the recorder hands over a line end
    ClosePoly();
    Rect frame = {0, 0, 8, 8};
    Handle pic = OpenPicture(&frame);
    FramePoly(p);
    PaintPoly(p);
    ClosePicture();
    EXPECT_EQ(Art(8, 8).find('#'), std::string::npos);
    const uint8_t *a = RecordedActions(pic);
    // Frame (112) with the 14 polygon bytes, then paint (113): the hidden
    // pen of a recording port draws nothing, so no pen size is set.
    EXPECT_EQ(a[1], 112);
    EXPECT_EQ(a[17], 113);
    EXPECT_EQ(PictureEnd(pic), a + 16 + 16);
    KillPicture(pic);
    KillPoly(p);
}

TEST_F(Polys, ShapesPictureEdgesAndClipping)
{
    Open(200, 200);
    DrawScene();
    PolyHandle tri = Triangle(110, 190, 150, 110, 190, 190);
    PaintPoly(tri);

    // Painted oval (10, 10)-(90, 70): it touches its box at the middle of each side.
    EXPECT_TRUE(Ink(10, 40));
    EXPECT_FALSE(Ink(9, 40));
    EXPECT_TRUE(Ink(89, 40));
    EXPECT_FALSE(Ink(90, 40));
    EXPECT_TRUE(Ink(50, 10));
    EXPECT_TRUE(Ink(50, 69));
    EXPECT_FALSE(Ink(50, 70));
    EXPECT_FALSE(Ink(11, 11)); // corners stay clear
    // Rounded rectangle outline: straight sides, rounded corners of radius 10.
    EXPECT_TRUE(Ink(150, 10));
    EXPECT_TRUE(Ink(150, 69));
    EXPECT_TRUE(Ink(110, 40));
    EXPECT_TRUE(Ink(189, 40));
    EXPECT_FALSE(Ink(110, 10));
    EXPECT_FALSE(Ink(150, 40));
    // The wedge from three to six o'clock fills the lower right quarter only.
    EXPECT_TRUE(Ink(70, 170));
    EXPECT_FALSE(Ink(30, 130));
    EXPECT_FALSE(Ink(30, 170));
    // The outline arc from nine to twelve o'clock, anti-aliased inside its box.
    EXPECT_TRUE(Dark(10, 148));
    EXPECT_TRUE(Dark(48, 110));
    EXPECT_FALSE(Dark(9, 148));
    EXPECT_FALSE(Ink(89, 130)); // right side above the centre: neither arc
    // The triangle: apex at (150, 110), base on row 189.
    EXPECT_TRUE(Ink(150, 111));
    EXPECT_TRUE(Ink(150, 189));
    EXPECT_TRUE(Ink(111, 189));
    EXPECT_FALSE(Ink(115, 120));

    std::vector<uint8_t> rgb;
    std::vector<uint8_t> full(200 * 200);
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 200; x++) {
            uint8_t i = Pixel(x, y);
            full[(size_t)y * 200 + x] = i;
            RGBColor c;
            Index2Color(i, &c);
            rgb.push_back(c.red >> 8);
            rgb.push_back(c.green >> 8);
            rgb.push_back(c.blue >> 8);
        }
    EXPECT_TRUE(WritePngArtifact("legacy-shapes.png", 200, 200, rgb));

    // Again under an L-shaped clip: outside it nothing changes, inside the
    // pixels are those of the unclipped drawing.
    Rect all = port->portRect;
    EraseRect(&all);
    RgnHandle clip = NewRgn(), part = NewRgn();
    _SetRectRgn(clip, 0, 0, 200, 100);
    _SetRectRgn(part, 0, 100, 100, 200);
    _UnionRgn(clip, part, clip);
    SetClip(clip);
    DrawScene();
    PaintPoly(tri);
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 200; x++) {
            bool inside = y < 100 || x < 100;
            ASSERT_EQ(Pixel(x, y), inside ? full[(size_t)y * 200 + x] : port->bkColorIndex) << x << "," << y;
        }
    DisposeRgn(clip);
    DisposeRgn(part);
    KillPoly(tri);
}

}  // namespace polygons_test
