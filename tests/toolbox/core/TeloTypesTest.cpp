// The classic types keep the layouts that stored formats and callers rely on.
#include "TeloTypes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace telo_types_test {

TEST(TeloTypes, FourCharCodesCompareAsBigEndianWords)
{
    // The first character ends up in the top byte: 'd' is 0x64, 'a' 0x61, 't' 0x74 and 'a' 0x61.
    EXPECT_EQ(TELO_FOURCC('d', 'a', 't', 'a'), 0x64617461u);
    EXPECT_LT(TELO_FOURCC('A', 'A', 'A', 'A'), TELO_FOURCC('A', 'A', 'A', 'B'));
}

TEST(TeloTypes, PointPassedAsOneWordHasVerticalInLowHalf)
{
    Point p = {5, -3};
    uint32_t word;
    memcpy(&word, &p, sizeof word);
    // On a little-endian machine {5, -3} reads as the word 0xFFFD0005. The int16_t casts bring the
    // sign back, since 0xFFFD alone would compare as 65533.
    EXPECT_EQ(int16_t(word & 0xFFFF), 5);
    EXPECT_EQ(int16_t(word >> 16), -3);
}

TEST(TeloTypes, EachTestProcessHasItsOwnHomeAndTmpdir)
{
    const char *home = getenv("HOME");
    const char *tmp = getenv("TMPDIR");
    ASSERT_NE(home, nullptr);
    ASSERT_NE(tmp, nullptr);
    EXPECT_NE(strstr(home, "brevano-test-"), nullptr);
    EXPECT_NE(strstr(tmp, "brevano-test-"), nullptr);
}

}  // namespace telo_types_test
