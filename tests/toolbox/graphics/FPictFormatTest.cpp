// The float picture format's value encodings and readers: golden text for
// each encoding, tokens around comments, strings and separators, enum and
// pattern reading, and skipping a command by its declared count.
#include "FPictFormat.h"

#include "Memory.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace f_pict_format_test {

namespace {

struct Stream {
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    ~Stream() { DisposeHandleMem(h); }
    std::string Text() const { return std::string(*h, (size_t)GetTailleHandle(h)); }
};

const uint8_t *Bytes(const std::string &s) { return (const uint8_t *)s.data(); }
int32_t Len(const std::string &s) { return (int32_t)s.size(); }

} // namespace

TEST(FPictFormat, FloatsKeepThreeDecimalsWithoutTrailingZeros)
{
    // "%.03f", then trailing zeros and a bare point cut, then a blank.
    const struct {
        float value;
        const char *text;
    } cases[] = {{2.0f, "2 "},    {0.5f, "0.5 "},     {-1.25f, "-1.25 "}, {1000.0f, "1000 "},
                 {0.0001f, "0 "}, {-0.0004f, "-0 "},   {0.125f, "0.125 "}, {100.0f, "100 "}};
    for (const auto &c : cases) {
        Stream s;
        FPictWriteFloat(s.h, c.value);
        EXPECT_EQ(s.Text(), c.text) << c.value;
    }
}

// The digits written without printf are printf's, for every kind of
// float: ties of thousandths (1/16 = 0.0625 rounds to even), negative
// values that round to zero, the largest fast values and beyond, and a
// million random bit patterns.
TEST(FPictFormat, FloatsAreWrittenAsPrintfWritesThem)
{
    auto parPrintf = [](float v) {
        char t[80];
        int n = snprintf(t, 60, "%.03f", (double)v);
        if (memchr(t, '.', (size_t)n)) {
            while (n > 0 && t[n - 1] == '0')
                n--;
            if (n > 0 && t[n - 1] == '.')
                n--;
        }
        return std::string(t, (size_t)n) + " ";
    };
    const float cas[] = {0.0625f, 0.1875f, -0.0625f, 2.0625f, -0.0f, 0.0f, -0.0004f, 0.0005f, 0.0015f,
                         2147483.5f, 2147483.0f, -2147483.5f, 2147484.0f, 3.4e38f, -3.4e38f, 1e-30f, 123.4567f};
    for (float v : cas) {
        char t[80];
        const int32_t n = FPictFormatFloat(v, t);
        EXPECT_EQ(std::string(t, (size_t)n), parPrintf(v)) << v;
    }
    uint32_t graine = 12345;
    int differents = 0;
    for (int i = 0; i < 1000000; i++) {
        graine = graine * 1664525u + 1013904223u;
        float v;
        // Half of them in the range drawings use, half any bit pattern.
        if (i % 2) {
            uint32_t bits = graine;
            memcpy(&v, &bits, sizeof v);
            if (!std::isfinite(v))
                continue;
        } else {
            v = (float)((int32_t)graine) / 65536.0f;
        }
        char t[80];
        const int32_t n = FPictFormatFloat(v, t);
        if (std::string(t, (size_t)n) != parPrintf(v) && ++differents < 5)
            ADD_FAILURE() << v << ": " << t << " against " << parPrintf(v);
    }
    EXPECT_EQ(differents, 0);
}

TEST(FPictFormat, WritersProduceTheirEncodings)
{
    Stream s;
    FPictWriteCommandHead(s.h, kFPictBrush, 5);
    FPictWriteInt(s.h, -7);
    FPictWriteEnum(s.h, 1, kFPictVerbTable);
    FPictWriteEnum(s.h, 9, kFPictVerbTable); // no name: the integer and one more blank
    static const uint8_t kPat[8] = {0x00, 0x11, 0x22, 0x33, 0xAB, 0xCD, 0xEF, 0xFF};
    FPictWritePattern(s.h, kPat);
    FPictWritePattern(s.h, nullptr);
    FPictWriteComment(s.h, "LineWidth");
    FPictWriteCommandHead(s.h, 42, 1); // past the keyword table
    FPictWriteCommandHead(s.h, kFPictEnd, 0);
    EXPECT_EQ(s.Text(), "BRUSH 5 \t-7 PAINT 9  \"00112233ABCDEFFF\" \"\" #LineWidth# UNKNOWN 1 \tEND 0 \t");
}

// Integers as printf writes them, the extremes too.
TEST(FPictFormat, IntegersAndCommandHeadsAsPrintfWritesThem)
{
    for (int32_t v : {0, 7, -7, 10, -10, 99999, INT32_MAX, INT32_MIN, -2147483647}) {
        Stream s;
        FPictWriteInt(s.h, v);
        FPictWriteCommandHead(s.h, kFPictShape, v);
        char attendu[64];
        snprintf(attendu, sizeof attendu, "%d SHAPE %d \t", (int)v, (int)v);
        EXPECT_EQ(s.Text(), attendu);
    }
}

// A command written whole gathers its pieces, the state commands it
// records first included, and reaches the handle in one append at the
// outermost end, in the order written; other handles are written at once.
TEST(FPictFormat, ACommandWrittenWholeReachesTheHandleInItsOrder)
{
    Stream s, autre;
    FPictWriteRaw(s.h, "A ", 2);
    FPictBeginCommand(s.h);
    FPictWriteCommandHead(s.h, kFPictRect, 5);
    FPictBeginCommand(s.h);
    FPictWriteInt(s.h, 3);
    FPictWriteRaw(autre.h, "x", 1);
    FPictEndCommand();
    EXPECT_EQ(s.Text(), "A "); // nothing yet
    EXPECT_EQ(autre.Text(), "x");
    FPictWriteFloat(s.h, 0.5f);
    FPictWriteString(s.h, "q\"");
    FPictEndCommand();
    EXPECT_EQ(s.Text(), "A RECT 5 \t3 0.5 \"q\\\"\" ");
    // An end without a beginning changes nothing; writes go straight on.
    FPictEndCommand();
    FPictWriteRaw(s.h, "B", 1);
    EXPECT_EQ(s.Text(), "A RECT 5 \t3 0.5 \"q\\\"\" B");
}

