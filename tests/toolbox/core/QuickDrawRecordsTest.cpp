// Rectangle and point arithmetic: exclusive edges, clamping of offsets and
// the wide-open rectangle, and the bit helpers.
#include "QuickDrawRecords.h"

#include <gtest/gtest.h>

namespace quick_draw_records_test {

// Checks the rectangle, point, pattern and bit helpers against values worked out by hand. R and P
// build their inputs in field order (top, left, bottom, right and v, h), and ExpectRect compares
// the results field by field in that same order. Rectangles are half open: the right and bottom
// edges lie outside. The tests share no state, so they can run in any order.
static Rect R(int top, int left, int bottom, int right)
{
    Rect r;
    // _SetRect takes left before top and right before bottom, so the arguments swap places here.
    _SetRect(&r, (int16_t)left, (int16_t)top, (int16_t)right, (int16_t)bottom);
    return r;
}

static Point P(int v, int h)
{
    Point p = {(int16_t)v, (int16_t)h};
    return p;
}

static void ExpectRect(const Rect &r, int top, int left, int bottom, int right)
{
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.bottom, bottom);
    EXPECT_EQ(r.right, right);
}

TEST(QuickDrawRecords, SectRectOfOverlapTouchAndEmpty)
{
    struct Case {
        Rect a, b;
        bool meets;
        Rect expected;
    } cases[] = {
        {R(0, 0, 10, 10), R(5, 5, 20, 20), true, R(5, 5, 10, 10)},
        {R(0, 0, 10, 10), R(0, 10, 10, 20), false, R(0, 0, 0, 0)}, // share an edge only
        {R(0, 0, 10, 10), R(10, 0, 20, 10), false, R(0, 0, 0, 0)},
        {R(0, 0, 0, 10), R(0, 0, 10, 10), false, R(0, 0, 0, 0)}, // empty operand
        {R(-5, -5, 5, 5), R(-32767, -32767, 32767, 32767), true, R(-5, -5, 5, 5)},
    };
    for (const Case &c : cases) {
        // A non-empty start value shows that SectRect writes zeros when the operands do not meet,
        // instead of leaving the destination alone.
        Rect dst = R(1, 2, 3, 4);
        EXPECT_EQ(SectRect(&c.a, &c.b, &dst), c.meets);
        ExpectRect(dst, c.expected.top, c.expected.left, c.expected.bottom, c.expected.right);
        EXPECT_EQ(SectRect(&c.a, &c.b, nullptr), c.meets);
    }
    // The destination may be one of the operands.
    Rect a = R(0, 0, 10, 10), b = R(5, 2, 30, 8);
    EXPECT_TRUE(SectRect(&a, &b, &a));
    ExpectRect(a, 5, 2, 10, 8);
}

TEST(QuickDrawRecords, UnionRectSkipsEmptyOperands)
{
    // The first rectangle has width but no height; counted in, it would stretch the union to row
    // 50 and column 60.
    Rect empty = R(50, 50, 50, 60), a = R(0, 0, 10, 10), b = R(20, -5, 25, 5), dst;
    _UnionRect(&empty, &a, &dst);
    ExpectRect(dst, 0, 0, 10, 10);
    _UnionRect(&a, &empty, &dst);
    ExpectRect(dst, 0, 0, 10, 10);
    _UnionRect(&a, &b, &a);
    ExpectRect(a, 0, -5, 25, 10);
}

TEST(QuickDrawRecords, PointInRectExcludesRightAndBottom)
{
    Rect r = R(10, 20, 30, 40);
    EXPECT_TRUE(_PtInRect(P(10, 20), &r));
    EXPECT_TRUE(_PtInRect(P(29, 39), &r));
    EXPECT_FALSE(_PtInRect(P(30, 25), &r));
    EXPECT_FALSE(_PtInRect(P(15, 40), &r));
    EXPECT_FALSE(_PtInRect(P(9, 25), &r));
}

