// Mac Roman, Windows and MS-DOS against Unicode: character rules, whole
// texts, marked UTF-8, in-place conversion and the Windows/Mac byte tables.
// (Every byte of the three tables is checked against the codecs in
// TextConversionTest.)
#include "SingleByteText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace single_byte_text_test {

namespace {

// Takes ownership of the buffer: the bytes are copied by length, so a zero byte would be kept, and
// the buffer is then released.
std::string Bytes(char *b, int32_t n)
{
    std::string s(b ? b : "", b ? n : 0);
    DisposeEncodedStr(b);
    return s;
}

} // namespace

// The bytes a conversion returns; `n` inside the call receives its length.
#define CONVERTED(call)           \
    ([&] {                        \
        int32_t n = 0;            \
        char *b = call;           \
        return Bytes(b, n);       \
    }())

TEST(SingleByteText, MapsCharactersByTheTablesAndFallbacks)
{
    // The functions share one signature, so a single loop can run them all. Two replacements
    // differ: a character with no counterpart gives "?", while 0xFFFD goes to Windows as 0x7F. The
    // unit 0xF041 gives its low byte, 0x41.
    const struct {
        int32_t (*convert)(int32_t);
        int32_t in, out;
    } cases[] = {
        {MacRomanCharToUnicode, 0xDB, 0x20AC}, {UnicodeCharToMacRoman, 0x20AC, 0xDB},
        {UnicodeCharToMacRoman, 0x00A4, '?'},  {MacRomanCharToUnicode, 0x41, 0x41},
        {WindowsCharToUnicode, 0x80, 0x20AC},  {WindowsCharToUnicode, 0x81, 0xFFFD},
        {WindowsCharToUnicode, 0x7F, 0x7F},    {UnicodeCharToWindows, 0xFFFD, 0x7F},
        {UnicodeCharToMacRoman, 0xF041, 0x41}, {UnicodeCharToWindows, 0xF041, 0x41},
        {UnicodeCharToWindows, 0x4E00, '?'},   {MacRomanCharToWindows, 0x8E, 0xE9},
        {MacRomanCharToWindows, 0x41, 0x41},   {MacRomanCharToWindows, 0xF0, '?'},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.convert(c.in), c.out) << std::hex << c.in;
}

