// Styled texts through the native string codecs: the older markup written
// below 39265, and style headers rebuilt on reading with the fonts of this
// system, each replaced or missing font reported once.
#include "BreFieldCodecs.h"
#include "BreTextData.h"
#include "FichierNatifTestSupport.h"
#include "FontEquivalence.h"
#include "FontRegistry.h"
#include "RapportPolices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace bre_field_codecs_styles_test {

namespace {

// Two styles: 12 pt "Vieille Police" with extra spacing 1.5, then bold;
// runs at 0 and 3 of the plain text "abcdef".
std::string TexteStyle(const char *police = "Vieille Police")
{
    return std::string("\x01" "A" "2\x03" "2\x03") + "\xC5" "12.000\x03" "14.000\x03" "10.000\x03" + police +
           "\x03" "1.500\x03" "\x82" "1\x03" "0\x03" "0\x03" "3\x03" "1\x03" "7\x03" "-1\x03" "\x02" "abcdef";
}

// The same without the spacing field and its flag.
std::string TexteStyleAncien()
{
    return std::string("\x01" "A" "2\x03" "2\x03") + "\x85" "12.000\x03" "14.000\x03" "10.000\x03" +
           "Vieille Police\x03" "\x82" "1\x03" "0\x03" "0\x03" "3\x03" "1\x03" "7\x03" "-1\x03" "\x02" "abcdef";
}

TEST(ChainesStylees, StyledTextsGoInTheirOlderMarkupAndLongFormBelowTheNewStyles)
{
    const std::string texte = TexteStyle();
    const std::string ancien = TexteStyleAncien();
    const Octets o = EcritOctets(0x9960, [&] { WriteString(texte.c_str()); });
    Octets attendu = {255, (uint8_t)(ancien.size() >> 8), (uint8_t)ancien.size()};
    attendu.insert(attendu.end(), ancien.begin(), ancien.end());
    EXPECT_EQ(o, attendu);
    // Plain texts keep the short form; from 39265 styled texts are kept as they are.
    EXPECT_EQ(EcritOctets(0x9960, [&] { WriteString("ab"); }), (Octets{2, 'a', 'b'}));
    const Octets courant = EcritOctets(39265, [&] { WriteString(texte.c_str()); });
    ASSERT_EQ(courant.size(), texte.size() + 1);
    EXPECT_EQ(courant[0], texte.size());
}

class PolicesRemplacees : public ::testing::Test {
  protected:
    void SetUp() override
    {
        TeloFontRec rec = {};
        rec.id = 0xFFFF;
        strcpy(rec.name, "Nouvelle Police");
        TeloAddFont(&rec);
        FontEQProcessPreferenceFile("Vieille Police, Nouvelle Police\n");
        InitRapportPolices();
    }
    void TearDown() override
    {
        FontEQProcessPreferenceFile("");
        TeloDisposeFontList();
    }
    static std::string Lit(const std::string &texte)
    {
        const Octets o = EcritOctets(39265, [&] { WriteString(texte.c_str()); });
        char tampon[512] = {};
        EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { EXPECT_TRUE(ReadStringTexte(tampon, sizeof tampon)); }), 0);
        return tampon;
    }
};

TEST_F(PolicesRemplacees, AReplacedFontIsReportedOnceAndTheHeaderNamesTheNewOne)
{
    const std::string lu = Lit(TexteStyle());
    Lit(TexteStyle());
    EXPECT_STREQ(GetListePolicesRapport(kPoliceSubstituee), "Vieille Police=>Nouvelle Police");
    EXPECT_STREQ(GetListePolicesRapport(kPoliceManquante), "");
    ASSERT_TRUE(IsTexteStyle(lu.c_str()));
    EXPECT_NE(lu.find("Nouvelle Police\x03"), std::string::npos);
    EXPECT_EQ(lu.find("Vieille"), std::string::npos);
    EXPECT_EQ(lu.substr(lu.size() - 7), "\x02" "abcdef");
}

TEST_F(PolicesRemplacees, AFontWithoutReplacementIsReportedMissing)
{
    const std::string lu = Lit(TexteStyle("Police Inconnue"));
    EXPECT_STREQ(GetListePolicesRapport(kPoliceManquante), "Police Inconnue");
    EXPECT_EQ(lu.substr(lu.size() - 7), "\x02" "abcdef");
    // A plain text is read as it is, without any lookup.
    EXPECT_EQ(Lit("plain"), "plain");
}

TEST_F(PolicesRemplacees, AMalformedHeaderIsKeptAsItIs)
{
    // The byte after the end marker is not 0x02: the text comes back as it
    // was stored, so that the next save loses nothing.
    const std::string faux = std::string("\x01" "A" "1\x03" "1\x03" "\x82" "1\x03" "0\x03" "0\x03" "4\x03" "-1\x03" "X") +
                             "\x02" "abc";
    EXPECT_EQ(Lit(faux), faux);
}

} // namespace

}  // namespace bre_field_codecs_styles_test
