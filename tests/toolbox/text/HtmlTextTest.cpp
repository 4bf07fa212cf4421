// HTML text: entity decoding (names, decimal numbers, what stays literal),
// "<br>", the default 8-bit encoding, and encoding back to ASCII HTML.
#include "HtmlText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace html_text_test {

namespace {

// Wraps a conversion for value comparison: the units are copied into a vector and the returned
// buffer is released here, so a test holds nothing to free.
std::vector<UniChar> Decode(const std::string &text)
{
    int32_t n = 0;
    UniChar *u = HTMLTextToUnicode(text.data(), 0, (int32_t)text.size(), &n);
    // A null result is paired with a count of 0, which makes an empty range instead of pointer
    // arithmetic on null.
    std::vector<UniChar> out(u, u + (u ? n : 0));
    DisposeEncodedStr(u);
    return out;
}

// Widens one char to one unit, so it suits ASCII only: where char is signed, a byte from 0x80 up
// would be sign-extended.
std::vector<UniChar> Units(const std::string &ascii)
{
    return std::vector<UniChar>(ascii.begin(), ascii.end());
}

std::string Encode(const std::vector<UniChar> &units)
{
    int32_t n = 0;
    char *b = UnicodeTextToHTML(units.data(), 0, (int32_t)units.size(), &n);
    std::string out(b ? b : "", b ? n : 0);
    DisposeEncodedStr(b);
    return out;
}

} // namespace

TEST(HtmlText, DecodesEntitiesAndLineBreaks)
{
    const struct {
        std::string html;
        std::vector<UniChar> units;
    } cases[] = {
        {"caf&eacute;", {'c', 'a', 'f', 0xE9}},
        {"&Eacute;", {0xC9}},
        {"&EACUTE;", Units("&EACUTE;")},          // names are case-sensitive
        {"&#8364;", {0x20AC}},
        {"&#x20AC;", Units("&#x20AC;")},          // no hexadecimal form
        {"&#0;", Units("&#0;")},
        {"&b", Units("&b")},
        {"&abcdefgh;", Units("&abcdefgh;")},      // longer than seven letters
        {"&apos;&ap;&lsquor;", {0x27, 0x2245, 0x201A}},
        {"x<BR>y", {'x', 13, 'y'}},
        {"<br", Units("<br")},
        {"&amp", Units("&amp")},                  // range ends before ";"
    };
    for (const auto &c : cases)
        EXPECT_EQ(Decode(c.html), c.units) << c.html;
}

TEST(HtmlText, ReadsHighBytesByTheDefaultEncoding)
{
    // The encoding is global state, so this check comes before the first call that sets it.
    EXPECT_EQ(GetHTMLDefault8BitEncoding(), kTeloCharsetWindows);
    EXPECT_EQ(Decode("\x80"), std::vector<UniChar>{0x20AC});
    SetHTMLDefault8BitEncoding(kTeloCharsetMacRoman);
    EXPECT_EQ(Decode("\x8E"), std::vector<UniChar>{0xE9});
    // With 0 no table applies and a byte becomes the unit of the same value: 0x8E stays 0x8E,
    // where Mac Roman just gave 0xE9.
    SetHTMLDefault8BitEncoding(0);
    EXPECT_EQ(Decode("\x8E"), std::vector<UniChar>{0x8E});
    SetHTMLDefault8BitEncoding(kTeloCharsetUTF8);
    EXPECT_EQ(Decode("\xC3\xA9&lt;"), std::vector<UniChar>({0xE9, '<'}));
    EXPECT_EQ(Decode("a\xC3"), std::vector<UniChar>({'a', 0xFFFD})); // cut at the end
    // The payload bits of C0 BC would give 0x3C, "<". The pair has to come out as one 0xFFFD, or
    // markup could be spelled in a form that a byte search for "<" misses.
    EXPECT_EQ(Decode("\xC0\xBC"), std::vector<UniChar>{0xFFFD});     // no overlong "<"
}

TEST(HtmlText, EncodesToAsciiHtml)
{
    EXPECT_EQ(Encode({0xE9, 0x222B, 0x2211, 0xC0}), "&eacute;&int;&sum;&Agrave;");
    // Units without a name are written in decimal: 0x4E9C is 20124 and 0xFFFF is 65535. A carriage
    // return becomes "<br>", the reverse of the decoding test.
    EXPECT_EQ(Encode({0x4E9C, 13, '<', 'a', '"', 0xFFFF}), "&#20124;<br>&lt;a&quot;&#65535;");
    EXPECT_EQ(Encode({0x7F}), "&#127;");
}

TEST(HtmlText, EntityTableHoldsUniqueUnits)
{
    // Zero marks the end of the table, so no entry before it may use that unit. A unit listed
    // twice would have two names and no single way to be encoded.
    for (int i = 0; i < TELO_HTML_ENTITIES; i++) {
        ASSERT_NE(HTML2UnicodeTab[i].unit, 0);
        for (int j = 0; j < i; j++)
            ASSERT_NE(HTML2UnicodeTab[i].unit, HTML2UnicodeTab[j].unit) << HTML2UnicodeTab[i].name;
    }
    EXPECT_EQ(HTML2UnicodeTab[TELO_HTML_ENTITIES].unit, 0);
    EXPECT_STREQ(HTML2UnicodeTab[0].name, "quot");
    EXPECT_STREQ(HTML2UnicodeTab[TELO_HTML_ENTITIES - 1].name, "loz");
}

}  // namespace html_text_test
