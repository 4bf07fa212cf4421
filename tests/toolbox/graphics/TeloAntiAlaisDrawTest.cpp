// Float geometry, the float pen and colour state, the float shape verbs
// against integer drawing, and Bezier paths in QuickDraw pictures: the
// comments they record, their replay and damaged comments.
#include "TeloAntiAlaisDraw.h"

#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "Pictures.h"
#include "Regions.h"
#include "Shapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace telo_anti_alais_draw_test {

namespace {

// ---------------------------------------------------------------- geometry

TEST(FloatGeometry, FRectToRectRoundsOutwardAndClamps)
{
    // Left and top are cut toward zero (-0.5 gives 0, -2.7 gives -2). Right and bottom go up to
    // the next integer, except for a sliver: 10.005 stays 10 while 31999.02 becomes 32000. Each
    // side is then held to -32000..32000 on its own, so the last row comes out with its right side
    // left of its left side. Values such as 1e10 must be limited before the conversion, because a
    // float outside the integer's range has no defined result.
    struct Case {
        FRect in;
        int left, top, right, bottom;
    } cases[] = {
        {{0.5f, 0.5f, 10.005f, 10.5f}, 0, 0, 10, 11},
        {{-0.5f, -40000, 40000, 31999.02f}, 0, -32000, 32000, 32000},
        {{3, 4, 7, 9}, 3, 4, 7, 9},
        {{-2.7f, -1e10f, -1e10f, 1e10f}, -2, -32000, -32000, 32000},
    };
    for (const Case &c : cases) {
        Rect r;
        FRectToRect(&c.in, &r);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.right, c.right);
        EXPECT_EQ(r.bottom, c.bottom);
    }
}

TEST(FloatGeometry, PointsRoundHalvesTowardPlusInfinityByTruncation)
{
    // The rule is add one half, then truncate: -0.7 + 0.5 = -0.2 becomes 0, where a floor would
    // give -1, and 2.5 + 0.5 = 3.
    FPoint p = {-0.7f, 2.5f};
    Point pt;
    FPtToPt(&p, &pt);
    EXPECT_EQ(pt.h, 0);
    EXPECT_EQ(pt.v, 3);
    Point back = {7, -3}; // v, h
    PtToFPt(&back, &p);
    EXPECT_EQ(p.x, -3);
    EXPECT_EQ(p.y, 7);
}

TEST(FloatGeometry, RectangleArithmetic)
{
    // The first rectangle has no width (left and right are both 5) and the second is inverted. The
    // union ignores an empty first operand before it compares any sides, so the inverted one is
    // handed back unchanged.
    FRect empty = {5, 5, 5, 9}, other = {10, 10, 5, 5}, a = {0, 0, 10, 10}, b = {5, -5, 20, 5}, out;
    FUnionRect(&empty, &other, &out); // the other, even when empty itself
    EXPECT_EQ(out.left, 10);
    EXPECT_EQ(out.right, 5);
    FUnionRect(&a, &b, &out);
    EXPECT_EQ(out.top, -5);
    EXPECT_EQ(out.right, 20);
    // A positive inset shrinks and a negative one grows, each axis separately: left is 0 - 1 = -1
    // and bottom is 10 - 2 = 8.
    FInsetRect(&a, -1, 2);
    EXPECT_EQ(a.left, -1);
    EXPECT_EQ(a.bottom, 8);
    // The factors are 100 / 10 = 10 across and 40 / 20 = 2 down, applied to the distance from the
    // source's corner: left is 100 + 5 * 10 = 150, top is 100 + 10 * 2 = 120.
    FRect from = {0, 0, 10, 20}, to = {100, 100, 200, 140}, r = {5, 10, 10, 20};
    FScaleRect(&r, &from, &to);
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 120);
    EXPECT_EQ(r.right, 200);
    EXPECT_EQ(r.bottom, 140);
    // All four sides have to reach the 30000 limit; one side a single unit short already makes it
    // an ordinary rectangle.
    FRect all = {-30000, -30000, 30000, 30000};
    EXPECT_TRUE(FRectMax(&all));
    all.top = -29999;
    EXPECT_FALSE(FRectMax(&all));
}

