// HTML text conversions: an HTML file read as plain text (tags dropped
// whole, even across lines; entities decoded after the tags, so a decoded
// bracket stays text; line ends as spaces; an entity cut by the file's end
// still decoded), entity names, whole texts to Mac Roman within the
// caller's buffer, and Mac Roman written back as HTML.
#include "BreHTMLTexte.h"

#include "Memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace bre_html_texte_test {

namespace {

// The path is the same on each call, so a new page replaces the last one. The unnamed stream is
// closed at the end of its statement, before the path is returned, and binary mode keeps "\r\n" as
// two bytes.
std::string Fichier(const std::string &contenu)
{
    const std::string chemin = std::string(getenv("TMPDIR")) + "/page.htm";
    std::ofstream(chemin, std::ios::binary) << contenu;
    return chemin;
}

} // namespace

TEST(HTMLTexte, AFileReadsAsPlainText)
{
    // "\r\n" gives two spaces because each character becomes one. In the row with a stray '>', the
    // text from it to the next '<' is dropped, the b stays, and what follows the second '>' goes.
    const struct {
        std::string html, texte;
    } cas[] = {
        {"a &lt;b&gt; c", "a <b> c"},
        {"x<span\nclass=\"k\">y</span>z", "xyz"},
        {"l1\nl2\r\nl3", "l1 l2  l3"},
        {"caf&#233; cr&egrave;me", "caf\x8e cr\x8f" "me"},
        {"&bogus; &AMP;", "? ?"},
        {"&amp;&#x41;", "&A"},
        {"a > hidden <b>kept", "a b"},
        {"caf&eacute", "caf\x8e"},
        {"", ""},
    };
    for (const auto &c : cas) {
        Handle h = LitTexteHTML(Fichier(c.html).c_str(), "");
        ASSERT_NE(h, nullptr) << c.html;
        EXPECT_EQ(std::string(*h), c.texte) << c.html;
        // The size counts the terminating zero, so an empty page gives a one-byte handle, not a
        // null one.
        EXPECT_EQ((size_t)GetHandleSize(h), c.texte.size() + 1) << c.html;
        DisposeHandle(h);
    }
    const std::string page = Fichier("<p>Dynamics &amp; <b>hairpins</b></p>");
    // This word only exists once the entity is decoded and the tag between the space and
    // "hairpins" is gone.
    Handle h = LitTexteHTML(page.c_str(), "& hair");
    EXPECT_NE(h, nullptr) << "the word is looked for in the plain text";
    DisposeHandle(h);
    EXPECT_EQ(LitTexteHTML(page.c_str(), "<b>"), nullptr);
    EXPECT_EQ(LitTexteHTML(page.c_str(), "Hairpins"), nullptr) << "case counts";
    EXPECT_EQ(LitTexteHTML((page + ".absent").c_str(), ""), nullptr);
}

TEST(HTMLTexte, EntityNames)
{
    // Names are case-sensitive: eacute and Eacute give different letters and EACUTE none. Numbers
    // are Unicode values, so 233 becomes 142 in Mac Roman. Whatever cannot be converted gives '?'.
    const struct {
        const char *nom;
        uint8_t c;
    } cas[] = {{"eacute", 142}, {"Eacute", 131}, {"amp", '&'}, {"lt", '<'}, {"nbsp", 202}, {"#233", 142},
               {"#x41", 'A'}, {"#65", 'A'}, {"EACUTE", '?'}, {"#", '?'}, {"#12a", '?'}, {"#70000", '?'},
               {"#0", '?'}, {"", '?'}, {"verylongname", '?'}};
    for (const auto &c : cas)
        EXPECT_EQ(CaractereEntiteHTML(c.nom), c.c) << c.nom;
}

TEST(HTMLTexte, AWholeTextConvertsWithinTheCallersBuffer)
{
    char tampon[64];
    EXPECT_STREQ(TexteHTMLVersMacRoman("caf&eacute; &lt;b&gt;", tampon, sizeof tampon), "caf\x8e <b>");
    char court[5];
    memset(court, 'z', sizeof court);
    // Each entity shrinks to one byte before the limit applies: three letters, a space and the
    // zero fill the five bytes exactly.
    EXPECT_STREQ(TexteHTMLVersMacRoman("&eacute;t&eacute; long", court, sizeof court), "\x8et\x8e ");
    EXPECT_STREQ(TexteHTMLVersMacRoman("", tampon, sizeof tampon), "");
}

TEST(HTMLTexte, MacRomanTextWritesAsHTML)
{
    // The two flags act on spaces and carriage returns alone; quotes and brackets are escaped
    // either way. Curly quotes become a bare double quote, not &quot;, and letters may come out as
    // UTF-8 bytes instead of an entity.
    const struct {
        std::string texte;
        bool espaces, retours;
        std::string html;
    } cas[] = {
        {"a\"b\r c", true, true, "a&quot;b<BR>%20c"},
        {"a\"b\r c", false, false, "a&quot;b\r c"},
        {"<&'>", false, false, "&lt;&amp;&apos;&gt;"},
        {"\x8e\x80\xa7\xe9", false, false, "&eacute;&Auml;&szlig;&Egrave;"},
        {"\xd2x\xd5", false, false, "\"x\""},
        {"\x81\x8c", false, false, "\xc3\x85\xc3\xa5"},
    };
    for (const auto &c : cas) {
        Ptr p = TexteMacRomanVersHTML(c.texte.c_str(), c.espaces, c.retours);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(std::string(p), c.html) << c.texte;
        DisposePtrMem(p);
    }
    // An empty text still gives an allocated block, which the caller has to free.
    Ptr vide = TexteMacRomanVersHTML("", false, false);
    ASSERT_NE(vide, nullptr);
    EXPECT_STREQ(vide, "");
    DisposePtrMem(vide);
}

}  // namespace bre_html_texte_test
