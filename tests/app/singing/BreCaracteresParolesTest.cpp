// The singer's lyrics reader over whole texts: groups skipped, signs dropped
// or read as apostrophes, line ends, unterminated groups and the capitals of
// mode 3.
#include "BreCaracteresParoles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_caracteres_paroles_test {

namespace {

std::u16string Texte(const char16_t *t) { return std::u16string(t); }

// Every result until the cursor rests on the terminating 0, then one more
// call to show that it stays there.
std::vector<int32_t> Lit(const std::u16string &texte, int32_t mode = 0, std::vector<int> *capitales = nullptr)
{
    std::vector<uint16_t> unites(texte.begin(), texte.end());
    unites.push_back(0);
    const uint16_t *curseur = unites.data();
    std::vector<int32_t> lus;
    uint16_t caractere = 0;
    for (int garde = 0; *curseur && garde < 100; garde++) {
        uint8_t capitale = 9;
        lus.push_back(LitCaractereParoles(&curseur, &caractere, mode, &capitale));
        EXPECT_EQ(caractere, lus.back());
        if (capitales)
            capitales->push_back(capitale);
    }
    const uint16_t *fin = curseur;
    EXPECT_EQ(LitCaractereParoles(&curseur, &caractere, mode, nullptr), 0);
    EXPECT_EQ(curseur, fin) << "the end does not move";
    EXPECT_EQ(*curseur, 0);
    return lus;
}

} // namespace

TEST(CaracteresParoles, GroupsSignsAndLineEndsReadAsTheSingerExpects)
{
    struct Cas {
        const char16_t *texte;
        std::vector<int32_t> attendu;
    } cas[] = {
        {u"la$(x)la", {'l', 'a', 0, 'l', 'a'}},
        {u"la$x", {'l', 'a', 0, 'x'}},
        {u"{aside]do", {0, 'd', 'o'}},
        {u"{a}b", {0, 'b'}},
        {u"$(a]b)c", {0, 'c'}}, // a dollar group ends at ")" only
        {u"do$(re", {'d', 'o', 0}},
        {u"do{re", {'d', 'o', 0}},
        {u"do=re", {'d', 'o', '\'', 'r', 'e'}},
        {u"l\u2019a\u00B4\u2018", {'l', '\'', 'a', '\'', '\''}},
        {u"\"\u201Cla\u201D\u00AB\u00BB\u00A8\u2026()}", {0, 0, 'l', 'a', 0, 0, 0, 0, 0, 0, 0, 0}},
        {u"[a]\u201A\u201B", {'[', 'a', ']', 0x201A, 0x201B}},
        {u"a\r\nb", {'a', ',', '\n', 'b'}},
        {u"\u00E9t\u00E9", {0xE9, 't', 0xE9}},
    };
    for (const Cas &c : cas) {
        std::string nom;
        for (const char16_t *p = c.texte; *p; p++)
            nom += *p < 128 ? (char)*p : '?';
        SCOPED_TRACE(nom);
        EXPECT_EQ(Lit(Texte(c.texte)), c.attendu);
    }
}

TEST(CaracteresParoles, OnlyModeThreeFlagsCapitals)
{
    std::vector<int> capitales;
    EXPECT_EQ(Lit(u"Ab", kModeParolesCapitales, &capitales), (std::vector<int32_t>{'A', 'b'}));
    EXPECT_EQ(capitales, (std::vector<int>{1, 0}));
    for (int32_t mode : {0, 1, 2, 4}) {
        capitales.clear();
        Lit(u"AbZ", mode, &capitales);
        EXPECT_EQ(capitales, (std::vector<int>{0, 0, 0})) << "mode " << mode;
    }
    // An empty text: nothing read, the flag cleared all the same.
    const uint16_t vide[] = {0};
    const uint16_t *curseur = vide;
    uint16_t caractere = 7;
    uint8_t capitale = 1;
    EXPECT_EQ(LitCaractereParoles(&curseur, &caractere, kModeParolesCapitales, &capitale), 0);
    EXPECT_EQ(caractere, 0);
    EXPECT_EQ(capitale, 0);
    EXPECT_EQ(curseur, vide);
}

}  // namespace bre_caracteres_paroles_test