TEST(FloatGeometry, RegionsBecomeBoxAndBandRectangles)
{
    RgnHandle rgn = NewRgn(), two = NewRgn();
    Rect r = R(2, 3, 12, 8);
    RectRgn(rgn, &r);
    // A plain rectangular region needs one FRect, four floats of 4 bytes, hence 16 bytes.
    Handle shared = FConvertRgnToRects(*rgn, nullptr, nullptr);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(GetHandleSize(shared), 16);
    FDisposeRgnRects(shared); // left alone
    // Rectangular regions share one handle between calls. Getting the same handle back, with
    // readable contents, shows that the dispose above did not free it. A caller must therefore not
    // expect two such results to be held side by side.
    Handle again = FConvertRgnToRects(*rgn, nullptr, nullptr);
    EXPECT_EQ(again, shared);
    EXPECT_EQ(((FRect *)*again)->right, 12);

    // Same rows as the first rectangle but with a gap from 12 to 20, so the union can no longer be
    // described by its box alone.
    Rect r2 = R(20, 3, 30, 8);
    RectRgn(two, &r2);
    _UnionRgn(rgn, two, rgn);
    Handle list = FConvertRgnToRects(*rgn, nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    // The bounding box comes first and the region's own rectangles follow from left to right, so a
    // list for two rectangles has three entries. Code that paints the list must start at index 1,
    // or the gap is filled too.
    ASSERT_EQ(GetHandleSize(list), 3 * 16);
    const FRect *f = (const FRect *)*list;
    EXPECT_EQ(f[0].left, 2);
    EXPECT_EQ(f[0].right, 30);
    EXPECT_EQ(f[1].left, 2);
    EXPECT_EQ(f[1].right, 12);
    EXPECT_EQ(f[1].top, 3);
    EXPECT_EQ(f[1].bottom, 8);
    EXPECT_EQ(f[2].left, 20);
    EXPECT_EQ(f[2].right, 30);
    FDisposeRgnRects(list);
    DisposeRgn(rgn);
    DisposeRgn(two);
}

// ---------------------------------------------------------------- pen state

class FloatPort : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    void SetUp() override
    {
        StartPixelTests();
        port = Open(60, 60);
    }
    // The new port is white and becomes the current one. A test that opens a second port has to
    // set the first one again before drawing into it.
    GrafPort *Open(int w, int h, int scale = 1)
    {
        GrafPort *p = NewOffscreen((int16_t)w, (int16_t)h, 32, (int16_t)scale);
        EXPECT_NE(p, nullptr);
        Fill(p, Grey(255));
        _SetPort(p);
        return p;
    }
    void Close(GrafPort *p)
    {
        // The current port is cleared first, so that qd.thePort does not keep pointing at a port
        // that has been closed.
        if (qd.thePort == p)
            _SetPort(nullptr);
        TeloClosePortOffscreen(p);
    }
    void TearDown() override
    {
        if (port) {
            // The pixels have to be saved before Close, which gives up the port they belong to.
            SaveArt(port, "");
            Close(port);
        }
    }
    // The file is named after the running test, so a second image from the same test needs a
    // suffix of its own to avoid sharing the name.
    void SaveArt(GrafPort *p, const char *suffix)
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        WritePortArtifact(std::string("floatdraw-") + info->name() + suffix, p, p->portRect.right - p->portRect.left,
                          p->portRect.bottom - p->portRect.top);
    }
    static bool SamePixels(GrafPort *a, GrafPort *b, int w, int h)
    {
        // Scans row by row and stops at the first difference, so a failure prints one pixel with
        // both colours instead of thousands of lines.
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                if (!(Get(a, x, y) == Get(b, x, y))) {
                    ADD_FAILURE() << "differs at " << x << "," << y << ": " << Get(a, x, y) << " " << Get(b, x, y);
                    return false;
                }
        return true;
    }
};

TEST_F(FloatPort, PenSizeKeepsTheIntegerPenVisible)
{
    // The float size keeps its fraction, with negative values set to 0. The integer size rounds to
    // nearest (1.5 gives 2, 1.49 gives 1), but any width above zero is at least 1: 0.3 would round
    // to 0 and the integer pen would vanish.
    struct Case {
        float w, h, fw, fh;
        int iw, ih;
    } cases[] = {{0.3f, 0, 0.3f, 0, 1, 0}, {-2, 1.5f, 0, 1.5f, 0, 2}, {2.5f, 1.49f, 2.5f, 1.49f, 3, 1}};
    for (const Case &c : cases) {
        FPenSize(c.w, c.h);
        EXPECT_FLOAT_EQ(port->fPnSizeH, c.fw);
        EXPECT_FLOAT_EQ(port->fPnSizeV, c.fh);
        EXPECT_EQ(port->pnSize.h, c.iw);
        EXPECT_EQ(port->pnSize.v, c.ih);
    }
}

