// Unicode case mapping, right-to-left classes and the displayable test.
#include "UnicodeCase.h"

#include <gtest/gtest.h>

#include <cstring>

namespace unicode_case_test {

TEST(UnicodeCase, MapsCharactersByThePairTable)
{
    // Each row is a character and its expected capital. Characters without a pair, such as 0xDF
    // and '1', come back unchanged.
    const int32_t upper[][2] = {{0xE9, 0xC9}, {0xDF, 0xDF}, {0x1C6, 0x1C5}, {0x1C5, 0x1C5}, {0x131, 0x49},
                                {0x294, 0x241}, {0x1F80, 0x1F88}, {0x3C2, 0x3A3}, {0x17F, 0x53}, {'1', '1'}};
    for (const auto &c : upper)
        EXPECT_EQ(UnicodeCharMajuscule(c[0]), c[1]) << std::hex << c[0];
    // Several small letters can share a capital, and the way back picks the lowest: both 0x3C2 and
    // 0x3C3 give 0x3A3, which returns 0x3C2.
    const int32_t lower[][2] = {{0x49, 0x69}, {0x1C5, 0x1C4}, {0x1C4, 0x1C4}, {0x3A3, 0x3C2}, {0x39C, 0xB5},
                                {0x241, 0x294}, {0x20AC, 0x20AC}};
    for (const auto &c : lower)
        EXPECT_EQ(UnicodeCharMinuscule(c[0]), c[1]) << std::hex << c[0];
    // The small letters must rise strictly, so none appears twice. A zero entry follows the last
    // pair.
    for (int i = 1; i < TELO_CASE_PAIRS; i++)
        ASSERT_LT(UnicodeMinToMaj[i - 1][0], UnicodeMinToMaj[i][0]);
    EXPECT_EQ(UnicodeMinToMaj[TELO_CASE_PAIRS][0], 0);
}

TEST(UnicodeCase, ChangesTextsAndComparesWithoutCase)
{
    UniChar text[] = {'a', 0xE9, 'B', 0x3C3, 0};
    // The arguments are a start and a count: units 1 to 3 change and the leading 'a' stays.
    // Lowering afterwards turns the original 0x3C3 into 0x3C2, so the round trip is not exact.
    UnicodeTextToMajuscule(text, 1, 3);
    EXPECT_EQ(text[0], 'a');
    EXPECT_EQ(text[1], 0xC9);
    EXPECT_EQ(text[3], 0x3A3);
    UnicodeTextToMinuscule(text, 0, 4);
    EXPECT_EQ(text[2], 'b');
    EXPECT_EQ(text[3], 0x3C2);
    const UniChar abc[] = {'A', 'b', 'c', 0}, ABC[] = {'a', 'B', 'C', 0}, a[] = {'a', 0}, ab[] = {'a', 'b', 0};
    EXPECT_EQ(UnicodeStriCmp(abc, ABC), 0);
    // A shorter text gives 1 against a longer one, so the result tells difference and not sort
    // order.
    EXPECT_EQ(UnicodeStriCmp(a, ab), 1);

    // The literal is split because a hex escape would otherwise swallow the following "e" as
    // another digit.
    char *up = UTFTextToMajuscule("stra\xC3\x9F" "e \xC3\xA9t\xC3\xA9");
    EXPECT_STREQ(up, "STRA\xC3\x9F" "E \xC3\x89T\xC3\x89");
    DisposeEncodedStr(up);
    char *down = UTFTextToMinuscule("\xC3\x89T\xC3\x89");
    EXPECT_STREQ(down, "\xC3\xA9t\xC3\xA9");
    DisposeEncodedStr(down);
}

TEST(UnicodeCase, ClassifiesRightToLeftCharacters)
{
    // The classes combine as bits: 1 for 0x627, 2 for 0x5D0, 128 for a digit. Space and tab carry
    // all three, 128 + 2 + 1 = 131.
    const int32_t cases[][2] = {{0x5D0, 2}, {0x531, 2}, {0x627, 1}, {0x750, 0}, {0x710, 1}, {0xFB50, 1},
                                {0xFE70, 1}, {'5', 128}, {' ', 131}, {9, 131}, {'a', 0}};
    for (const auto &c : cases)
        EXPECT_EQ(UniCharRLType(c[0]), c[1]) << std::hex << c[0];
    // The platform reports no Arabic or Hebrew language group.
    EXPECT_FALSE(IsRLTypeSupported(1));
    EXPECT_FALSE(IsRLTypeSupported(2 | 128));
    EXPECT_TRUE(IsRLTypeSupported(0));
    EXPECT_TRUE(IsRLTypeSupported(131));
}

TEST(UnicodeCase, TellsWhetherTextCanBeShown)
{
    const char *hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"; // a Hebrew word
    int32_t n = (int32_t)strlen(hebrew);
    // In these checks Hebrew needs the second flag together with either the first or the third.
    EXPECT_TRUE(IsDisplayableUTFString(hebrew, n, false, true, true));
    EXPECT_FALSE(IsDisplayableUTFString(hebrew, n, true, false, true));
    EXPECT_FALSE(IsDisplayableUTFString(hebrew, n, false, true, false));
    EXPECT_TRUE(IsDisplayableUTFString(hebrew, n, true, true, false));
    EXPECT_TRUE(IsDisplayableUTFString("", 0, false, false, false));
    EXPECT_FALSE(IsDisplayableUTFString("\xD8\xA7", 2, false, true, true)); // Arabic
    EXPECT_TRUE(IsDisplayableUTFString("caf\xC3\xA9?", 6, false, false, false));
    // The length counts bytes, so this single private-range character is passed as 3.
    EXPECT_TRUE(IsDisplayableUTFString("\xEF\x81\x81", 3, false, false, false));  // U+F041
    EXPECT_FALSE(IsDisplayableUTFString("\xEF\x80\xBF", 3, false, false, false)); // U+F03F
    EXPECT_FALSE(IsDisplayableUTFString("\xE4\xB8\x80", 3, false, false, false)); // U+4E00
    EXPECT_TRUE(IsDisplayableUTFString("\xE4\xB8\x80", 3, false, false, true));
}

}  // namespace unicode_case_test
