// The browser window's rules that need no window: a column title's click
// sorts here when every row is listed and asks the service otherwise, the
// column under a header position and its border, dragged widths, and the
// list's width however wide the window.
#include "BreNavigateurVantrel.h"

#include "BreCGI.h"
#include "BreFiles.h"
#include "BreVantrelRecherche.h"
#include "BreVantrelReglages.h"
#include "BreVantrelResultats.h"
#include "KitAnglaisTestSupport.h"
#include "WebStubTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace bre_navigateur_vantrel_test {

namespace {

// A reply of `lignes` rows out of `total`.
std::string Reponse(int lignes, int total)
{
    std::string r = "#OK " + std::to_string(total) + "\\n";
    for (int i = 0; i < lignes; i++)
        r += std::to_string(i) + "|" + std::to_string(i % 100) + "|h/f" + std::to_string(i) + ".mid||f.mid\\n";
    return "[{\"path\": \"/cgi-bin/vantrel/search.pl\", \"prefix\": true, \"body\": \"" + r + "\"}]";
}

} // namespace

struct VantrelWindow : AvecKitAnglais {
    webstub::WebStub serveur;
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        ASSERT_TRUE(serveur.Demarre()) << serveur.p.Stderr();
        FILE *f = OuvreFichierPrefs(kFichierInternet, "w");
        ASSERT_NE(f, nullptr);
        fprintf(f, "DebutInternet\n\tServeurPartage \"%s\"\nFinInternet\n", serveur.hote.c_str());
        fclose(f);
        ChargeReglagesVantrel();
    }
    void TearDown() override
    {
        LibereListeResultats();
        serveur.Arrete();
    }
};

TEST_F(VantrelWindow, AColumnClickAsksTheServiceOnlyWhenRowsAreMissing)
{
    const struct {
        int lignes, total;
        size_t requetes;
    } cas[] = {{100, 2500, 2}, {40, 40, 1}};
    for (const auto &c : cas) {
        serveur.Script(Reponse(c.lignes, c.total));
        const size_t avant = serveur.Journal().size();
        LanceRechercheVantrel();
        ASSERT_EQ(GetNbResultats(), c.lignes);
        // Column 2 is the title: the sort kind becomes 2.
        TrieParColonneVantrel(2);
        EXPECT_EQ(ReglagesVantrel.typeTri, 2);
        EXPECT_EQ(serveur.Journal().size() - avant, c.requetes) << c.lignes << " of " << c.total;
        ReglagesVantrel.typeTri = 1;
    }
    // The column already sorting inverts the direction; another keeps it.
    const uint8_t sens = ReglagesVantrel.sensTri;
    TrieParColonneVantrel(1);
    EXPECT_EQ(ReglagesVantrel.sensTri, !sens);
    EXPECT_EQ(ReglagesVantrel.typeTri, 1);
    TrieParColonneVantrel(3);
    EXPECT_EQ(ReglagesVantrel.sensTri, !sens);
    EXPECT_EQ(ReglagesVantrel.typeTri, 3);
}

TEST(VantrelHeader, ColumnsAreFoundAndDraggedWithinTheirLimits)
{
    ColonnesParDefautVantrel();
    // Shown: kind 24, relevance 40, title 180, site 120 (date hidden) ...
    Boolean bord = false;
    EXPECT_EQ(TrouveColonneVantrel(4 + 10, &bord), 0);
    EXPECT_FALSE(bord);
    EXPECT_EQ(TrouveColonneVantrel(4 + 24 + 40 - 3, &bord), 1);
    EXPECT_TRUE(bord);
    EXPECT_EQ(TrouveColonneVantrel(4 + 64 + 180 + 120 + 1, &bord), 5) << "the hidden date is passed over";
    EXPECT_EQ(TrouveColonneVantrel(4 + 5000, &bord), -1);
    EXPECT_EQ(LargeurColonneGlissee(2, -300), 16);
    EXPECT_EQ(LargeurColonneGlissee(2, 5000), 600);
    EXPECT_EQ(LargeurColonneGlissee(2, 64 + 100), 100);
    for (int16_t w : {760, 1200, 4000})
        EXPECT_LE(LargeurListeVantrel(w, 10, 150), 800) << w;
    EXPECT_EQ(LargeurListeVantrel(760, 10, 150), 600);
}

TEST(VantrelHeader, ADraggedColumnTakesItsTargetsPlace)
{
    const struct {
        int16_t de, a;
        const char *ordre;
    } cas[] = {{5, 0, "051234678"}, {1, 3, "023145678"}, {6, 2, "016234578"}, {2, 2, "012345678"}};
    for (const auto &c : cas) {
        ColonnesParDefautVantrel();
        DeplaceColonneVantrel(c.de, c.a);
        std::string ordre;
        for (const ColonneVantrel &col : ReglagesVantrel.columns)
            ordre += std::to_string(col.type);
        EXPECT_EQ(ordre, c.ordre) << c.de << " to " << c.a;
    }
}

}  // namespace bre_navigateur_vantrel_test
