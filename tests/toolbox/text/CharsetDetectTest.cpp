// Charset detection from the bytes alone: marks, zero bytes, the vote
// between UTF-8, Shift-JIS and the single-byte pages, and line ends.
#include "CharsetDetect.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace charset_detect_test {

namespace {

int32_t Detect(const std::string &bytes, int32_t *skip = nullptr)
{
    return EvalueCharsetBuffer(bytes.data(), (int32_t)bytes.size(), skip);
}

} // namespace

TEST(CharsetDetect, GuessesTheExamples)
{
    const struct {
        std::string bytes;
        int32_t charset, skip;
    } cases[] = {
        {"one\rtwo\r", 2, 0},
        {"one\r\ntwo\r\n", 1 + 64, 0},
        {"one\ntwo\n", 2, 0},
        {"\xEF\xBB\xBF" "A", 4, 3},
        {"\xEF\xBB\xBF" "a\r\nb", 4 + 64, 3},
        {std::string("\xFF\xFE" "A\0\r\0\n\0", 8), 7 + 64, 2},
        {std::string("\xFE\xFF\0A\0\r\0\n", 8), 6 + 64, 2},
        {std::string("A\0B\0", 4), 7, 0},
        {std::string("\0A\0B", 4), 6, 0},
        {"caf\xC3\xA9 ", 4, 0},
        {"caf\xE9 ", 1, 0},
        {"caf\x8E ", 2, 0},
        {"\xE2\x82\xAC\x80\x80", 4, 0},
        {"\xEF\xBF\xBD\x80\x80", 1, 0}, // U+FFFD is not counted as UTF-8
        {"\x8E\xC4 \x92\xC5 \x91\xC6 ", 5, 0}, // three kanji in Shift-JIS
        {"\x83\x4E\x83\x89\x83\x56", 0, 0},  // katakana leads weigh more for MS-DOS
        // 85 91 is a listed Shift-JIS code even though it stands for U+FFFD.
        {"\x88\x9F\x88\xA0\x85\x91\xE0\x40", 5, 0},
        {"", 2, 0},
    };
    for (const auto &c : cases) {
        int32_t skip = -1;
        EXPECT_EQ(Detect(c.bytes, &skip), c.charset) << c.bytes;
        EXPECT_EQ(skip, c.skip) << c.bytes;
    }
    EXPECT_EQ(EvalueCharSetStr(""), 2);
    EXPECT_EQ(EvalueCharSetStr("r\xC3\xA9sum\xC3\xA9"), 4);
}

TEST(CharsetDetect, HostileBytesStayInBounds)
{
    std::mt19937 rng(99);
    for (int round = 0; round < 2000; round++) {
        std::vector<char> text(1 + rng() % 16);
        for (auto &c : text)
            c = (char)(rng() % 4 ? 0x80 + rng() % 128 : rng() % 32);
        int32_t skip = -1;
        int32_t charset = EvalueCharsetBuffer(text.data(), (int32_t)text.size(), &skip);
        ASSERT_TRUE((charset & 31) <= 7) << charset;
        ASSERT_TRUE(skip == 0 || skip == 2 || skip == 3);
    }
}

}  // namespace charset_detect_test