TEST_F(FloatPort, PenNormalSetsCapAndColours)
{
    FForeColor(100, 200, 300, 0x1280); // alpha cut to 8 bits
    EXPECT_EQ(port->fgOpacity, 0x80);
    // The half-transparent colour set above makes the reset observable: opacity returns to 255,
    // the foreground to black and the background to white. The argument chooses between the butt
    // cap and the QuickDraw cap.
    FPenNormal(false);
    EXPECT_EQ(FGetLineCap(), (uint32_t)kFCapButt);
    EXPECT_EQ(port->fgOpacity, 255);
    EXPECT_EQ(port->rgbFgColor.red, 0);
    EXPECT_EQ(port->rgbBkColor.blue, 0xFFFF);
    FPenNormal(true);
    EXPECT_EQ(FGetLineCap(), (uint32_t)kFCapQD);
}

TEST_F(FloatPort, PatternsAndModesDecideTheDirectColour)
{
    TeloRGBA c;
    FForeColor(0x1000, 0x2000, 0x3000, 128);
    PenMode(kTeloPatCopy);
    // True means that the shape can be painted with one plain colour. Inverting and exclusive or
    // depend on what is already on the page, and a grey pattern needs two colours, so those cases
    // return false.
    EXPECT_TRUE(TeloPatternToStandardRGBA(port, kFVerbPaint, &c));
    EXPECT_EQ(c.alpha, 128);
    EXPECT_EQ(c.red, 0x1000);
    EXPECT_EQ(c.blue, 0x3000);
    EXPECT_FALSE(TeloPatternToStandardRGBA(port, kFVerbInvert, &c));
    PenMode(kTeloPatXor);
    EXPECT_FALSE(TeloPatternToStandardRGBA(port, kFVerbPaint, &c));
    PenMode(kTeloPatCopy);
    PenPat(&qd.gray);
    EXPECT_FALSE(TeloPatternToStandardRGBA(port, kFVerbPaint, &c));
    // Erasing with a white back pattern: the background colour and alpha.
    port->bkPat = qd.white;
    FRGBBackColorParam(0x4000, 0x5000, 0x6000, 200);
    // The pen pattern is still grey here, so a true result shows that erasing looks at the back
    // pattern and not at the pen.
    EXPECT_TRUE(TeloPatternToStandardRGBA(port, kFVerbErase, &c));
    EXPECT_EQ(c.alpha, 200);
    EXPECT_EQ(c.green, 0x5000);
}

TEST_F(FloatPort, PatternColourMixesBySetBits)
{
    // Four of the eight rows have four bits set, 16 of 64, so the mix is one part fore to three
    // parts back. Red is (3 * 61440 + 4096) / 4 = 47104; blue would be 19878.75 and is cut to
    // 19878.
    Pattern quarter = {{0x0F, 0x00, 0x0F, 0x00, 0x0F, 0x00, 0x0F, 0x00}};
    RGBColor fore = {0x1000, 0x8000, 0xFFFF}, back = {0xF000, 0x0000, 0x1234}, out;
    TeloConvertPatternToRGB(&quarter, &fore, &back, &out);
    EXPECT_EQ(out.red, (3 * 0xF000 + 0x1000) / 4);
    EXPECT_EQ(out.green, (3 * 0x0000 + 0x8000) / 4);
    EXPECT_EQ(out.blue, (3 * 0x1234 + 0xFFFF) / 4);
    // Grey sets half of its bits, yet the expected result is the pure fore colour: red is 0x1000
    // and not the even mix 0x8000.
    TeloConvertPatternToRGB(&qd.gray, &fore, &back, &out); // every row byte set
    EXPECT_EQ(out.red, fore.red);
    Pattern none = {};
    TeloConvertPatternToRGB(&none, &fore, &back, &out);
    EXPECT_EQ(out.red, back.red);
}

// ---------------------------------------------------------------- shapes against integer drawing

TEST_F(FloatPort, WholePointLinesMatchTheIntegerLine)
{
    // The reference port draws through the integer calls with legacyQD on, the other through the
    // float calls with it off. Open makes the reference current, which is why the port is set
    // explicitly before each series.
    GrafPort *ref = Open(60, 60);
    _SetPort(ref);
    port->legacyQD = 0;
    ref->legacyQD = 1;
    PenSize(3, 2);
    _MoveTo(5, 10);
    _LineTo(40, 10);
    _LineTo(40, 50);
    _SetPort(port);
    FPenSize(3, 2);
    FMoveTo(5, 10);
    FLineTo(40, 10);
    FLineTo(40, 50);
    EXPECT_TRUE(SamePixels(port, ref, 60, 60));
    // Float lines must also move the integer pen, or a later integer line would start from an old
    // position.
    EXPECT_EQ(port->pnLoc.h, 40);
    EXPECT_EQ(port->pnLoc.v, 50);
    Close(ref);
    // Half a pixel off, the line is anti-aliased.
    FPenSize(1, 1);
    FMoveTo(5, 55.5f);
    FLineTo(50, 55.5f);
    // The pen hangs below its position and covers 55.5 to 56.5, which is half of row 55: black at
    // half coverage over white leaves 127.
    EXPECT_EQ(Get(port, 20, 55).g, 127);
}

