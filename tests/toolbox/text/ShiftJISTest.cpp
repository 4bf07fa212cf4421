// Shift-JIS in the Mac Japanese variant: the table's shape, decoding and
// encoding rules, and a round trip of every code in the table.
#include "ShiftJIS.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace shift_jis_test {

namespace {

std::vector<UniChar> Decode(const std::string &bytes)
{
    int32_t n = 0;
    UniChar *u = ShiftJisTextToUnicode(bytes.data(), 0, (int32_t)bytes.size(), &n);
    std::vector<UniChar> out(u, u + (u ? n : 0));
    DisposeEncodedStr(u);
    return out;
}

std::string Encode(const std::vector<UniChar> &units)
{
    int32_t n = 0;
    char *b = UnicodeTextToShiftJis(units.data(), 0, (int32_t)units.size(), &n);
    std::string out(b ? b : "", b ? n : 0);
    DisposeEncodedStr(b);
    return out;
}

std::string CodeBytes(uint16_t code)
{
    return code > 0xFF ? std::string{(char)(code >> 8), (char)(code & 0xFF)} : std::string(1, (char)code);
}

} // namespace

TEST(ShiftJIS, TableIsSortedAndEnded)
{
    int replacements = 0;
    for (int i = 0; i < TELO_SJIS_PAIRS; i++) {
        if (i) {
            ASSERT_LT(Jis2UnicodeTab[i - 1][0], Jis2UnicodeTab[i][0]);
        }
        replacements += Jis2UnicodeTab[i][1] == 0xFFFD;
    }
    EXPECT_EQ(Jis2UnicodeTab[TELO_SJIS_PAIRS][0], 0xFFFF);
    EXPECT_EQ(Jis2UnicodeTab[TELO_SJIS_PAIRS][1], 0xFFFF);
    EXPECT_EQ(replacements, 56);
}

TEST(ShiftJIS, DecodesByteByByte)
{
    const struct {
        std::string bytes;
        std::vector<UniChar> units;
    } cases[] = {
        {"\x82\xA0", {0x3042}},
        {"\x88\x9F", {0x4E9C}},
        {"\x85\x40", {0x2460}},
        {"\xEB\x51\xEB\x5C", {0xFE33, 0xFE31}}, // vertical forms
        {"\x81\x5C", {0x2014}},
        {"\x5C\x80\xA0\xB1\xFD\xFE\xFF", {0xA5, 0x5C, 0xA0, 0xFF71, 0xA9, 0x2122, 0xFFFD}},
        {"\x7F", {0xFFFD}},
        {"a\x82", {'a', 0xFFFD}},     // a lead byte alone at the end
        {"\x81\x20z", {0xFFFD, 'z'}}, // two bytes consumed though not a code
        {std::string("\x0D\x00", 2), {13, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Decode(c.bytes), c.units);
}

TEST(ShiftJIS, EncodesWithTheFirstMatchingCode)
{
    EXPECT_EQ(Encode({0x3042}), "\x82\xA0");
    EXPECT_EQ(Encode({0x5C, 0xA5, 0xFFFD}), "\x80\x5C\xFF");
    EXPECT_EQ(Encode({0xE9, 0xF041, 0xF0A0, 10}), "?A?\n");
    int32_t n = 3;
    EXPECT_EQ(UnicodeTextToShiftJis(nullptr, 0, 0, &n), nullptr);
    EXPECT_EQ(n, 0);
}

TEST(ShiftJIS, EveryCodeRoundTrips)
{
    // Decoding each code gives its unit; encoding the unit gives the first
    // code that carries it, which is the code itself except for units that
    // several codes share.
    std::map<UniChar, uint16_t> first;
    for (int i = 0; i < TELO_SJIS_PAIRS; i++)
        first.emplace(Jis2UnicodeTab[i][1], Jis2UnicodeTab[i][0]);
    for (int i = 0; i < TELO_SJIS_PAIRS; i++) {
        uint16_t code = Jis2UnicodeTab[i][0];
        UniChar unit = Jis2UnicodeTab[i][1];
        std::vector<UniChar> decoded = Decode(CodeBytes(code));
        ASSERT_EQ(decoded, std::vector<UniChar>{unit}) << std::hex << code;
        ASSERT_EQ(Encode(decoded), CodeBytes(first[unit])) << std::hex << code;
    }
}

TEST(ShiftJIS, ConvertsUtf8ThroughUnicode)
{
    int32_t n = 0;
    char *sjis = UTFTextToShiftJis("\xE3\x81\x82" "a", 0, 4, &n);
    EXPECT_EQ(std::string(sjis, n), "\x82\xA0" "a");
    char *utf = ShiftJisTextToUTF(sjis, 0, n, &n);
    EXPECT_EQ(std::string(utf, n), "\xE3\x81\x82" "a");
    DisposeEncodedStr(sjis);
    DisposeEncodedStr(utf);
}

}  // namespace shift_jis_test
