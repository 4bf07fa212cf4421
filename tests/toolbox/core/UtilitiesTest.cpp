// Small utilities, font-family iterators and byte-string comparison. The
// comparison tests hand over texts in blocks of exactly their length, so a
// read past either text is caught by AddressSanitizer.
#include "Utilities.h"

#include "FontRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace utilities_test {

TEST(Utilities, MulDivInSinglePrecision)
{
    // The quotient is cut toward zero (21 / 2 gives 10, -21 / 2 gives -10), 0 / 0 gives 0, and a
    // result beyond 32 bits stops at the limit, as 2^30 * 8 = 2^33 does. The product 10^10 is too
    // big for 32 bits but is exactly 9765625 * 2^10, so a 24-bit float mantissa holds it without
    // loss.
    struct {
        int32_t a, b, c, want;
    } cases[] = {
        {7, 3, 2, 10}, {-7, 3, 2, -10}, {5, 0, 0, 0}, {5, 5, 0, 0x7FFFFFFF}, {0, 5, 0, 0},
        {100000, 100000, 10, 1000000000}, {1 << 30, 8, 1, INT32_MAX}, {-(1 << 30), 8, 1, INT32_MIN},
    };
    for (auto &c : cases)
        EXPECT_EQ(TeloMulDiv(c.a, c.b, c.c), c.want) << c.a << " " << c.b << " " << c.c;
}

TEST(Utilities, StringFormsBitsAndRects)
{
    char s[16] = "hello";
    StringPtr p = C2Pas(s);
    EXPECT_EQ(p[0], 5);
    EXPECT_EQ(memcmp(p + 1, "hello", 5), 0);
    EXPECT_STREQ(Pas2C(p), "hello");
    EXPECT_EQ(Pstrlen("hello"), 5);
    EXPECT_EQ(Pstrlen(""), 0);

    int16_t a = 1, b = 2;
    EXPECT_EQ(TeloSwap(&a, &b), 1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);

    // Four characters plus the terminator that EXPECT_STREQ needs; the trailing blank of the code
    // is kept.
    char code[5];
    cvttype(code, TELO_FOURCC('s', 'n', 'd', ' '));
    EXPECT_STREQ(code, "snd ");

    // Bits are taken from the top and the rest moves up. 0xB000 is 1011 followed by zeros: the
    // first three bits, 101, give 5, and the fourth becomes the new top bit, 0x8000. Taking 0 bits
    // changes nothing, and taking 16 empties the word.
    uint16_t word = 0xB000;
    EXPECT_EQ(telo_extrait_bit(&word, 3), 5);
    EXPECT_EQ(word, 0x8000);
    EXPECT_EQ(telo_extrait_bit(&word, 0), 0);
    EXPECT_EQ(word, 0x8000);
    EXPECT_EQ(telo_extrait_bit(&word, 16), 0x8000);
    EXPECT_EQ(word, 0);

    Rect r = {10, 20, 30, 40};  // top, left, bottom, right
    // The point is passed as x, then y. The left and top edges belong to the rectangle, the right
    // (40) and bottom (30) edges do not.
    EXPECT_TRUE(telo_dans_rect(20, 10, &r));
    EXPECT_FALSE(telo_dans_rect(40, 10, &r));
    EXPECT_FALSE(telo_dans_rect(20, 30, &r));
    EXPECT_FALSE(telo_dans_rect(19, 29, &r));
}

namespace {

// Each text in a heap block of exactly its length.
int16_t Compare(const char *a, const char *b, bool ignoreCase)
{
    size_t na = strlen(a), nb = strlen(b);
    // The terminator is not copied. An empty text gives an empty vector whose data() may be null,
    // so the comparison has to go by the lengths alone.
    std::vector<char> x(a, a + na), y(b, b + nb);
    return ignoreCase ? IUMagIDString(x.data(), y.data(), (int16_t)na, (int16_t)nb)
                      : IUMagString(x.data(), y.data(), (int16_t)na, (int16_t)nb);
}

} // namespace