TEST_F(FloatPort, FramedRectangleStaysInsideWithTheQuickDrawPen)
{
    FPenSize(2, 2);
    FRect r = {10, 10, 20, 20};
    FFrameRect(&r);
    for (int y = 8; y < 22; y++)
        for (int x = 8; x < 22; x++) {
            bool inside = x >= 10 && x < 20 && y >= 10 && y < 20;
            // Right and bottom are exclusive, so with a 2-point pen the border is columns and rows
            // 10, 11, 18 and 19, and the interior from 12 to 17 stays white.
            bool border = inside && (x < 12 || x >= 18 || y < 12 || y >= 18);
            ASSERT_EQ(Get(port, x, y).g, border ? 0 : 255) << x << "," << y;
        }
    // Off the pixel grid the four lines still keep inside the rectangle.
    Fill(port, Grey(255));
    // Column 29, column 40 and row 40 are the neighbours just outside, where a frame centred on
    // the edges would leave ink. The top edge itself must still be drawn.
    FRect half = {30.5f, 30, 40, 40};
    FFrameRect(&half);
    for (int y = 25; y < 45; y++) {
        EXPECT_EQ(Get(port, 29, y).g, 255);
        EXPECT_EQ(Get(port, 40, y).g, 255);
    }
    EXPECT_EQ(Get(port, 35, 40).g, 255);
    EXPECT_LT(Get(port, 35, 30).g, 255);
}

TEST_F(FloatPort, NegativeArcEqualsTheSameArcForwards)
{
    FRect r = {10, 10, 50, 40};
    FPaintArc(&r, 90, -90);
    int32_t n1;
    BzPoint *first = TeloTmpBShape(&n1);
    // The points live in a buffer that the next shape overwrites, so the first arc is copied
    // before the second one is painted.
    std::vector<BzPoint> a(first, first + n1);
    GrafPort *other = Open(60, 60);
    FPaintArc(&r, 0, 90);
    int32_t n2;
    BzPoint *b = TeloTmpBShape(&n2);
    ASSERT_EQ(n1, n2);
    ASSERT_EQ(n1, 4); // two quarter pieces and the centre
    for (int i = 0; i < n1; i++) {
        EXPECT_FLOAT_EQ(a[i].x, b[i].x);
        EXPECT_FLOAT_EQ(a[i].outY, b[i].outY);
    }
    EXPECT_TRUE(SamePixels(port, other, 60, 60));
    // The wedge reaches the centre; the arc of 90 from 0 is the top right quarter.
    EXPECT_EQ(Get(other, 35, 20).g, 0);
    EXPECT_EQ(Get(other, 20, 20).g, 255);
    Close(other);
    // Close cleared the current port, because the second port was still selected.
    _SetPort(port);
    // 360 degrees or more is the whole oval.
    FPaintArc(&r, 10, 400);
    int32_t n3;
    TeloTmpBShape(&n3);
    EXPECT_EQ(n3, 4);
    // The point count is 4 for the wedge as well. This pixel, left of the centre and outside the
    // wedge, is what tells the whole oval from it.
    EXPECT_EQ(Get(port, 20, 30).g, 0);
}

TEST_F(FloatPort, CornerRadiiAreScaledToFit)
{
    // The two top radii need 30 + 30 = 60 points but the side has only 40, so they are scaled by
    // 40 / 60 to 20 each. Every corner gives two points, hence eight in all, even where the radius
    // is 0.
    FRect r = {10, 10, 50, 40};
    FPaintExtRoundRect(&r, 30, 30, 0, 0);
    int32_t n;
    BzPoint *p = TeloTmpBShape(&n);
    ASSERT_EQ(n, 8);
    EXPECT_FLOAT_EQ(p[0].x, 30); // left + 20
    EXPECT_FLOAT_EQ(p[1].x, 30); // right - 20
    EXPECT_FLOAT_EQ(p[2].y, 30); // top + 20
    EXPECT_FLOAT_EQ(p[4].x, 50); // no bottom radii
    // Round rectangles clamp each radius to half the side.
    FPaintRoundRect(&r, 100, 5);
    p = TeloTmpBShape(&n);
    // The horizontal radius 100 is cut to half of the 40-point width, so the curve starts at 10 +
    // 20 = 30. The vertical radius 5 fits and stays, giving 10 + 5 = 15.
    EXPECT_FLOAT_EQ(p[0].x, 30);
    EXPECT_FLOAT_EQ(p[2].y, 15);
}