TEST(SingleByteText, ConvertsWholeTexts)
{
    int32_t n = 0;
    UniChar *u = MSDosTextToUnicode("\xB0", 0, 1, &n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(u[0], 0x2591);
    // The conversion is a statement of its own because the order in which arguments are evaluated
    // is unspecified: nested inside Bytes, n could be read before the call had set it.
    char *dos = UnicodeTextToMSDos(u, 0, 1, &n);
    EXPECT_EQ(Bytes(dos, n), "\xB0");
    // Mac Roman and Windows turn this unit into 0x41, but MS-DOS has no such rule and answers "?".
    const UniChar symbol = 0xF041;
    EXPECT_EQ(CONVERTED(UnicodeTextToMSDos(&symbol, 0, 1, &n)), "?");
    DisposeEncodedStr(u);

    EXPECT_EQ(CONVERTED(WindowsTextToUTF("caf\xE9", 0, 4, &n)), "caf\xC3\xA9");
    EXPECT_EQ(CONVERTED(UTFTextToWindows("caf\xC3\xA9", 0, 5, &n)), "caf\xE9");
    // The last three bytes are one character, U+4E00, so they give one "?" and not three.
    EXPECT_EQ(CONVERTED(UTFTextToMacRoman("caf\xC3\xA9\xE4\xB8\x80", 0, 8, &n)), "caf\x8E?");
    EXPECT_EQ(CONVERTED(MSDosTextToUTF("\x82", 0, 1, &n)), "\xC3\xA9");
    EXPECT_EQ(CONVERTED(UTFTextToMSDos("\xC3\xA9", 0, 2, &n)), "\x82");
    // Raw bytes are taken as code points without a table: 0x80 becomes U+0080, not the euro sign
    // that Windows has there.
    EXPECT_EQ(CONVERTED(RawTextToUTF("\xE9\x80", 0, 2, &n)), "\xC3\xA9\xC2\x80");
    // Invalid UTF-8 becomes U+FFFD, which Windows keeps as 0x7F.
    EXPECT_EQ(CONVERTED(UTFTextToWindows("a\xC3", 0, 2, &n)), "a\x7F");
    // Starts from a value other than 0 to prove that the call writes the length even when it
    // returns null.
    n = 5;
    EXPECT_EQ(WindowsTextToUnicode("a", 0, 0, &n), nullptr);
    EXPECT_EQ(n, 0);
}

TEST(SingleByteText, ReadsMarkedTextAsUtf8)
{
    int32_t n = 0;
    // The literal is split because "A" is a hexadecimal digit and would otherwise be read as part
    // of the \xBF escape.
    EXPECT_EQ(CONVERTED(MacRomanTextToUTF("\xEF\xBB\xBF" "A", 0, 4, &n)), "A");
    n = 9;
    EXPECT_EQ(MacRomanTextToUTF("\xEF\xBB\xBF", 0, 3, &n), nullptr);
    EXPECT_EQ(n, 0);
    // Five bytes give one unit: the three-byte mark is dropped and C3 A9 is read as UTF-8. Without
    // a mark, as in the next call, 0x8E goes through the Mac Roman table.
    UniChar *u = MacRomanTextToUnicode("\xEF\xBB\xBF\xC3\xA9", 0, 5, &n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(u[0], 0xE9);
    DisposeEncodedStr(u);
    u = MacRomanTextToUnicode("x\x8E", 0, 2, &n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(u[1], 0xE9);
    DisposeEncodedStr(u);
}

TEST(SingleByteText, ConvertsStringsInPlace)
{
    // The converters receive no buffer size, so the array must have room for growth: four bytes
    // become five here, plus the terminator.
    char s[16] = "caf\x8E";
    EXPECT_STREQ(MacRomanToUTF(s), "caf\xC3\xA9");
    char marked[16] = "\xEF\xBB\xBF" "ok";
    EXPECT_STREQ(MacRomanToUTF(marked), "ok");
    char back[16] = "caf\xC3\xA9";
    EXPECT_STREQ(UTFToMacRoman(back), "caf\x8E");
    // The mark is dropped only on the way to UTF-8. In this direction it is an ordinary character,
    // U+FEFF, that Mac Roman lacks.
    char mark[16] = "\xEF\xBB\xBF" "x";
    EXPECT_STREQ(UTFToMacRoman(mark), "?x");
    char win[16] = "\x80";
    EXPECT_STREQ(WindowsToUTF(win), "\xE2\x82\xAC");
    EXPECT_STREQ(UTFToWindows(win), "\x80");
}

TEST(SingleByteText, ComparesUtf16WithRomanStrings)
{
    UniChar buf[16];
    UnicodeStrCpyRoman(buf, "d\x8E");
    EXPECT_EQ(buf[1], 0xE9);
    EXPECT_EQ(buf[2], 0);
    // The appended text is marked, so C3 A0 is read as UTF-8 and adds the single unit 0xE0 at
    // index 2.
    UnicodeStrCatRoman(buf, "\xEF\xBB\xBF\xC3\xA0");
    EXPECT_EQ(UnicodeStrLen(buf), 3);
    EXPECT_EQ(buf[2], 0xE0);
    EXPECT_EQ(UnicodeStrCmpRoman(buf, "d\x8E\x88"), 0);
    EXPECT_EQ(UnicodeStrCmpRoman(buf, "d\x8E"), 1);
}

TEST(SingleByteText, PairsWindowsAndMacBytes)
{
    EXPECT_EQ(TeloTabWindowsToMac[0xE9], 0x8E);
    EXPECT_EQ(TeloTabWindowsToMac[0x8A], 0xB8);
    EXPECT_EQ(TeloTabMacToWindows[0xB8], 0x8A);
    // Two Mac bytes, 0x12 and 0xC3, lead to 0xA4, so no Mac byte is left that leads back to
    // Windows 0x12; the loop below leaves that byte out.
    EXPECT_EQ(TeloTabMacToWindows[0x12], 0xA4);
    EXPECT_EQ(TeloTabMacToWindows[0xC3], 0xA4);
    // A permutation: every Mac byte is reached once, and the reverse table
    // undoes it everywhere but at the one byte 0x12.
    std::vector<int> seen(256, 0);
    for (int w = 0; w < 256; w++) {
        seen[TeloTabWindowsToMac[w]]++;
        if (w != 0x12) {
            EXPECT_EQ(TeloTabMacToWindows[TeloTabWindowsToMac[w]], w);
        }
    }
    for (int m = 0; m < 256; m++)
        EXPECT_EQ(seen[m], 1) << m;
}

// The next file of the batch may define its own.
#undef CONVERTED

}  // namespace single_byte_text_test
