// The viewer's time bar: the knob over the played duration and kept where
// it was drawn while nothing plays, the bar selection's gestures, and the
// hover box's text, its place inside the bar and its erasing.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "CursorMouse.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Memory.h"
#include "PixelTestSupport.h"
#include "PlugInBarreTemps.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "QuickDraw.h"
#include "TimeManager.h"

#include <gtest/gtest.h>

#include <string>

namespace plug_in_barre_temps_test {

namespace {

bool Noir(const Px &p) { return p.r < 0x20 && p.g < 0x20 && p.b < 0x20; }

struct BarreTempsPlugInTest : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    GrafPort *port = nullptr;
    SDoc *doc = nullptr;
    void SetUp() override
    {
        StartPixelTests();
        PlugInCreeInstance(nullptr);
        etat->titreMontre = etat->menuMontre = 0;
        etat->barreTempsMontree = 1;
        Rect r = {0, 0, 300, 600};
        PlugInSetRect(&r);
        port = NewOffscreen(600, 300);
        _SetPort(port);
    }
    void TearDown() override
    {
        etat->suivi = nullptr;
        etat->document = nullptr;
        if (doc)
            LibereDocumentNatif(doc);
        if (etat->ordreJeu) {
            DisposeHandle(etat->ordreJeu);
            etat->ordreJeu = nullptr;
        }
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
        PlugInDisposeFenetre();
    }
    void Document()
    {
        doc = AlloueDocument();
        ASSERT_NE(nullptr, doc);
        etat->document = doc;
    }
    // A playing order: the bar gets its upper row of numbered bars.
    void DeuxRangees()
    {
        etat->ordreJeu = NewHandle(16);
        etat->nbEtapes = 1;
    }
    std::string Texte(int x, int y = 8)
    {
        char t[64];
        PlugInTexteBulleTemps(etat, x, y, t, sizeof t);
        return t;
    }
};

TEST_F(BarreTempsPlugInTest, TheKnobMapsTheDurationOverTheWidthLessItsOwn)
{
    EXPECT_EQ(210, PlugInXBarreTemps(10, 408, 50000, 100000));
    EXPECT_EQ(10, PlugInXBarreTemps(10, 408, 0, 100000));
    EXPECT_EQ(410, PlugInXBarreTemps(10, 408, 100000, 100000));
    // Nothing plays: the knob stays where it was last drawn.
    Rect T;
    PlugInRectBarreTemps(etat, &T);
    EXPECT_EQ(16, T.bottom - T.top);
    etat->dureeJouee = 100000;
    etat->dernierBouton = 123;
    PlugInDessineBarreTemps(etat, false);
    EXPECT_EQ(123, etat->dernierBouton);
    PlugInDessineBarreTemps(etat, true);
    EXPECT_EQ(123, etat->dernierBouton);
    DeuxRangees();
    PlugInRectBarreTemps(etat, &T);
    EXPECT_EQ(32, T.bottom - T.top);
}

TEST_F(BarreTempsPlugInTest, HoverTextsPadMinutesAndSeconds)
{
    struct Cas {
        uint32_t duree;
        int x;
        const char *attendu;
    } cas[] = {
        {251000, 300, " 2:05 (1/0)"},      // 125.5 s
        {100000, 0, " 0:00 (1/0)"},
        {12000000, 300, "100:00 (1/0)"},   // minutes above 99 in full
        {599000, 599, " 9:58 (1/0)"},
    };
    for (const Cas &c : cas) {
        etat->dureeJouee = c.duree;
        EXPECT_EQ(c.attendu, Texte(c.x)) << c.duree << " at " << c.x;
    }
    // The upper row of a two-row bar gives the bar alone.
    DeuxRangees();
    etat->dureeJouee = 251000;
    EXPECT_EQ("1/0", Texte(300, 4));
    EXPECT_EQ(" 2:05 (1/0)", Texte(300, 20));
}

TEST_F(BarreTempsPlugInTest, TheHoverBoxStaysInsideTheBarAndGoesWhenTheMouseLeaves)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    Document();
    // The box rises above the bar: the viewer starts lower in the port.
    Rect r = {40, 0, 300, 600};
    PlugInSetRect(&r);
    etat->dureeJouee = 251000;
    Rect T;
    PlugInRectBarreTemps(etat, &T);
    for (int16_t x : {(int16_t)(T.left + 1), (int16_t)300, (int16_t)(T.right - 1)}) {
        SCOPED_TRACE(x);
        TeloSetMousePosHV(x, (int16_t)(T.top + 5));
        PlugInDessineBulleTemps(etat, true);
        const Rect b = etat->boiteSurvol;
        ASSERT_FALSE(EmptyRect(&b));
        EXPECT_GE(b.left, T.left);
        EXPECT_LE(b.right, T.right);
        EXPECT_EQ(T.top - 2, b.bottom);
        // Black box, and its pointer under the mouse, never left of it.
        EXPECT_TRUE(Noir(Get(port, b.left + 1, b.top + 1)));
        const int px = std::max<int>(x, b.left);
        EXPECT_TRUE(Noir(Get(port, px, b.bottom + 1)));
        // White text inside.
        int blanc = 0;
        for (int y = b.top; y < b.bottom; y++)
            for (int h = b.left; h < b.right; h++)
                blanc += Get(port, h, y).r > 0xC0;
        EXPECT_GT(blanc, 20);
    }
    TeloSetMousePosHV(300, (int16_t)(T.bottom + 40));
    PlugInDessineBulleTemps(etat, true);
    EXPECT_TRUE(EmptyRect(&etat->boiteSurvol));
}