TEST_F(FloatPort, ShapeOverAnLShapedClipLeavesTheRestAlone)
{
    RgnHandle l = NewRgn(), band = NewRgn();
    Rect a = R(0, 0, 20, 60), b = R(0, 40, 60, 60);
    RectRgn(l, &a);
    RectRgn(band, &b);
    _UnionRgn(l, band, l);
    SetClip(l);
    // The clip's bounding box is the whole port, and this oval reaches into the corner that the L
    // leaves out. Clipping to the box alone would therefore paint pixels that the loop below
    // expects to be white.
    FRect r = {5.5f, 5.5f, 55.5f, 55.5f};
    FPaintOval(&r);
    for (int y = 0; y < 60; y++)
        for (int x = 0; x < 60; x++) {
            if (!(x < 20 || y >= 40)) {
                ASSERT_EQ(Get(port, x, y).g, 255) << x << "," << y;
            }
        }
    EXPECT_EQ(Get(port, 10, 30).g, 0);
    EXPECT_EQ(Get(port, 30, 50).g, 0);
    DisposeRgn(l);
    DisposeRgn(band);
}

TEST_F(FloatPort, ExclusiveOrLeavesNoPartialCoverage)
{
    PenMode(kTeloPatXor);
    FRect r = {5.3f, 5.3f, 50.7f, 40.2f};
    FInvertOval(&r);
    int black = 0;
    for (int y = 0; y < 60; y++)
        for (int x = 0; x < 60; x++) {
            int g = Get(port, x, y).g;
            // Exclusive or is all or nothing for a pixel, so although the oval lies off the pixel
            // grid its rim may show no intermediate greys.
            ASSERT_TRUE(g == 0 || g == 255) << x << "," << y << " " << g;
            black += g == 0;
        }
    // The oval covers about 0.785 * 45.4 * 34.9 = 1244 pixels, so this bound rules out a shape
    // that was dropped or mostly lost.
    EXPECT_GT(black, 1000);
}

// A patterned fill goes through the offscreen mask, which needs no fill
// pattern of its own.
TEST_F(FloatPort, PatternedFillShowsThePatternThroughTheShape)
{
    FRect r = {5.5f, 5.5f, 50.5f, 50.5f};
    FFillOval(&r, &qd.gray);
    int black = 0, white = 0;
    // The 16 x 16 window lies wholly inside the oval, away from the blended rim. Grey must split
    // its 256 pixels exactly in half, and the two counts together leave no room for in-between
    // values.
    for (int y = 20; y < 36; y++)
        for (int x = 20; x < 36; x++) {
            int g = Get(port, x, y).g;
            black += g == 0;
            white += g == 255;
        }
    EXPECT_EQ(black, 128); // every other pixel inside
    EXPECT_EQ(white, 128);
    EXPECT_EQ(Get(port, 2, 2).g, 255);
}

TEST_F(FloatPort, PenLineOutlinesHaveTheirCorners)
{
    // A sloping line swept by a full pen has six corners. The count falls as the pen loses height,
    // width or both, and callers must take it from the buffer instead of assuming six.
    struct Case {
        float w, h;
        int n;
    } cases[] = {{2, 3, 6}, {2, 0, 5}, {0, 3, 4}, {0, 0, 3}};
    for (const Case &c : cases) {
        TeloPenLineShape(0, 0, 10, 7, c.w, c.h);
        int32_t n;
        TeloTmpBShape(&n);
        EXPECT_EQ(n, c.n);
    }
    // The line runs from right to left, yet the third corner is still the bottom right: 10 + 2 =
    // 12 and 5 + 3 = 8.
    TeloPenLineShape(10, 5, 0, 5, 2, 3); // horizontal: the swept rectangle
    int32_t n;
    BzPoint *p = TeloTmpBShape(&n);
    ASSERT_EQ(n, 4);
    EXPECT_FLOAT_EQ(p[2].x, 12);
    EXPECT_FLOAT_EQ(p[2].y, 8);
}

// ---------------------------------------------------------------- QuickDraw pictures

std::string PictureBytes(Handle pic)
{
    // The size is passed explicitly because picture data contains zero bytes, which would end a C
    // string early.
    return std::string(*pic, (size_t)GetHandleSize(pic));
}

