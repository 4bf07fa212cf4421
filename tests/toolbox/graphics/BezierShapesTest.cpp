// Shapes as Bezier paths: point counts and limits, clamped corner radii,
// ovals closed at the top centre, polygons point for point, and the
// bounded number reader of the Bezier comments.
#include "BezierShapes.h"
#include "Memory.h"

#include <gtest/gtest.h>

#include <math.h>
#include <string.h>
#include <string>

namespace bezier_shapes_test {

namespace {

const BzPoint &At(const BzPath &p, int i) { return ((const BzPoint *)*p.points)[i]; }

bool Straight(const BzPoint &p) { return p.inX == p.x && p.outX == p.x && p.inY == p.y && p.outY == p.y; }

} // namespace

TEST(BezierShapes, RectangleOfZeroWidthKeepsFiveStraightPoints)
{
    FRect r = {10, 5, 10, 25};
    BzPath path;
    ASSERT_TRUE(ABPConvertRectToBezier(&r, &path));
    ASSERT_EQ(path.count, 5);
    EXPECT_EQ(GetTailleHandle(path.points), 5 * (Size)sizeof(BzPoint));
    EXPECT_FLOAT_EQ(path.miterLimit, 1.5f);
    EXPECT_EQ(path.verb, -1);
    for (int i = 0; i < 5; i++)
        EXPECT_TRUE(Straight(At(path, i)));
    EXPECT_EQ(At(path, 4).y, 5);
    EXPECT_EQ(At(path, 2).y, 25);
    DisposeHandleMem(path.points);
}

// An oval larger than its rectangle: radii clamp to half the sides, so the
// top runs from the centre to the centre (half-ellipse ends).
TEST(BezierShapes, RoundRectRadiiClampToHalfTheSides)
{
    float rr[6] = {0, 0, 40, 20, 100, 8}; // rectangle, oval 100 x 8
    BzPath path;
    ASSERT_TRUE(ABPConvertRoundRectToBezier(rr, &path));
    ASSERT_EQ(path.count, 9);
    EXPECT_FLOAT_EQ(At(path, 0).x, 20); // L + rx with rx = 20
    EXPECT_FLOAT_EQ(At(path, 1).x, 20); // R - rx
    EXPECT_FLOAT_EQ(At(path, 2).y, 4);  // T + ry with ry = 4
    EXPECT_FLOAT_EQ(At(path, 0).inX, 20 - 0.62f * 20);
    EXPECT_FLOAT_EQ(At(path, 8).x, At(path, 0).x);
    DisposeHandleMem(path.points);
}

TEST(BezierShapes, OvalStartsAndEndsAtTheTopCentre)
{
    FRect r = {10, 20, 50, 40};
    BzPath path;
    ASSERT_TRUE(ABPConvertOvalToBezier(&r, &path));
    ASSERT_EQ(path.count, 5);
    for (int i : {0, 4}) {
        EXPECT_FLOAT_EQ(At(path, i).x, 30);
        EXPECT_FLOAT_EQ(At(path, i).y, 20);
    }
    EXPECT_FLOAT_EQ(At(path, 1).x, 50);
    EXPECT_FLOAT_EQ(At(path, 1).inY, 30 - 0.62f * 10);
    DisposeHandleMem(path.points);

    // Arcs have no path form.
    EXPECT_FALSE(ABPConvertArcToBezier(&r, &path));
}

TEST(BezierShapes, NumberReaderStopsAtTheSpaceAndNeverPassesTheEnd)
{
    const char text[] = "  12.5 7 ";
    const char *cur = text, *end = text + sizeof text - 1;
    EXPECT_FLOAT_EQ(ABPGetFloatInText(&cur, end), 12.5f);
    EXPECT_EQ(cur, text + 6);
    EXPECT_FLOAT_EQ(ABPGetFloatInText(&cur, end), 7.0f);
    EXPECT_TRUE(isnan(ABPGetFloatInText(&cur, end)));
    EXPECT_EQ(cur, end);

    // A token longer than the reader's buffer, a word, and a number cut by
    // the end of the data (nothing after it is looked at).
    std::string longToken(5000, '9');
    cur = longToken.data();
    EXPECT_TRUE(isnan(ABPGetFloatInText(&cur, longToken.data() + longToken.size())));
    EXPECT_EQ(cur, longToken.data() + longToken.size());
    const char word[] = "abc ";
    cur = word;
    EXPECT_TRUE(isnan(ABPGetFloatInText(&cur, word + 4)));
    const char cut[] = "42";
    cur = cut;
    EXPECT_FLOAT_EQ(ABPGetFloatInText(&cur, cut + 1), 4.0f);
}

TEST(BezierShapes, PolygonGivesOneStraightPointPerVertex)
{
    const float pts[4][2] = {{0, 0}, {10, 0}, {5, 8}, {0, 0}};
    Handle h = NewHandleMemClear(kFPolyHeader + (Size)sizeof pts, TELO_FOURCC('t', 'p', 'l', 'y'));
    FPoly *poly = (FPoly *)*h;
    poly->count = 4;
    memcpy(*h + kFPolyHeader, pts, sizeof pts);
    BzPath path;
    ASSERT_TRUE(ABPConvertPolyToBezier((const FPoly *)*h, &path));
    ASSERT_EQ(path.count, 4);
    EXPECT_FLOAT_EQ(path.miterLimit, 10.0f);
    for (int i = 0; i < 4; i++) {
        EXPECT_TRUE(Straight(At(path, i)));
        EXPECT_EQ(At(path, i).x, pts[i][0]);
        EXPECT_EQ(At(path, i).y, pts[i][1]);
    }
    DisposeHandleMem(path.points);
    DisposeHandleMem(h);
}

}  // namespace bezier_shapes_test