TEST(QuickDrawRecords, OffsetClampsAndKeepsWideOpen)
{
    Rect wide = R(-32767, -32767, 32767, 32767);
    _OffsetRect(&wide, 100, -100);
    ExpectRect(wide, -32767, -32767, 32767, 32767);

    // Wide open does not mean exactly at the limits: edges at -32100 also stay put.
    Rect larger = R(-32100, -32100, 32767, 32767);
    _OffsetRect(&larger, 5, 5);
    ExpectRect(larger, -32100, -32100, 32767, 32767);

    Rect r = R(0, 0, 10, 10);
    // The near edges become 32760; the far ones would be 32770 and stop at 32767, so the rectangle
    // shrinks.
    _OffsetRect(&r, 32760, 32760);
    ExpectRect(r, 32760, 32760, 32767, 32767);

    r = R(0, 0, 10, 10);
    _OffsetRect(&r, -32767, 3);
    ExpectRect(r, 3, -32767, 13, -32757);

    // A positive inset shrinks and a negative one grows: left -32767 + 2, right -32757 - 2, top 3
    // - 4, bottom 13 + 4.
    InsetRect(&r, 2, -4);
    ExpectRect(r, -1, -32765, 17, -32759);
}

TEST(QuickDrawRecords, Pt2RectCoversBothPointsAsPixels)
{
    Rect r;
    Pt2Rect(P(7, 3), P(7, 3), &r);
    ExpectRect(r, 7, 3, 8, 4);
    // The corners may come in any order: rows 5 to 20 and columns -4 to 9, with one added to the
    // far edges.
    Pt2Rect(P(20, -4), P(5, 9), &r);
    ExpectRect(r, 5, -4, 21, 10);
}

TEST(QuickDrawRecords, EqualityAndWordHalves)
{
    Rect a = R(1, 2, 3, 4), b = R(1, 2, 3, 4), c = R(1, 2, 3, 5);
    EXPECT_TRUE(_EqualRect(&a, &b));
    EXPECT_FALSE(_EqualRect(&a, &c));
    EXPECT_TRUE(EqualPt(P(1, 2), P(1, 2)));
    EXPECT_FALSE(EqualPt(P(1, 2), P(2, 1)));
    Pattern p1 = {{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}}, p2 = p1;
    EXPECT_TRUE(telo_EqualPattern(&p1, &p2));
    // Only the last byte differs, so the comparison has to reach all eight.
    p2.pat[7] = 0;
    EXPECT_FALSE(telo_EqualPattern(&p1, &p2));
    // Both halves come back signed: 0xFFFE is -2 and 0x8001 is -32767.
    EXPECT_EQ(LoWord((int32_t)0x8001FFFE), -2);
    EXPECT_EQ(HiWord((int32_t)0x8001FFFE), -32767);
    EXPECT_EQ(HiWord(0x7FFF0000), 32767);
}

TEST(QuickDrawRecords, BitsCountFromTheHighBitAndIgnoreNegativeIndices)
{
    uint8_t bytes[3] = {0, 0, 0};
    BitSet(bytes, 0);
    // Bit 9 is the second bit of byte 1, hence 0x40.
    BitSet(bytes, 9);
    BitSet(bytes, 23);
    EXPECT_EQ(bytes[0], 0x80);
    EXPECT_EQ(bytes[1], 0x40);
    EXPECT_EQ(bytes[2], 0x01);
    EXPECT_TRUE(BitTst(bytes, 9));
    EXPECT_FALSE(BitTst(bytes, 10));
    BitClr(bytes, 9);
    EXPECT_EQ(bytes[1], 0);

    uint8_t guard[4] = {0xAA, 0, 0, 0xAA};
    // The array handed over starts two bytes in, so a write at a negative index would land inside
    // guard.
    BitSet(guard + 2, -1);
    BitClr(guard + 2, -3);
    EXPECT_FALSE(BitTst(guard + 2, -1));
    EXPECT_EQ(guard[0], 0xAA);
    EXPECT_EQ(guard[1], 0);
    // A byte index past 32767 reads as negative and touches nothing.
    EXPECT_FALSE(BitTst(guard, 32768 * 8));
}

}  // namespace quick_draw_records_test