// The text of every Bezier comment in the picture, in order.
std::vector<std::string> BezierComments(Handle pic)
{
    std::string bytes = PictureBytes(pic);
    std::vector<std::string> out;
    // Looks for the two-byte opcode 0x00A1, a long comment, by its low byte and then checks the
    // zero before it. Two bytes of kind, two of size and the text follow. Since the byte may also
    // turn up in unrelated data, the kind and the size decide whether a hit counts.
    for (size_t at = 0; (at = bytes.find("\xA1", at)) != std::string::npos; at++) {
        if (at + 5 > bytes.size() || at == 0 || bytes[at - 1] != 0)
            continue;
        int16_t kind, size;
        // Copied byte by byte because the field can start at an odd address.
        memcpy(&kind, bytes.data() + at + 1, 2);
        memcpy(&size, bytes.data() + at + 3, 2);
        // The size comes from the data, so negative values and texts that would run past the
        // picture are refused before the substring is taken.
        if (kind == kBzPictComment && size >= 0 && at + 5 + size <= bytes.size())
            out.push_back(bytes.substr(at + 5, (size_t)size));
    }
    return out;
}

TEST_F(FloatPort, BezierPathsTravelAsCommentsWithFallbackLines)
{
    port->legacyQD = 1;
    Rect frame = R(0, 0, 60, 60);
    Handle pic = OpenPicture(&frame);
    ASSERT_NE(pic, nullptr);
    // Each point is a position, its incoming handle and its outgoing handle. Handles that sit on
    // the point make the segment straight.
    BzPoint pts[2] = {{10, 20, 10, 20, 10, 20}, {30, 40, 30, 40, 30, 40}};
    FPaintBezier(pts, 2);
    BzPoint half[2] = {{12.5f, 3, 12.5f, 3, 12.5f, 3}, {40, 50, 40, 50, 40, 50}};
    FFrameBezier(half, 2);
    ClosePicture();
    std::vector<std::string> comments = BezierComments(pic);
    ASSERT_EQ(comments.size(), 4u);
    // The number just before the coordinates is the point count, 2, and six numbers follow for
    // each point. Only the second number differs between the painted path (0) and the framed one
    // (1).
    EXPECT_EQ(comments[0], "START 256 0 1 1 2 1.0000 2 10 20 10 20 10 20 30 40 30 40 30 40 ");
    EXPECT_EQ(comments[1], "STOP");
    EXPECT_EQ(comments[2], "START 256 1 1 1 2 1.0000 2 12.5 3 12.5 3 12.5 3 40 50 40 50 40 50 ");
    EXPECT_EQ(comments[3], "STOP");
    // Between a START and its STOP: the pen size 1 x 2 and fallback lines.
    std::string bytes = PictureBytes(pic);
    size_t start = bytes.find("START 256 1");
    size_t stop = bytes.find("STOP", start);
    std::string between = bytes.substr(start, stop - start);
    // Opcodes 0x0020 and 0x0021 are QuickDraw lines, which a player that ignores the comments can
    // still draw. The length 2 is needed because the first byte is zero.
    bool line = between.find(std::string("\x00\x20", 2)) != std::string::npos ||
                between.find(std::string("\x00\x21", 2)) != std::string::npos;
    EXPECT_TRUE(line);
    KillPicture(pic);
    // The picture hides the pen while it records: nothing reached the port.
    EXPECT_EQ(Get(port, 26, 26).g, 255);
}

TEST_F(FloatPort, ReplayedCommentsDrawTheDirectPixels)
{
    // Places each handle 20 - 0.2239 * 40 = 11.04 from its point, about 0.552 of the radius 20,
    // the usual cubic approximation of a quarter circle.
    float k = 0.22388577f;
    BzPoint oval[4] = {
        {30, 10, 10 + k * 40, 10, 50 - k * 40, 10},
        {50, 30, 50, 10 + k * 40, 50, 50 - k * 40},
        {30, 50, 50 - k * 40, 50, 10 + k * 40, 50},
        {10, 30, 10, 50 - k * 40, 10, 10 + k * 40},
    };
    port->legacyQD = 1;
    FPaintBezier(oval, 4); // drawn directly, for comparison
    Rect frame = R(0, 0, 60, 60);
    Handle pic = OpenPicture(&frame);
    FPaintBezier(oval, 4);
    ClosePicture();
    std::vector<std::string> comments = BezierComments(pic);
    KillPicture(pic);
    ASSERT_EQ(comments.size(), 2u);

    // Being the newest port, this one is current and receives the replay, while the first keeps
    // the directly drawn pixels. Only the comments are fed in, so the fallback lines cannot hide
    // an error in them.
    GrafPort *replay = Open(60, 60);
    for (const std::string &c : comments)
        EXPECT_TRUE(BzProcessBezierCommand((const uint8_t *)c.data(), (int32_t)c.size(), false, true, nullptr));
    EXPECT_EQ(BzIsBezierEngagedInDrawPict(), 0);
    SaveArt(replay, "-replay");
    // The comment keeps three decimals: allow a step at the rim.
    int differ = 0;
    for (int y = 0; y < 60; y++)
        for (int x = 0; x < 60; x++)
            differ += abs(Get(port, x, y).g - Get(replay, x, y).g) > 8;
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(Get(replay, 30, 30).g, 0);
    Close(replay);
}

