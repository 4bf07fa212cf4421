// XML escaping, text replacement, number shapes and the display order of
// right-to-left runs in UTF-16 handles.
#include "BreTexteXML.h"

#include "Memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bre_texte_xml_test {

namespace {

// Feeds literal strings and UTF-16 handles to the conversion functions and compares what comes
// back. Vectors go into handles and back for the Unicode cases; C strings go into heap blocks and
// return as std::string. A test disposes of the handles it built after its last use of them.
Handle Unites(const std::vector<uint16_t> &u)
{
    Handle h = NewHandle((Size)(u.size() * 2));
    if (h && !u.empty())
        memcpy(*h, u.data(), u.size() * 2);
    return h;
}

std::vector<uint16_t> Lit(Handle h)
{
    const uint16_t *u = (const uint16_t *)*h;
    return std::vector<uint16_t>(u, u + GetHandleSize(h) / 2);
}

// Takes over the block: it is copied, then released, so a call can sit inside an assertion. Null
// reads as "(null)" and stays distinct from an empty text.
std::string Texte(Ptr p)
{
    std::string s = p ? p : "(null)";
    if (p)
        DisposePtrMem(p);
    return s;
}

Ptr Bloc(const char *s)
{
    Ptr p = NewPtrMem((Size)strlen(s) + 1, TELO_FOURCC('p', 'd', 'f', 's'));
    strcpy(p, s);
    return p;
}

} // namespace

TEST(TexteXML, EscapesTheAmpersandFirstAndDropsControls)
{
    // Escaping & after < would turn a<b into a&amp;lt;b, which the second row would catch.
    const struct {
        const char *texte, *attendu;
    } cas[] = {
        {"&lt;", "&amp;lt;"},
        {"a<b>\"c\" 'd'", "a&lt;b&gt;&quot;c&quot; 'd'"},
        {"x\ty\x01z\r\n", "xyz\r\n"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(Texte(EchappeTexteXML(c.texte)), c.attendu) << c.texte;
}

TEST(TexteXML, ReplacementsAreNotScannedAgain)
{
    // Scanning the inserted text again would find a new "a" each time and never end.
    EXPECT_EQ(Texte(RemplaceTexte(Bloc("aa"), "a", "aa")), "aaaa");
    Ptr inchange = Bloc("clef");
    EXPECT_EQ(RemplaceTexte(inchange, "x", "y"), inchange) << "without a replacement the block is kept";
    DisposePtrMem(inchange);
    char tampon[8] = "abab";
    // The full result, axyzaxyz, needs 9 bytes with its terminator; 8 bytes hold 7 characters.
    RemplaceTexteDansTampon(tampon, "b", "xyz", sizeof tampon);
    EXPECT_STREQ(tampon, "axyzaxy") << "cut to the buffer's size less one";
}

TEST(TexteXML, NumberShapes)
{
    const struct {
        const char *texte;
        Boolean separateurs, parentheses, chiffre;
    } cas[] = {
        {"1,234.5", 1, 0, 1}, {"1O", 1, 0, 1}, {".5", 0, 0, 0}, {"1 2", 0, 0, 1},
        {"", 0, 0, 0},        {"   ", 0, 1, 0}, {" (12)", 0, 1, 0}, {"(1a)", 0, 0, 0},
    };
    for (const auto &c : cas) {
        EXPECT_EQ(EstNombreAvecSeparateurs(c.texte), c.separateurs) << c.texte;
        EXPECT_EQ(EstNombreEntreParentheses(c.texte), c.parentheses) << c.texte;
        EXPECT_EQ(CommenceParChiffre(c.texte), c.chiffre) << c.texte;
    }
}

TEST(TexteXML, RightToLeftRunsAreReversedWithTheirTrailingSpaces)
{
    const uint16_t alef = 0x05D0, bet = 0x05D1, x = 'x';
    const struct {
        std::vector<uint16_t> avant, apres;
    } cas[] = {
        {{alef, bet, ' ', x}, {' ', bet, alef, x}},
        {{x, ' ', 'y', '1'}, {x, ' ', 'y', '1'}},
        {{x, alef, bet}, {x, bet, alef}},
        {{0x0627, ' ', 0x0628, '2'}, {0x0628, ' ', 0x0627, '2'}},
    };
    for (const auto &c : cas) {
        Handle h = Unites(c.avant);
        EXPECT_EQ(Lit(OrdonneDroiteAGauche(h)), c.apres);
        DisposeHandle(h);
    }
    EXPECT_TRUE(EstCaractereDroiteAGauche(alef));
    EXPECT_FALSE(EstCaractereDroiteAGauche('a'));
}

TEST(TexteXML, UnicodeHandlesToAndFromText)
{
    Handle h = Unites({'1', '2'});
    InsereMacRomanDansUnicode(h, "\x8E", 1); // e acute in Mac Roman
    // The leading EF BB BF is the UTF-8 byte order mark: what follows is read as UTF-8, so C3 A0
    // becomes the single unit 0xE0.
    AjouteMacRomanAUnicode(h, "\xEF\xBB\xBF" "\xC3\xA0<");
    EXPECT_EQ(Lit(h), (std::vector<uint16_t>{'1', 0xE9, '2', 0xE0, '<'}));
    // The literal is split because the hex escape would otherwise take in the digit 2.
    EXPECT_EQ(Texte(TexteUnicodeVersUTF8(h)), "1\xC3\xA9" "2\xC3\xA0<");
    EXPECT_EQ(Texte(TexteUnicodeVersXML(h)), "1\xC3\xA9" "2\xC3\xA0&lt;");
    // The index counts bytes of the UTF-8 form, not units: byte 1 is the first of the two for
    // 0xE9, sign-extended to -61.
    EXPECT_EQ(OctetTexteUnicode(h, 1), (int16_t)(int8_t)0xC3);
    EXPECT_EQ(OctetTexteUnicode(h, 99), 0);
    EXPECT_EQ(Texte(TexteUnicodeVersXML(nullptr)), "");
    DisposeHandle(h);
    Handle n = Unites({' ', '2', '.', '5', 'x'});
    EXPECT_FLOAT_EQ(ValeurTexteUnicode(n), 2.5f);
    EXPECT_TRUE(CommenceParChiffreUnicode(n) == 0);
    DisposeHandle(n);
}

}  // namespace bre_texte_xml_test
