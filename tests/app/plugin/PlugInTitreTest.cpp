// The viewer's title band: the status text it assembles, control
// characters drawn as spaces, and nothing drawn while the toolbar is hidden.
#include "FontTestSupport.h"
#include "Offscreen.h"
#include "FontRegistry.h"
#include "PixelTestSupport.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInTitre.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace plug_in_titre_test {

namespace {

// Checks the status text and the drawn title of the one viewer state that GetEtatPlugIn hands out.
// The base fixture creates an instance, gives it a rectangle and the title "Minuet", and Texte
// returns the text built from whatever fields a test has set. BandePlugIn adds an offscreen port
// on top of that, so its tests compare pixels instead of strings. As the state is shared, each
// test sets the fields it depends on after SetUp.
struct TitrePlugInTest : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    void SetUp() override
    {
        PlugInCreeInstance(nullptr);
        // Rect fields run top, left, bottom, right, so this is 200 wide and 60 high, the size of
        // the port BandePlugIn opens.
        Rect r = {0, 0, 60, 200};
        PlugInSetRect(&r);
        snprintf(etat->titre, sizeof etat->titre, "Minuet");
    }
    void TearDown() override { PlugInDisposeFenetre(); }
    std::string Texte()
    {
        char t[kTailleTexteEtatPlugIn];
        RGBColor c;
        PlugInTexteEtat(etat, t, sizeof t, &c);
        return t;
    }
};

TEST_F(TitrePlugInTest, DurationsShowMinutesModuloAnHour)
{
    // 185000 ms is 185 s, shown as 03:05; 65 minutes lose their whole hour and leave 05:00; 999 ms
    // is cut to 0 s, not rounded up.
    struct Cas {
        uint32_t ms;
        const char *attendu;
    } cas[] = {{185000, "Minuet | (03:05) | page 1/2 |"},
               {65 * 60000, "Minuet | (05:00) | page 1/2 |"},
               {999, "Minuet | (00:00) | page 1/2 |"}};
    etat->afficheDuree = 1;
    etat->afficheTemps = 0;
    etat->nbPages = 2;
    for (const Cas &c : cas) {
        etat->dureeJouee = c.ms;
        EXPECT_EQ(c.attendu, Texte());
    }
    etat->afficheDuree = 0;
    etat->afficheTaille = 1;
    etat->tailleDocument = 5000;
    etat->partitionMontree = 0;
    snprintf(etat->nomVue, sizeof etat->nomVue, "Piano");
    // 5000 bytes over 1024 is 4.88, cut to 4Kb. The page part is gone although nbPages is still 2.
    EXPECT_EQ("Minuet | Piano | [4Kb] |", Texte());
}

TEST_F(TitrePlugInTest, ErrorsAndMissingFilesAreSaidInRed)
{
    char t[kTailleTexteEtatPlugIn];
    RGBColor c;
    // The title is still "Minuet" from SetUp, so this also shows that the error text replaces it.
    etat->erreurTelechargement = 1;
    etat->detailErreur = 1;
    snprintf(etat->nomFichier, sizeof etat->nomFichier, "a.zel");
    PlugInTexteEtat(etat, t, sizeof t, &c);
    EXPECT_STREQ("Download error on 'a.zel'.", t);
    EXPECT_EQ(0xF000, c.red);
    etat->erreurTelechargement = 0;
    etat->titre[0] = 0;
    PlugInTexteEtat(etat, t, sizeof t, &c);
    EXPECT_STREQ("<a.zel not found>", t);
    etat->enCache = 0;
    PlugInTexteEtat(etat, t, sizeof t, &c);
    EXPECT_STREQ("", t);
    EXPECT_EQ(0xA000, c.green);
}

struct BandePlugIn : TitrePlugInTest {
    GrafPtr port = nullptr;
    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        TitrePlugInTest::SetUp();
        StartPixelTests();
        port = NewOffscreen(200, 60);
        // A failed assertion here skips the test body but still runs TearDown, which is why
        // TearDown tests port before closing it.
        ASSERT_NE(nullptr, port);
        _SetPort(port);
        Fill(port, Grey(255));
        etat->styleBarre = 0;
    }
    void TearDown() override
    {
        // The port stops being the current one before it is closed, so no later drawing goes to a
        // closed port.
        _SetPort(nullptr);
        if (port)
            TeloClosePortOffscreen(port);
        TitrePlugInTest::TearDown();
    }
    std::vector<Px> Pixels()
    {
        std::vector<Px> v;
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 200; x++)
                v.push_back(Get(port, x, y));
        return v;
    }
};

TEST_F(BandePlugIn, ATabInTheTitleIsDrawnAsASpace)
{
    PlugInDessineTitre(etat, "Minuet\tin G");
    std::vector<Px> tab = Pixels();
    // Back to plain white, or the ink of the first drawing would remain and hide a difference in
    // the second.
    Fill(port, Grey(255));
    PlugInDessineTitre(etat, "Minuet in G");
    EXPECT_EQ(Pixels(), tab);
    // And the text is there: some pixel darker than the background.
    bool encre = false;
    // Two blank bands would compare equal too, so the match above proves something only if ink is
    // found.
    for (const Px &p : tab)
        encre = encre || p.r < 0x80;
    EXPECT_TRUE(encre);
}

TEST_F(BandePlugIn, WithTheToolbarHiddenTheBandShowsNoText)
{
    etat->menuMontre = 0;
    PlugInDessineEtat(etat);
    // SetUp filled the port with white, so a single pixel of another value means something was
    // drawn.
    for (const Px &p : Pixels())
        ASSERT_EQ(Grey(255), p);
}

} // namespace

}  // namespace plug_in_titre_test
