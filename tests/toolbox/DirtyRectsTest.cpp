// The five-slot dirty list: free slots, merging by cost and clipping.
#include "DirtyRects.h"

#include <gtest/gtest.h>

// Arguments run left, top, right, bottom and are narrowed to 16 bits, so coordinates must fit
// int16_t; the largest used here is 2000.
static Rect R(int left, int top, int right, int bottom)
{
    Rect r;
    _SetRect(&r, (int16_t)left, (int16_t)top, (int16_t)right, (int16_t)bottom);
    return r;
}

static void ExpectRect(const Rect &r, int left, int top, int right, int bottom)
{
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

TEST(DirtyRects, NearRectanglesMergeFarOnesTakeNewSlots)
{
    // An all-zero rectangle is a free slot, so the list must start cleared.
    Rect slots[kTeloDirtySlots] = {};
    Rect limits = R(0, 0, 1000, 1000);
    Rect a = R(10, 10, 20, 20), b = R(21, 10, 30, 20);
    // Union 20x10 = 200, minus 100 and 90: ten pixels sent needlessly.
    EXPECT_EQ(GetExtraZoneBetweenRect(&a, &b), 10);
    TeloAddDirtyRectToList(slots, &limits, &a);
    TeloAddDirtyRectToList(slots, &limits, &b);
    ExpectRect(slots[0], 10, 10, 30, 20);
    ExpectRect(slots[1], 0, 0, 0, 0);

    // Joining slot 0 would give a 500x500 union, 250000 pixels for 300 drawn, so this one takes
    // slot 1.
    Rect far = R(500, 500, 510, 510);
    TeloAddDirtyRectToList(slots, &limits, &far);
    ExpectRect(slots[1], 500, 500, 510, 510);
    // The union with slot 1 is 100x10 = 1000 pixels against 100 and 95, and the two still join.
    Rect overlapping = R(505, 505, 600, 506);
    TeloAddDirtyRectToList(slots, &limits, &overlapping);
    ExpectRect(slots[1], 500, 500, 600, 510);
}

TEST(DirtyRects, SixthFarRectangleJoinsTheCheapestSlot)
{
    Rect slots[kTeloDirtySlots] = {};
    Rect limits = R(0, 0, 2000, 2000);
    int corners[5][2] = {{0, 0}, {1000, 0}, {0, 1000}, {1000, 1000}, {1900, 1900}};
    for (auto &c : corners) {
        Rect r = R(c[0], c[1], c[0] + 10, c[1] + 10);
        TeloAddDirtyRectToList(slots, &limits, &r);
    }
    // All five slots are taken. Slot 4 costs 210x210 - 200 = 43900 extra pixels; slot 3 would need
    // a 710x710 union and must stay as it was.
    Rect sixth = R(1700, 1700, 1710, 1710);
    TeloAddDirtyRectToList(slots, &limits, &sixth);
    ExpectRect(slots[4], 1700, 1700, 1910, 1910);
    ExpectRect(slots[3], 1000, 1000, 1010, 1010);
}

TEST(DirtyRects, RectanglesOutsideTheLimitsChangeNothing)
{
    Rect slots[kTeloDirtySlots] = {};
    Rect limits = R(0, 0, 100, 100);
    Rect outside = R(200, 200, 210, 210), partly = R(90, 90, 120, 120);
    TeloAddDirtyRectToList(slots, &limits, &outside);
    ExpectRect(slots[0], 0, 0, 0, 0);
    // Slot 0 must still be free after the rejected rectangle, and stores the part inside the
    // limits.
    TeloAddDirtyRectToList(slots, &limits, &partly);
    ExpectRect(slots[0], 90, 90, 100, 100);
}
