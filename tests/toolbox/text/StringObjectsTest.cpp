// String objects: creation from 8-bit text and UTF-16, reading back into
// small buffers without writing outside them, the encoding tables, and the
// text box's paragraphs, wrapping and measures over a platform whose
// widths the test decides (1 pixel per unit).
#include "StringObjects.h"

#include "FontRegistry.h"
#include "LegacyPort.h"
#include "TextState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string.h>
#include <string>

extern "C" float SystemDependantTextWidth(const void *, int32_t count, Boolean) { return (float)count; }

TEST(StringObjects, CStringRoundTripIntoASmallBuffer)
{
    CFStringRef s = CFStringCreateWithCString(nullptr, "abc", kCFStringEncodingMacRoman);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(CFStringGetLength(s), 4);
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_TRUE(CFStringGetCString(s, buffer, 3, kCFStringEncodingMacRoman));
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(buffer[3], 'x');
    CFRelease(s);
    CFRelease(nullptr);
}

// UTF-16 into a 1-byte buffer: only that byte is touched.
TEST(StringObjects, UnitsIntoAOneByteBufferStayInside)
{
    CFStringRef s = CFStringCreateWithCString(nullptr, "\xC3\xA9t\xC3\xA9", kCFStringEncodingUTF8);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(CFStringGetLength(s), 4);
    char area[3] = {'x', 'x', 'x'};
    EXPECT_TRUE(CFStringGetCString(s, area + 1, 1, kCFStringEncodingUnicode));
    EXPECT_EQ(area[0], 'x');
    EXPECT_EQ(area[1], 0);
    EXPECT_EQ(area[2], 'x');
    UniChar units[3];
    EXPECT_TRUE(CFStringGetCString(s, (char *)units, 6, kCFStringEncodingUnicode));
    EXPECT_EQ(units[0], 0xE9);
    EXPECT_EQ(units[1], 't');
    EXPECT_EQ(units[2], 0); // the last unit becomes the terminator
    CFRelease(s);
}

TEST(StringObjects, CharactersOfARange)
{
    const UniChar text[] = {'h', 'e', 'l', 'l', 'o'};
    CFStringRef s = CFStringCreateWithCharacters(nullptr, text, 5);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(CFStringGetLength(s), 6);
    UniChar out[8];
    CFStringGetCharacters(s, CFRange{1, 3}, out);
    EXPECT_EQ(std::u16string((const char16_t *)out), u"ell");
    CFStringGetCharacters(s, CFRange{0, 50}, out); // longer than the string
    EXPECT_EQ(std::u16string((const char16_t *)out), u"hello");
    CFStringGetCharacters(s, CFRange{3, 50}, out); // never past the end
    EXPECT_EQ(std::u16string((const char16_t *)out), u"lo");
    CFRelease(s);

    CFStringRef u = CarboniseCreateCFStringFromUTF("\xE2\x82\xAC");
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(CFStringGetLength(u), 2);
    CFStringGetCharacters(u, CFRange{0, 1}, out);
    EXPECT_EQ(out[0], 0x20AC);
    CFRelease(u);
}

TEST(StringObjects, EncodingTables)
{
    struct Case {
        CFStringEncoding encoding;
        int32_t charset, bytes;
    } cases[] = {{0, 2, 1}, {0x0500, 1, 1}, {0x0100, 8, 2}, {0x08000100, 4, 1}, {1536, 5, 1}, {77, 1, 1}};
    for (const Case &c : cases) {
        int32_t bytes = 0;
        EXPECT_EQ(GetCharsetFromEncoding(c.encoding, &bytes), c.charset) << c.encoding;
        EXPECT_EQ(bytes, c.bytes) << c.encoding;
    }
    struct Back {
        int32_t charset;
        CFStringEncoding encoding;
        int32_t bytes;
    } backs[] = {{2, 0, 1}, {3, 0x0500, 1}, {4, 0x08000100, 1}, {5, 1536, 1}, {6, 0x0500, 1},
                 {7, 0x0500, 1}, {8, 0x0100, 2}, {0, 0x0500, 1}, {4 | 64, 0x08000100, 1}};
    for (const Back &b : backs) {
        int32_t bytes = 0;
        EXPECT_EQ(GetEncodingFromCharset(b.charset, &bytes), b.encoding) << b.charset;
        EXPECT_EQ(bytes, b.bytes) << b.charset;
    }
}

namespace {

// Box measures in a port whose font has ascent 8 and descent 2 at size 10.
class TextBox : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    void SetUp() override
    {
        port = OpenLegacyPort(40, 40);
        ASSERT_NE(port, nullptr);
        auto rec = std::make_unique<TeloFontRec>();
        memset(rec.get(), 0, sizeof *rec);
        rec->id = 0xFFFF;
        strcpy(rec->name, "Box Sans");
        rec->ascent = 710; // (710 * 10 + 900) / 1000 = 8
        rec->descent = 110; // (110 * 10 + 900) / 1000 = 2
        TeloAddFont(rec.get());
        port->txFont = TeloGetFontIDFromName("Box Sans");
        port->txSize = 10;
    }
    void TearDown() override
    {
        CloseLegacyPort(port);
        TeloDisposeFontList();
    }
    void Measure(const char *text, bool wrap, int16_t boxWidth, int16_t *w, int16_t *h, int16_t *base)
    {
        CFStringRef s = CFStringCreateWithCString(nullptr, text, kCFStringEncodingMacRoman);
        ASSERT_NE(s, nullptr);
        Rect box = {5, 0, 100, boxWidth};
        TeloCFStringTextBox(false, s, wrap, &box, 0, w, h, base);
        CFRelease(s);
    }
};

} // namespace

TEST_F(TextBox, ParagraphsAndLineEnds)
{
    TeloFontInfo info;
    GetFontInfo(&info);
    ASSERT_FLOAT_EQ(info.ascent, 8.0f);
    ASSERT_FLOAT_EQ(info.descent, 2.0f);
    struct Case {
        const char *text;
        int16_t lines;
    } cases[] = {{"one", 1}, {"one\r\ntwo", 2}, {"one\rtwo", 2}, {"one\ntwo", 2}, {"one\r\rtwo", 3}, {"one\n\r", 3}};
    for (const Case &c : cases) {
        int16_t w, h, base;
        Measure(c.text, false, 30, &w, &h, &base);
        EXPECT_EQ(h, 10 * c.lines) << c.text;
        EXPECT_EQ(base, 5 + 8 - (5 + 10 * c.lines)) << c.text;
    }
}

// Without wrapping the widest line is reported; with it the box width, and
// a long paragraph breaks at its blanks or, for one long word, inside it.
TEST_F(TextBox, WrappingAndWidths)
{
    int16_t w, h, base;
    Measure("abcdefgh\rab", false, 5, &w, &h, &base);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 20);
    Measure("aaa bbb ccc", true, 8, &w, &h, &base);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 20); // "aaa bbb" (7) then "ccc"
    Measure("abcdefghij", true, 4, &w, &h, &base);
    EXPECT_EQ(h, 30); // abcd efgh ij
    int16_t *none = nullptr;
    Measure("x", true, 4, none, none, none); // optional outputs
}