TEST_F(FloatPort, StartCommentEngagesUntilStop)
{
    std::string start = "START 256 0 1 1 2 1.0000 1 5 5 5 5 5 5 ";
    EXPECT_TRUE(BzProcessBezierCommand((const uint8_t *)start.data(), (int32_t)start.size(), false, false, nullptr));
    EXPECT_EQ(BzIsBezierEngagedInDrawPict(), 1);
    EXPECT_TRUE(BzProcessBezierCommand((const uint8_t *)"STOP", 4, false, false, nullptr));
    EXPECT_EQ(BzIsBezierEngagedInDrawPict(), 0);
    // A shortened keyword, a START that begins with 300 instead of 256 and an unknown word are all
    // refused. The length is an argument of its own; nothing relies on a terminating zero.
    EXPECT_FALSE(BzProcessBezierCommand((const uint8_t *)"STO", 3, false, false, nullptr));
    EXPECT_FALSE(BzProcessBezierCommand((const uint8_t *)"START 300 0 ", 12, false, false, nullptr));
    EXPECT_FALSE(BzProcessBezierCommand((const uint8_t *)"HELLO", 5, false, false, nullptr));
}

// A damaged comment: an endless token with no blank, no terminator, and a
// point count far beyond its data. Reading stays inside the comment.
TEST_F(FloatPort, DamagedCommentsAreReadWithinTheirBytes)
{
    std::string head = "START 256 0 1 1 2 1.0000 2000000000 ";
    std::vector<uint8_t> data(head.begin(), head.end());
    data.insert(data.end(), 5000, '7');
    // An exact-size copy, so that any read past the end is caught.
    std::vector<uint8_t> exact(data);
    EXPECT_TRUE(BzProcessBezierCommand(exact.data(), (int32_t)exact.size(), false, false, nullptr));
    // The engaged state outlives the call that set it, so the damaged START needs its STOP, or
    // later drawing would find it still engaged.
    EXPECT_TRUE(BzProcessBezierCommand((const uint8_t *)"STOP", 4, false, false, nullptr));

    // This array has no terminator. Reading stops at the blank (offset 4), the next call skips
    // that blank and ends exactly at the limit, and a further call returns 0 without moving on.
    const char text[] = {'1', '2', '.', '5', ' ', '9', '9'};
    const char *cur = text;
    EXPECT_FLOAT_EQ(BzPictGetFloat(&cur, text + sizeof text), 12.5f);
    EXPECT_EQ(cur, text + 4);
    EXPECT_FLOAT_EQ(BzPictGetFloat(&cur, text + sizeof text), 99.0f);
    EXPECT_EQ(cur, text + sizeof text);
    EXPECT_FLOAT_EQ(BzPictGetFloat(&cur, text + sizeof text), 0.0f);
}

// Recording a capped line in a QuickDraw picture paints the swept pen, not
// whatever shape was drawn last.
TEST_F(FloatPort, CappedLineInAPictureRecordsItsOwnOutline)
{
    port->legacyQD = 0;
    FRect big = {1, 1, 58, 58};
    FPaintOval(&big); // fills the shape buffer with an oval
    Fill(port, Grey(255));
    port->legacyQD = 1;
    FSetLineCap(kFCapRound);
    FPenSize(2, 2);
    Rect frame = R(0, 0, 60, 60);
    Handle pic = OpenPicture(&frame);
    FMoveTo(10, 10);
    FLineTo(30, 20);
    ClosePicture();
    std::vector<std::string> comments = BezierComments(pic);
    KillPicture(pic);
    ASSERT_EQ(comments.size(), 2u);
    // The comment carries the six corners of the swept line, not the oval.
    EXPECT_EQ(comments[0].rfind("START 256 0 1 1 2 1.0000 6 10 10 10 10 10 10 ", 0), 0u) << comments[0];
    EXPECT_EQ(Get(port, 50, 30).g, 255); // the pen is hidden while recording
}

