// The encoded-string pool and the UTF-8/UTF-16 primitives: decoding rules
// (including the refusal of overlong, surrogate and non-BMP forms),
// encoding, character stepping, and hostile input under the sanitizers.
#include "EncodedStrings.h"
#include "Memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace encoded_strings_test {

namespace {

std::vector<UniChar> Decode(const std::string &bytes)
{
    int32_t n = -1;
    UniChar *u = UTFTextToUnicode(bytes.data(), 0, (int32_t)bytes.size(), &n);
    std::vector<UniChar> out(u, u + (u ? n : 0));
    DisposeEncodedStr(u);
    return out;
}

std::string Encode(std::vector<UniChar> units)
{
    int32_t n = -1;
    char *b = UnicodeTextToUTF(units.data(), 0, (int32_t)units.size(), &n);
    std::string out(b, b ? n : 0);
    DisposeEncodedStr(b);
    return out;
}

struct DecodeCase {
    const char *bytes;
    std::vector<UniChar> units;
};

} // namespace

TEST(EncodedStrings, DecodesUtf8ByTheSequenceRules)
{
    const DecodeCase cases[] = {
        {"A\xC3\xA9", {0x41, 0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xC3\x28", {0xFFFD, 0x28}},          // bad continuation: one byte used
        {"ab\xE2", {0x61, 0x62, 0xFFFD}},     // cut three-byte sequence at the end
        {"\x80\xBF", {0x80, 0xBF}},           // stray continuation bytes stand for themselves
        {"\xFE\xFF", {0xFFFD, 0xFFFD}},
        {"\xEF\xBF\xBF", {0xFFFF}},
        {"\xDF\xBF", {0x07FF}},
        {"\xE0\xA0\x80", {0x0800}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Decode(c.bytes), c.units) << c.bytes;
}

TEST(EncodedStrings, RefusesOverlongSurrogateAndAstralForms)
{
    // Each form is consumed whole and becomes one U+FFFD, so an overlong
    // "/" or NUL can never reappear as its plain character.
    const DecodeCase cases[] = {
        {"\xC0\xAF" "x", {0xFFFD, 'x'}},            // overlong "/"
        {"\xE0\x9F\xBF", {0xFFFD}},                 // overlong U+07FF
        {"\xF0\x80\x80\xAF", {0xFFFD}},             // four-byte overlong "/"
        {"\xED\xA0\x80" "a", {0xFFFD, 'a'}},        // surrogate U+D800
        {"\xF0\x9F\x8E\xB5" "b", {0xFFFD, 'b'}},    // U+1F3B5, beyond 16 bits
        {"\xF8\x88\x80\x80\x80", {0xFFFD}},         // five-byte form
    };
    for (const auto &c : cases)
        EXPECT_EQ(Decode(c.bytes), c.units) << c.bytes;
    std::string nul("\xC0\x80", 2);
    EXPECT_EQ(Decode(nul), std::vector<UniChar>({0xFFFD}));
    UniChar unit = 1;
    EXPECT_EQ(UTFCharToUnicode("\xC0\x80", &unit, 2), 2);
    EXPECT_EQ(unit, 0xFFFD);
    EXPECT_EQ(UTFCharToUnicode("x", &unit, 0), 0);
    EXPECT_EQ(unit, 0);
}

TEST(EncodedStrings, EncodesUnitsInOneToThreeBytes)
{
    EXPECT_EQ(Encode({0x41, 0x7FF, 0x800, 0xFFFD}), "A\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBD");
    EXPECT_EQ(Encode({0xD800, 0xDFFF}), "??");
    EXPECT_EQ(UnicodeTextToUTF(nullptr, 0, 0, nullptr), nullptr);
    int32_t n = 7;
    EXPECT_EQ(UTFTextToUnicode("abc", 0, 0, &n), nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(HasUTFMarker("\xEF\xBB\xBF" "a"));
    EXPECT_FALSE(HasUTFMarker("\xEF\xBB"));
    EXPECT_FALSE(HasUTFMarker(nullptr));
}

TEST(EncodedStrings, PoolHandsOutFourSlotsThenAllocates)
{
    TeloMemMode = 3; // the debug mode keeps each block's size and tag
    void *b[5];
    for (auto &p : b)
        p = NewEncodedStr(100, TELO_FOURCC('t', 'e', 's', 't'));
    // The four pool slots are one block; the fifth request is a tagged block.
    for (int i = 1; i < 4; i++)
        EXPECT_EQ((char *)b[i] - (char *)b[0], i * kTeloEncodedSlotSize);
    EXPECT_EQ(GetTagPtr((Ptr)b[4]), TELO_FOURCC('t', 'e', 's', 't'));
    DisposeEncodedStr(b[1]);
    void *again = NewEncodedStr(100, TELO_FOURCC('t', 'e', 's', 't'));
    EXPECT_EQ(again, b[1]);
    void *big = NewEncodedStr(kTeloEncodedSlotSize + 1, TELO_FOURCC('b', 'i', 'g', ' '));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(GetTaillePtr((Ptr)big), kTeloEncodedSlotSize + 1);
    EXPECT_EQ(NewEncodedStr(0, 0), nullptr);
    for (void *p : {b[0], again, b[2], b[3], b[4], big})
        DisposeEncodedStr(p);
    DisposeEncodedStr(nullptr);
}

TEST(EncodedStrings, StepsOverCharacterBoundaries)
{
    // "ab", then U+20AC at 2..4, then "c"; and a three-byte sequence at 4.
    const char *text = "ab\xE2\x82\xAC" "c";
    EXPECT_EQ(UTFNextChar(text, 0, 6), 1);
    EXPECT_EQ(UTFNextChar(text, 2, 6), 5);
    EXPECT_EQ(UTFNextChar(text, 3, 6), 5);
    EXPECT_EQ(UTFNextChar(text, 6, 6), 6);
    EXPECT_EQ(UTFNextChar(text, 2, 4), 3); // sequence cut by the length
    EXPECT_EQ(UTFPrevChar(text, 5, 6), 2);
    EXPECT_EQ(UTFPrevChar(text, 1, 6), 0);
    EXPECT_EQ(UTFStrLen(text, 6), 4);
    EXPECT_EQ(UTFStrLen(text, 0), 0);
    const char *t2 = "abcd\xE3\x81\x82" "z";
    EXPECT_EQ(UTFNextChar(t2, 5, 8), 7);
    EXPECT_EQ(UTFPrevChar(t2, 7, 8), 4);
}

TEST(EncodedStrings, ComparesAndCopiesUtf16Strings)
{
    const UniChar ab[] = {'a', 'b', 0}, abc[] = {'a', 'b', 'c', 0}, empty[] = {0};
    EXPECT_EQ(UnicodeStrCmp(ab, abc), 1);
    EXPECT_EQ(UnicodeStrCmp(empty, empty), 0);
    UniChar buf[8];
    UnicodeStrCpy(buf, ab);
    UnicodeStrCat(buf, abc);
    EXPECT_EQ(UnicodeStrLen(buf), 5);
    EXPECT_EQ(buf[4], 'c');
    const char *s = "x\xE9y";
    EXPECT_EQ(RomanStrChrUnicode(s, 0xE9), s + 1);
    EXPECT_EQ(RomanStrChrUnicode(s, 0x1E9), nullptr);
    EXPECT_EQ(RomanStrChrUnicode(s, 0), nullptr);
}

TEST(EncodedStrings, HostileUtf8StaysInBounds)
{
    // Random bytes weighted toward lead and continuation bytes, each text in
    // a block of exactly its size so that the sanitizers see any overrun.
    std::mt19937 rng(1234);
    const uint8_t pool[] = {0x00, 0x41, 0x80, 0xBF, 0xC0, 0xC3, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF8, 0xFC, 0xFE, 0xFF};
    for (int round = 0; round < 3000; round++) {
        int32_t n = 1 + rng() % 24;
        std::vector<char> text(n);
        for (auto &c : text)
            c = (char)(rng() % 3 ? pool[rng() % sizeof pool] : rng());
        int32_t units = 0;
        UniChar *u = UTFTextToUnicode(text.data(), 0, n, &units);
        ASSERT_NE(u, nullptr);
        ASSERT_LE(units, n);
        for (int32_t i = 0; i < units; i++)
            ASSERT_FALSE(u[i] >= 0xD800 && u[i] <= 0xDFFF);
        DisposeEncodedStr(u);
        for (int32_t p = 0, steps = 0; p < n; steps++) {
            int32_t next = UTFNextChar(text.data(), p, n);
            ASSERT_GT(next, p);
            ASSERT_LE(next, n);
            ASSERT_LT(UTFPrevChar(text.data(), next, n), next);
            p = next;
            ASSERT_LE(steps, n);
        }
    }
}

}  // namespace encoded_strings_test