TEST(Utilities, StringComparison)
{
    struct {
        const char *a, *b;
        int16_t exact, ignoringCase;
    } cases[] = {
        {"abc", "abc", 0, 0},
        {"abc", "ABC", 1, 0},  // lower case has the higher codes
        {"abc", "abd", -1, -1},
        {"ab", "abc", -1, -1},  // a proper prefix sorts first
        {"abc", "ab", 1, 1},
        {"", "a", -1, -1},
        {"a", "", 1, 1},
        {"", "", 0, 0},
        {"\x80", "a", -1, -1},  // bytes compare signed: 0x80 is below 'a'
        {"[", "{", -1, 0},      // differ only in bit 0x20
    };
    for (auto &c : cases) {
        EXPECT_EQ(Compare(c.a, c.b, false), c.exact) << c.a << " / " << c.b;
        EXPECT_EQ(Compare(c.a, c.b, true), c.ignoringCase) << c.a << " / " << c.b;
    }
    // The literals are split because a hex escape takes every hex digit that follows, so "\x03abc"
    // would be one escape. With case, 'a' (0x61) against 'A' (0x41) decides at the first byte and
    // gives 1; without case, "abc" is a prefix of "ABCD" and gives -1.
    const unsigned char p1[] = "\x03" "abc", p2[] = "\x04" "ABCD";
    EXPECT_EQ(IUCompString(p1, p2), 1);
    EXPECT_EQ(IUEqualString(p1, p2), -1);
    EXPECT_EQ(IUEqualString(p1, p1), 0);
}

TEST(Utilities, FontFamilyIterators)
{
    FMFontFamilyIterator it;
    FMFontFamily family = 0;
    ASSERT_EQ(FMCreateFontFamilyIterator(nullptr, nullptr, 0, &it), 0);
    EXPECT_EQ(FMGetNextFontFamily(&it, &family), kFMIterationCompleted);  // empty registry
    EXPECT_EQ(FMDisposeFontFamilyIterator(&it), 0);
    EXPECT_EQ(it.list, nullptr);
    EXPECT_EQ(FMGetFontFamilyFromName((const unsigned char *)"\x04" "Nope"), -1);

    // The one record is refilled for each name, so the lookups below hold only if TeloAddFont
    // keeps its own copy.
    static TeloFontRec rec;
    const char *names[] = {"DejaVu Sans", "My AB", "Liberation Serif"};
    for (const char *n : names) {
        memset(&rec, 0, sizeof rec);
        rec.id = 0xFFFF;
        strcpy(rec.name, n);
        TeloAddFont(&rec);
    }
    ASSERT_EQ(FMCreateFontFamilyIterator(nullptr, nullptr, 0, &it), 0);
    std::vector<FMFontFamily> seen;
    while (FMGetNextFontFamily(&it, &family) == 0)
        seen.push_back(family);
    FMDisposeFontFamilyIterator(&it);
    // Added in order: 1000 + position, except the "My " names (0xEA00 + 26 A + B).
    EXPECT_EQ(seen, (std::vector<FMFontFamily>{1000, (FMFontFamily)0xEA01, 1002}));

    Str255 name;
    EXPECT_EQ(FMGetFontFamilyName(1002, name), 0);
    // Byte 0 of the Str255 is the length, so the text is built from that count and not from a
    // terminator.
    EXPECT_EQ(std::string((char *)name + 1, name[0]), "Liberation Serif");
    EXPECT_EQ(FMGetFontFamilyFromName((const unsigned char *)"\x0b" "dejavu sans"), 1000);
    EXPECT_EQ(FMGetFontFamilyFromName((const unsigned char *)"\x04" "Nope"), -1);

    TextEncoding encoding = 0;
    EXPECT_EQ(FMGetFontFamilyTextEncoding(1000, &encoding), 0);
    EXPECT_EQ(encoding, 0x0600B400u);

    // The start values differ from the expected 1002, 0 and 12, so a match shows that the call
    // wrote all three. The family yields a single instance before the iteration completes.
    FMFontFamilyInstanceIterator inst;
    FMFont font = 0;
    FMFontStyle style = -1;
    FMFontSize size = 0;
    ASSERT_EQ(FMCreateFontFamilyInstanceIterator(1002, &inst), 0);
    EXPECT_EQ(FMGetNextFontFamilyInstance(&inst, &font, &style, &size), 0);
    EXPECT_EQ(font, 1002u);
    EXPECT_EQ(style, 0);
    EXPECT_EQ(size, 12);
    EXPECT_EQ(FMGetNextFontFamilyInstance(&inst, &font, &style, &size), kFMIterationCompleted);
    EXPECT_EQ(FMDisposeFontFamilyInstanceIterator(&inst), 0);
    // The registry is shared by the whole process, and the first half of this test needs it empty.
    TeloDisposeFontList();
}

}  // namespace utilities_test