TEST_F(FloatPort, RegionsAreNeitherDrawnNorRecordedInFloatPictures)
{
    RgnHandle rgn = NewRgn();
    Rect r = R(5, 5, 20, 20);
    RectRgn(rgn, &r);
    port->legacyQD = 0;
    // An empty handle in picSave is enough to make the port look as if it were recording, without
    // opening a picture.
    port->picSave = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    FPaintRgn(rgn);
    DisposeHandleMem(port->picSave);
    // Cleared along with the handle: the same call below must now find no recording, and paint.
    port->picSave = nullptr;
    EXPECT_EQ(Get(port, 10, 10).g, 255);
    FPaintRgn(rgn);
    EXPECT_EQ(Get(port, 10, 10).g, 0);
    EXPECT_EQ(port->legacyQD, 0);
    DisposeRgn(rgn);
}

TEST(BezierVectors, TangentsNormalsAndSmoothing)
{
    float tx, ty;
    // The tangent at the middle point is the normalised sum of both directions: (1, 0) + (0, 1)
    // gives (0.7071, 0.7071). When the path turns straight back the sum is zero and has no
    // direction, hence the special case that follows.
    BzGetTangente(&tx, &ty, 0, 0, 10, 0, 10, 10);
    EXPECT_NEAR(tx, 0.7071f, 1e-4);
    EXPECT_NEAR(ty, 0.7071f, 1e-4);
    BzGetTangente(&tx, &ty, 0, 0, 10, 0, 0, 0); // back on itself: the incoming direction
    EXPECT_FLOAT_EQ(tx, 1);
    EXPECT_FLOAT_EQ(ty, 0);
    float x = 1, y = 0;
    // Clockwise as seen on the screen, where y grows downward: right turns into down.
    BzRotateClockwise(&x, &y);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 1);
    EXPECT_EQ(BzLength(3, 4, 3, 4), 0.0f);
    EXPECT_FLOAT_EQ(BzLength(0, 0, 3, 4), 5);
    float zx = 0, zy = 0;
    // A zero vector stays zero; dividing by its length would produce values that are not numbers.
    BzNormalise(&zx, &zy);
    EXPECT_EQ(zx, 0);

    // A square smoothed: each segment's two handles add up to tension x side / 11.
    BzPoint sq[4];
    TeloBezierSetPoint(&sq[0], 0, 0, 0, 0, 0, 0);
    TeloBezierSetPoint(&sq[1], 10, 0, 10, 0, 10, 0);
    TeloBezierSetPoint(&sq[2], 10, 10, 10, 10, 10, 10);
    TeloBezierSetPoint(&sq[3], 0, 10, 0, 10, 0, 10);
    // With tension 11 and side 10 the handles of a segment total 11 * 10 / 11 = 10, so 5 each. The
    // handles at one point must also mirror each other, or the curve would keep a corner there.
    BzSmoothPolygon(sq, 4, false, 11);
    float out0 = BzLength(sq[0].x, sq[0].y, sq[0].outX, sq[0].outY);
    float in1 = BzLength(sq[1].x, sq[1].y, sq[1].inX, sq[1].inY);
    EXPECT_NEAR(out0 + in1, 10, 1e-4);
    EXPECT_NEAR(out0, in1, 1e-4);
    EXPECT_NEAR(sq[0].inX - sq[0].x, -(sq[0].outX - sq[0].x), 1e-4);
}

TEST(BezierVectors, BoundsAndPolygons)
{
    BzPoint p[2] = {{1.5f, 2.5f, 0.5f, 2.5f, 1.5f, 2.5f}, {10.2f, 8, 10.2f, 8, 12.7f, 8}};
    Rect r;
    // Handles count as well as points: 0.5 and 12.7 come from them. Half the pen, 1, is added on
    // every side; the right and bottom then gain one more and are cut, so 8 + 1 + 1 = 10.
    BzGetBBox(p, 2, &r, 2);
    EXPECT_EQ(r.left, 0);   // -0.5 toward zero
    EXPECT_EQ(r.top, 1);
    EXPECT_EQ(r.right, 14); // 13.7 + 1
    EXPECT_EQ(r.bottom, 10);
    // With no points the rectangle is still written, so the 14 left by the previous call must be
    // gone.
    BzGetBBox(p, 0, &r, 2);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(TeloCvtPoly2Bezier(nullptr), nullptr);
    EXPECT_EQ(BzModeFromVerb(kFVerbFrame), kBzModeOpen);
    EXPECT_EQ(BzModeFromVerb(kFVerbClosedFrame), kBzModeClosed);
    EXPECT_EQ(BzModeFromVerb(kFVerbInvert), kBzModeFill);
    EXPECT_EQ(BzVerbFromMode(7), kFVerbClosedFrame);
}

} // namespace

}  // namespace telo_anti_alais_draw_test
