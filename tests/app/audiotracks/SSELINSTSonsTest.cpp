// The sound numbers of the instrument dialog's lists: a family row and a
// bank, another drum set on the same note, the help line of a drum sound,
// and the maker's information page opened through the desktop's opener
// (a logging xdg-open on PATH).
#include "SSELINSTSons.h"

#include "BreCGI.h"
#include "BreFiles.h"
#include "OuvreurTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace sselinst_sons_test {

namespace {

// A pitched sound is program x 100 plus the bank with its two digits exchanged, the program being
// row x 8: row 1 with bank 5 gives 800 + 50 = 850. A drum sound is 20000 + set x 125 + note, so
// set 3 with note 34 gives 20409. Notes stop at 124, which keeps them from running into the next
// set's numbers.
TEST(NumerosSons, FamiliesBanksAndDrumSets)
{
    const struct {
        const char *cas;
        int32_t obtenu, attendu;
    } kCas[] = {
        {"row 3 with bank 12 x 128: program 24, the digits of 12 exchanged", IdSonFamille(3, 12 * 128), 2421},
        {"row 0 with bank 0", IdSonFamille(0, 0), 0},
        {"a bank's low part does not count", IdSonFamille(1, 5 * 128 + 77), 850},
        {"bank 99 x 128", IdSonFamille(15, 99 * 128), 12099},
        {"set 0, note 34", IdSonBatterie(0, 34), 20034},
        {"a note above 124", IdSonBatterie(2, 127), 20374},
        {"a set of 64 and above is not coded", IdSonBatterie(70, 36), 20036},
        {"another set keeps the note", IdSonAutreSet(3, 20034), 20409},
        {"from set 3 back to set 0", IdSonAutreSet(0, 20409), 20034},
        {"a pitched sound's family", CategorieSon(2421), 3},
        {"a drum sound's group", CategorieSon(20409), 163},
    };
    for (const auto &c : kCas)
        EXPECT_EQ(c.obtenu, c.attendu) << c.cas;
}

TEST(NumerosSons, TheHelpLineNamesTheSetAndTheNote)
{
    char texte[96];
    TexteAideSon(20034, texte, sizeof texte);
    EXPECT_STREQ(texte, "Internal Sound Base ID :20034 (Set : 0, Note 34)");
    // Room for eleven characters and the final zero: the text is cut, never written past the
    // buffer.
    char court[12];
    TexteAideSon(20034, court, sizeof court);
    EXPECT_STREQ(court, "Internal So");
}

TEST(NumerosSons, WithoutAServerNoPageOpens)
{
    // Installed even though no page should open, so that a wrong call would be logged and seen by
    // the last check.
    ouvreur::Ouvreur o;
    o.Installe();
    char adresse[256];
    // No server set: nothing to open.
    EXPECT_FALSE(AdresseInformationsSon(2421, 1, adresse, sizeof adresse));
    EXPECT_FALSE(OuvreInformationsSon(2421));
    EXPECT_TRUE(o.Appels().empty());
}

TEST(NumerosSons, TheInformationPageAsksInTheInterfacesLanguage)
{
    // Writes the server into the preferences file, where the address is then looked up.
    FILE *f = OuvreFichierPrefs(kFichierInternet, "w");
    ASSERT_NE(f, nullptr);
    fputs("DebutInternet\n\tServeurEditeur \"maker.example:8080\"\n\tServeurPartage \"\"\nFinInternet\n", f);
    fclose(f);
    ouvreur::Ouvreur o;
    o.Installe();
    char adresse[256];
    // A language argument of 0 asks for the page in French; OuvreInformationsSon below takes the
    // interface's language, here English.
    ASSERT_TRUE(AdresseInformationsSon(2421, 0, adresse, sizeof adresse));
    EXPECT_STREQ(adresse, "http://maker.example:8080/cgi-bin/instrumentinfo/instrumentinfo.pl?lang=FR&id=2421");
    char petit[20];
    EXPECT_FALSE(AdresseInformationsSon(2421, 1, petit, sizeof petit)) << "an address cut short is not opened";
    ASSERT_TRUE(OuvreInformationsSon(2421));
    const auto appels = o.Appels();
    // One call with a single argument: the address reaches the opener whole, its ? and & not split
    // or interpreted on the way.
    ASSERT_EQ(appels.size(), 1u);
    ASSERT_EQ(appels[0].size(), 1u);
    EXPECT_EQ(appels[0][0], "http://maker.example:8080/cgi-bin/instrumentinfo/instrumentinfo.pl?lang=EN&id=2421");
}

} // namespace

}  // namespace sselinst_sons_test