TEST(FPictFormat, StringsEscapeQuoteAndBackslashAndReadBack)
{
    const char kText[] = "say \"hi\" \\ back";
    Stream s;
    FPictWriteString(s.h, kText);
    EXPECT_EQ(s.Text(), "\"say \\\"hi\\\" \\\\ back\" ");
    std::string t = s.Text() + "next";
    char buffer[64];
    int32_t pos = FPictReadToken(Bytes(t), 0, Len(t), buffer, sizeof buffer);
    EXPECT_STREQ(buffer, kText);
    pos = FPictReadToken(Bytes(t), pos, Len(t), buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "next");
    EXPECT_EQ(pos, Len(t));
}

TEST(FPictFormat, TokensSkipCommentsSeparatorsAndKeepQuotedHighBytes)
{
    // A comment between values, a comment running to the line end, a high
    // byte as a separator outside quotes and as text inside them.
    std::string t = "1 #a comment# 2 #to the end\r\n3\x85" "4 \"x\x85y\" \"\"";
    char b[32];
    const char *expected[] = {"1", "2", "3", "4", "x\x85y", ""};
    int32_t pos = 0;
    for (const char *e : expected) {
        pos = FPictReadToken(Bytes(t), pos, Len(t), b, sizeof b);
        EXPECT_STREQ(b, e);
    }
    strcpy(b, "untouched");
    EXPECT_EQ(FPictReadToken(Bytes(t), pos, Len(t), b, sizeof b), Len(t));
    EXPECT_STREQ(b, "untouched");
}

TEST(FPictFormat, LongTokensAreCutButConsumedWhole)
{
    std::string t = "abcdefghij k";
    char b[4];
    int32_t pos = FPictReadToken(Bytes(t), 0, Len(t), b, sizeof b);
    EXPECT_STREQ(b, "abc");
    EXPECT_EQ(pos, 10);
}

TEST(FPictFormat, IntegersReadNumbersAndEnumerationNames)
{
    const struct {
        const char *token;
        int32_t value;
    } cases[] = {{"paint", 1}, {"CLOSED_FRAME", 5}, {"cap_square", 3}, {"JOIN_ROUND", 2},
                 {"BOLDITALIC", 3}, {"TRUE", 1}, {"nothing", 0}, {"12ab", 12}, {"-40", -40}, {"", 0}};
    for (const auto &c : cases) {
        std::string t = c.token;
        int32_t v = -99;
        FPictReadInt(Bytes(t), 0, Len(t), &v);
        EXPECT_EQ(v, c.value) << c.token;
    }
}

TEST(FPictFormat, FloatsReadDecimalsAndZeroWhenMissing)
{
    std::string t = "-12.75 3e2 0.001";
    float v[4] = {1, 1, 1, 1};
    int32_t pos = 0;
    for (float &f : v)
        pos = FPictReadFloat(Bytes(t), pos, Len(t), &f);
    EXPECT_EQ(v[0], -12.75f);
    EXPECT_EQ(v[1], 300.0f);
    EXPECT_EQ(v[2], 0.001f);
    EXPECT_EQ(v[3], 0.0f);
}

TEST(FPictFormat, PatternsFillTheBytesTheirDigitsGive)
{
    uint8_t pat[8];
    memset(pat, 0x11, sizeof pat);
    std::string full = "\"FFFFFFFFFFFFFFFF\"";
    FPictReadPattern(Bytes(full), 0, Len(full), pat);
    for (uint8_t b : pat)
        EXPECT_EQ(b, 0xFF);
    memset(pat, 0x11, sizeof pat);
    std::string part = "\"a5A5\" \"\"";
    int32_t pos = FPictReadPattern(Bytes(part), 0, Len(part), pat);
    FPictReadPattern(Bytes(part), pos, Len(part), pat); // empty: unchanged
    const uint8_t expected[8] = {0xA5, 0xA5, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11};
    EXPECT_EQ(memcmp(pat, expected, 8), 0);
}

TEST(FPictFormat, KeywordsMatchExactlyAndUnknownLinesSkipByCount)
{
    EXPECT_EQ(FPictLookupKeyword("FILLPATTERN"), kFPictFillPattern);
    EXPECT_EQ(FPictLookupKeyword("fillpattern"), -1);
    EXPECT_EQ(FPictLookupKeyword("UNKNOWN"), -1);
    // A reader that skips an unknown keyword's declared count lands on the next line.
    std::string t = "MYSTERY 3 \t1 2 3 \r\nLINE 4 \t1 2 3 4 \r\n";
    char keyword[32];
    int32_t count = 0;
    int32_t pos = FPictReadToken(Bytes(t), 0, Len(t), keyword, sizeof keyword);
    pos = FPictReadInt(Bytes(t), pos, Len(t), &count);
    EXPECT_EQ(FPictLookupKeyword(keyword), -1);
    for (int32_t i = 0; i < count; i++)
        pos = FPictReadToken(Bytes(t), pos, Len(t), nullptr, 0);
    pos = FPictReadToken(Bytes(t), pos, Len(t), keyword, sizeof keyword);
    EXPECT_STREQ(keyword, "LINE");
}

}  // namespace f_pict_format_test
