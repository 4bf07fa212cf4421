// The viewer's toolbar layout, band heights, hit-test without a toolbar and
// the fitting of the bands into a small window.
#include "PlugInBoutons.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"

#include <gtest/gtest.h>

namespace plug_in_boutons_test {

namespace {

struct BoutonsPlugInTest : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    void SetUp() override
    {
        PlugInCreeInstance(nullptr);
        Rect r = {0, 0, 400, 700};
        PlugInSetRect(&r);
    }
    void TearDown() override { PlugInDisposeFenetre(); }
    void Presents(int n)
    {
        for (int i = 0; i < kNbCommandesPlugIn; i++)
            etat->commandes[i].presente = i < n;
    }
    void Largeur(int16_t droite)
    {
        Rect r = {0, 0, 400, droite};
        PlugInSetRect(&r);
    }
};

TEST_F(BoutonsPlugInTest, RowsAndButtonWidthByStyleAndWidth)
{
    struct Cas {
        int presents;
        uint32_t style;
        int16_t largeur;
        uint16_t rangees, parRangee, largeurBouton;
    } cas[] = {
        {30, 3, 700, 2, 15, 46},  // 27 wide gives two rows: 24 wide, stretched
        {10, 3, 700, 1, 10, 70},  // one row at 27: stretched
        {30, 3, 20, 30, 1, 27},   // narrower than one button: one a row
        {30, 0, 700, 2, 15, 46},  // text buttons, 32 wide
        {30, 0, 1000, 1, 30, 33},
        {5, 2, 100, 3, 2, 50},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << c.presents << " in style " << c.style << " on " << c.largeur);
        etat->styleBarre = c.style;
        Presents(c.presents);
        Largeur(c.largeur);
        PlugInDispositionBoutons(etat);
        EXPECT_EQ(c.rangees, etat->nbRangees);
        EXPECT_EQ(c.parRangee, etat->boutonsParRangee);
        EXPECT_EQ(c.largeurBouton, etat->largeurBouton);
    }
    // The second row starts under the first, after the title band.
    etat->styleBarre = 3;
    Presents(30);
    Largeur(700);
    PlugInDispositionBoutons(etat);
    Rect r;
    PlugInRectBouton(etat, 15, &r);
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(20 + 4 + 22, r.top);
    EXPECT_EQ(46, r.right);
    EXPECT_EQ(20 + 4 + 2 * 22 + 4, PlugInHauteurTitre(etat) + PlugInHauteurBoutons(etat));
}

TEST_F(BoutonsPlugInTest, NoPresentButtonLeavesOnlyTheMargins)
{
    etat->styleBarre = 3;
    Presents(0);
    PlugInDispositionBoutons(etat);
    EXPECT_EQ(8, PlugInHauteurBoutons(etat));
    etat->menuMontre = 0;
    EXPECT_EQ(0, PlugInHauteurBoutons(etat));
    // The time bar takes two rows with a playing-order copy.
    EXPECT_EQ(16, PlugInHauteurBarreTemps(etat));
}

TEST_F(BoutonsPlugInTest, WithoutAToolbarEveryPointPlaysOrStops)
{
    etat->menuMontre = 0;
    uint8_t etatBouton = 9;
    Point loin = {300, 500};
    EXPECT_EQ(kCmdJoue, PlugInTrouveBouton(etat, loin, false, &etatBouton));
    EXPECT_EQ(0, etatBouton);
    PlugInSetJoue(etat);
    EXPECT_EQ(kCmdStop, PlugInTrouveBouton(etat, loin, false, nullptr));
    PlugInSetJoue(nullptr);
    etat->commandeLecture = 0;
    EXPECT_EQ(-1, PlugInTrouveBouton(etat, loin, false, nullptr));
}

TEST_F(BoutonsPlugInTest, TheHitTestSkipsDisabledButtonsUnlessAsked)
{
    etat->styleBarre = 3;
    PlugInMajBoutons(etat);
    ASSERT_TRUE(etat->commandes[kCmdJoue].presente);
    // Without a document, play is present and disabled.
    int16_t position = 0;
    for (int i = 0; i < kCmdJoue; i++)
        position = (int16_t)(position + etat->commandes[i].presente);
    Rect r;
    PlugInRectBouton(etat, position, &r);
    Point milieu = {(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
    EXPECT_EQ(-1, PlugInTrouveBouton(etat, milieu, false, nullptr));
    EXPECT_EQ(kCmdJoue, PlugInTrouveBouton(etat, milieu, true, nullptr));
}

TEST_F(BoutonsPlugInTest, SmallWindowsFallBackToSmallerBands)
{
    struct Cas {
        int16_t largeur, hauteur;
        uint32_t style;
        uint16_t hauteurTitre;
        uint8_t titre, pages, barreTemps;
    } cas[] = {
        {700, 40, 0, 14, 1, 0, 0},   // style 3 falls back to text buttons
        {700, 400, 3, 20, 1, 1, 1},
        {90, 400, 3, 20, 1, 1, 0},   // too narrow for the time bar
        {700, 100, 3, 20, 1, 0, 1},  // room for the bands only
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << c.largeur << " x " << c.hauteur);
        PlugInCreeInstance(nullptr);
        Rect r = {0, 0, c.hauteur, c.largeur};
        PlugInSetRect(&r);
        PlugInAdapteBandes(etat, c.largeur, c.hauteur);
        EXPECT_EQ(c.style, etat->styleBarre);
        EXPECT_EQ(c.hauteurTitre, etat->hauteurTitre);
        EXPECT_EQ(c.titre, etat->titreMontre);
        EXPECT_EQ(c.pages, etat->partitionMontree);
        EXPECT_EQ(c.barreTemps, etat->barreTempsMontree);
    }
}

} // namespace

}  // namespace plug_in_boutons_test
