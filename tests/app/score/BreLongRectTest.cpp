// 32-bit rectangles and points: clamping to the toolbox range, empty and
// touching rectangles, inclusive point tests, and frames that are drawn
// only when no field had to be clamped.
#include "BreLongRect.h"
#include "DessinTestSupport.h"

#include <gtest/gtest.h>

namespace bre_long_rect_test {

static bool Egal(const LongRect &a, const LongRect &b) { return LongEqualRect(&a, &b); }

TEST(BreLongRect, ClampsIntoTheSymmetricToolboxRange)
{
    const LongRect grand = {-40000, 10, 0, 40000}; // left, right, top, bottom
    Rect r;
    EXPECT_FALSE(LongRectToRect(&grand, &r));
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.left, -32767);
    EXPECT_EQ(r.bottom, 32767);
    EXPECT_EQ(r.right, 10);

    const LongRect juste = {-32767, 32767, -5, 7};
    EXPECT_TRUE(LongRectToRect(&juste, &r)) << "the bounds themselves need no clamping";
    LongRect retour;
    RectToLongRect(&r, &retour);
    EXPECT_TRUE(LongEqualRect(&retour, &juste));

    const LongRect bas = {-32768, 0, 0, 1};
    EXPECT_FALSE(LongRectToRect(&bas, &r));
    EXPECT_EQ(r.left, -32767) << "-32768 is never produced";
}

TEST(BreLongRect, IntersectionAndUnion)
{
    const LongRect a = {0, 10, 0, 10};
    const LongRect voisin = {10, 20, 0, 10}; // shares a's right edge
    LongRect d = {1, 2, 3, 4};
    EXPECT_FALSE(LongSectRect(&a, &voisin, &d));
    EXPECT_TRUE(Egal(d, {0, 0, 0, 0})) << "destination cleared";
    EXPECT_FALSE(LongSectRect(&a, &voisin, nullptr));

    const LongRect b = {5, 15, -5, 5};
    ASSERT_TRUE(LongSectRect(&a, &b, &d));
    EXPECT_TRUE(Egal(d, {5, 10, 0, 5}));
    const LongRect vide = {3, 3, 0, 10};
    EXPECT_FALSE(LongSectRect(&a, &vide, &d)) << "an empty rectangle meets nothing";

    const LongRect loin = {900000, 900000, -900000, -900000}; // empty, far away
    LongRect u = a;
    LongUnionRect(&loin, &u, &u);
    EXPECT_TRUE(LongEqualRect(&u, &a));
    LongUnionRect(&u, &loin, &u);
    EXPECT_TRUE(LongEqualRect(&u, &a));
    LongUnionRect(&a, &b, &u);
    EXPECT_TRUE(Egal(u, {0, 15, -5, 10}));
}

TEST(BreLongRect, ASelectionsExtentGrowsByEveryObjectEvenOneOfNoDuration)
{
    // Each row: the extent so far, an object's rectangle (times across,
    // staves down), the extent after.
    const struct {
        LongRect avant, objet, apres;
    } cas[] = {
        {{0, 0, 0, 0}, {100, 200, 2, 3}, {100, 200, 2, 3}},    // nothing yet: the object's own
        {{100, 200, 2, 3}, {50, 50, 0, 1}, {50, 200, 0, 3}},   // of no duration, on a staff above
        {{50, 200, 0, 3}, {300, 400, 1, 2}, {50, 400, 0, 3}},  // later, inside the staves
        {{0, 10, 4, 4}, {20, 30, 1, 2}, {0, 30, 1, 4}},        // a width alone is an extent
        {{7, 7, 4, 4}, {20, 30, 1, 2}, {20, 30, 1, 2}},        // neither width nor height
    };
    for (const auto &c : cas) {
        LongRect e = c.avant;
        LongEtendSelection(&e, &c.objet);
        EXPECT_TRUE(Egal(e, c.apres)) << e.left << " " << e.right << " " << e.top << " " << e.bottom;
    }
}

TEST(BreLongRect, PointsAndSmallOperations)
{
    const LongRect r = {0, 10, 0, 20};
    LongPoint p;
    LongSetPt(&p, 10, 20);
    EXPECT_TRUE(LongPtInRect(p, &r)) << "right and bottom edges are inside";
    LongOffsetPt(&p, 1, 0);
    EXPECT_FALSE(LongPtInRect(p, &r));
    const Rect court = {0, 0, 20, 10};
    EXPECT_TRUE(LongPtInShortRect(LongPoint{10, 20}, &court));
    EXPECT_FALSE(LongPtInShortRect(LongPoint{-1, 0}, &court));

    LongRect q;
    LongPt2Rect(LongPoint{10, 5}, LongPoint{2, 9}, &q);
    EXPECT_TRUE(Egal(q, {2, 10, 5, 9}));

    LongRect s = {-3, 3, -3, 3};
    LongScaleRect(&s, 0.5f);
    EXPECT_TRUE(Egal(s, {-1, 1, -1, 1})) << "truncated toward zero";

    LongRect m = {0, 10, 0, 10};
    EXPECT_EQ(LongOffsetRect(&m, 0, 0), 0);
    EXPECT_NE(LongOffsetRect(&m, 0, -4), 0);
    EXPECT_TRUE(Egal(m, {0, 10, -4, 6}));
    LongInsetRect(&m, -2, 1);
    EXPECT_TRUE(Egal(m, {-2, 12, -3, 5}));
    const LongRect plat = {0, 10, 5, 5};
    EXPECT_TRUE(LongEmptyRect(&plat));
    EXPECT_FALSE(LongEqualPt(LongPoint{1, 2}, LongPoint{2, 1}));
}

TEST(BreLongRect, FramesOnlyWhatNeedsNoClamping)
{
    Offscreen32 o(60, 60);
    ASSERT_NE(o.port, nullptr);
    const LongRect horsLimites = {10, 40, 10, 40000};
    LongFrameRect(&horsLimites);
    uint32_t encre = 0;
    for (int y = 0; y < 60; y++)
        for (int x = 0; x < 60; x++)
            encre += Encre(o.port, x, y);
    EXPECT_EQ(encre, 0u) << "a clamped frame would show edges that are not there";

    const LongRect cadre = {10, 40, 10, 40};
    LongFrameRect(&cadre);
    EXPECT_GT(Encre(o.port, 10, 20), 0u);
    EXPECT_GT(Encre(o.port, 39, 20), 0u);
    EXPECT_EQ(Encre(o.port, 25, 25), 0u);
}

}  // namespace bre_long_rect_test