TEST_F(BarreTempsPlugInTest, SelectionGestures)
{
    Document();
    DeuxRangees();
    etat->nbMesures = 20;
    Rect T;
    PlugInRectBarreTemps(etat, &T);
    const Point haut = {(int16_t)(T.top + 4), 200}, bas = {(int16_t)(T.top + 20), 200};
    // A quick selecting click clears the selection.
    etat->premiereMesureSelection = 3;
    etat->derniereMesureSelection = 6;
    etat->lectureSelection = 1;
    ASSERT_TRUE(PlugInClicBarreTemps(etat, haut));
    ASSERT_EQ(&PlugInSuitBarreTemps, etat->suivi);
    PlugInSuitBarreTemps(etat, false);
    EXPECT_EQ(-1, etat->premiereMesureSelection);
    EXPECT_EQ(-1, etat->derniereMesureSelection);
    EXPECT_EQ(0, etat->lectureSelection);
    etat->suivi = nullptr;
    // A longer one orders the selection and plays it.
    etat->premiereMesureSelection = 8;
    etat->derniereMesureSelection = 2;
    ASSERT_TRUE(PlugInClicBarreTemps(etat, haut));
    const uint32_t t = TickCount();
    while (TickCount() - t <= (uint32_t)kDelaiClicCourt)
        Delay(1, nullptr);
    PlugInSuitBarreTemps(etat, false);
    EXPECT_EQ(2, etat->premiereMesureSelection);
    EXPECT_EQ(8, etat->derniereMesureSelection);
    EXPECT_EQ(1, etat->lectureSelection);
    etat->suivi = nullptr;
    // A seeking click while bars are selected only clears them.
    ASSERT_TRUE(PlugInClicBarreTemps(etat, bas));
    EXPECT_EQ(nullptr, etat->suivi);
    EXPECT_EQ(-1, etat->premiereMesureSelection);
    EXPECT_EQ(0, etat->lectureSelection);
    // Outside the bar, or with the bar hidden, the click is not taken.
    EXPECT_FALSE(PlugInClicBarreTemps(etat, Point{(int16_t)(T.bottom + 5), 200}));
    etat->barreTempsMontree = 0;
    EXPECT_FALSE(PlugInClicBarreTemps(etat, haut));
}

} // namespace

}  // namespace plug_in_barre_temps_test
