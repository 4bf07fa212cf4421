// The flags of a note value: each value's boundaries, and the tuplet ratio
// that scales a duration before it is read.
#include "BreLiaison.h"

#include <gtest/gtest.h>

namespace crochets_test {

static int16_t Classe(int32_t duree, uint8_t nolet) { return ClasseValeurNote(duree, &nolet); }

TEST(Crochets, EachValueFromItsLowerBoundToTheNextOne)
{
    struct Cas {
        int32_t duree;
        int16_t crochets;
    } cas[] = {
        {645120, -3}, {645119, -2}, {322560, -2}, {322559, -1}, {161280, -1}, {161279, 0}, {40320, 0},
        {40319, 1},   {20160, 1},   {20159, 2},   {10080, 2},   {10079, 3},   {5040, 3},   {5039, 4},
        {2520, 4},    {2519, 5},    {1260, 5},    {1259, 6},    {630, 6},     {629, 7},    {1, 7},
        {0, 7},       {-5, 7},      {2147483647, -3},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(Classe(c.duree, 0), c.crochets) << c.duree;
}

// The low nibble over the high one scales the duration, only when both are
// above 1: a triplet eighth (13440 ticks) with 0x23 reads as an eighth,
// with 0x32 as a 32nd (8960 ticks); 0x13 and 0x31 leave it a sixteenth.
TEST(Crochets, TupletRatioScalesTheDurationWhenBothHalvesAreAboveOne)
{
    EXPECT_EQ(Classe(13440, 0x23), 1);
    EXPECT_EQ(Classe(13440, 0x32), 3);
    EXPECT_EQ(Classe(13440, 0x00), 2);
    EXPECT_EQ(Classe(13440, 0x13), 2);
    EXPECT_EQ(Classe(13440, 0x31), 2);
    EXPECT_EQ(Classe(26880, 0x23), 0); // a triplet quarter
    // No overflow on the longest durations.
    EXPECT_EQ(Classe(2147483647, 0xF2), -3);
}

}  // namespace crochets_test
