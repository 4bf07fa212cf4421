// The linear view: its extent and scroll maxima (none across for a score
// narrower than the view), and its play cursor: the view stays at 0 until
// the played time reaches the middle, then the cursor stays there and the
// staves move; a time shown again draws nothing.
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "PixelTestSupport.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInDessin.h"
#include "PlugInLineaire.h"
#include "QuickDraw.h"
#include "SPOLMUSI.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace plug_in_lineaire_test {

namespace {

std::string Airs(int mesures)
{
    std::string abc = "X:1\nT:Line\nM:4/4\nL:1/8\nK:G\n";
    for (int i = 0; i < mesures; i++)
        abc += "GABc dBAG|";
    return abc + "]\n";
}

struct LineairePlugInTest : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    GrafPort *port = nullptr;
    SDoc *doc = nullptr;
    void SetUp() override
    {
        StartPixelTests();
        UsePrivateFontConfig();
        TeloGetFontList();
        InitPoliceMusique();
        PlugInCreeInstance(nullptr);
        etat->titreMontre = etat->menuMontre = etat->barreTempsMontree = 0;
        Rect r = {0, 0, 300, 800};
        PlugInSetRect(&r);
        port = NewOffscreen(800, 300);
        _SetPort(port);
    }
    void TearDown() override
    {
        etat->document = nullptr;
        if (doc)
            LibereDocumentNatif(doc);
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
        PlugInDisposeFenetre();
    }
    void Ouvre(int mesures)
    {
        const std::string chemin = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/line" + std::to_string(mesures) + ".abc";
        FILE *f = fopen(chemin.c_str(), "w");
        ASSERT_NE(nullptr, f);
        fputs(Airs(mesures).c_str(), f);
        ASSERT_EQ(0, fclose(f));
        doc = OuvreDocumentNatifChemin(chemin.c_str());
        ASSERT_NE(nullptr, doc);
        etat->document = doc;
        etat->documentAffiche = 1;
        etat->partitionMontree = 1;
        etat->vueLineaire = 1;
        PlugInDessineFenetreLineaire(etat);
        ASSERT_TRUE(etat->lineairePrepare);
    }
};

TEST_F(LineairePlugInTest, AScoreNarrowerThanTheViewHasNoHorizontalBar)
{
    ASSERT_NO_FATAL_FAILURE(Ouvre(2));
    EXPECT_GT(etat->etendueContenu.right, 0);
    EXPECT_LT(etat->etendueContenu.right, 800);
    EXPECT_EQ(-1, etat->maximumH);
    EXPECT_GT(etat->hauteurPortees, 0);
    etat->document = nullptr;
    LibereDocumentNatif(doc);
    doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(Ouvre(80));
    EXPECT_GT(etat->maximumH, 0);
    EXPECT_EQ(etat->etendueContenu.right - (800 - 14 - 28) - 28, etat->maximumH);
}

TEST_F(LineairePlugInTest, TheCursorReachesTheMiddleThenTheStavesMove)
{
    ASSERT_NO_FATAL_FAILURE(Ouvre(80));
    // Early: the view stays at 0.
    EXPECT_TRUE(PlugInSuitLectureLineaire(etat, 161280 / 2));
    EXPECT_EQ(0, etat->positionH);
    EXPECT_EQ(161280 / 2, PlugInDernierTempsLineaire());
    // Well past the middle: the view scrolls, the cursor sits 4 pixels
    // right of the middle, 8 wide, green over the staves.
    EXPECT_TRUE(PlugInSuitLectureLineaire(etat, 161280 * 20));
    EXPECT_GT(etat->positionH, 0);
    Rect V;
    PlugInRectPagesVisibles(etat, &V);
    const int milieu = V.left + (V.right - V.left) / 2;
    const Px dans = Get(port, milieu + 8, V.top + 5), hors = Get(port, milieu + 14, V.top + 5);
    EXPECT_GT(dans.g, dans.r + 40) << "green cursor";
    EXPECT_LT(hors.g, hors.r + 20);
    // The same time again: nothing drawn.
    Set(port, milieu + 8, V.top + 5, Px{0, 0, 255, 255});
    EXPECT_TRUE(PlugInSuitLectureLineaire(etat, 161280 * 20));
    EXPECT_EQ((Px{0, 0, 255, 255}), Get(port, milieu + 8, V.top + 5));
    // The view not prepared: the page view shows the time.
    etat->lineairePrepare = 0;
    EXPECT_FALSE(PlugInSuitLectureLineaire(etat, 161280 * 21));
}

} // namespace

}  // namespace plug_in_lineaire_test
