// Note mark shapes: hidden marks by view, the dot's radius, the trill's
// wave count, a sheet of every kind, colours, frames, the arpeggio arrow
// alone, and the mark texts' sizes and positions.
#include "DessinMarquesNotes.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "DessinTestSupport.h"
#include "ModeleTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "SMARQUES.h"
#include "TextState.h"
#include "MusiqueTestSupport.h"
#include "QuickDraw.h"
#include "ReglagesGraphiques.h"
#include "SDESSIN.h"
#include "SRESOLUT.h"

#include <gtest/gtest.h>

#include <cstring>

namespace dessin_marques_notes_test {

TEST(MarquesNotes, HiddenMarksShowInTheNormalViewAndOnRequestInPageView)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 1, 1);
    struct Cas {
        uint32_t mode;
        uint8_t option;
        bool montre;
    } cas[] = {{0, 0, true}, {1, 0, false}, {1, 1, true}, {2, 1, false}, {3, 1, false}};
    for (const Cas &c : cas) {
        (*partition)->modeAffichage = c.mode;
        doc->optionAffichage = c.option;
        EXPECT_EQ((bool)AfficheMarquesCachees(partition), c.montre) << c.mode << " " << (int)c.option;
    }
    (*partition)->modeAffichage = 0;
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

TEST(MarquesNotes, DotRadiusFollowsGlyphSizeAndResolutionButNeverVanishes)
{
    const int16_t avant = GetResolution();
    const ReglagesGraphiques reglages = ReglagesGraphiquesCourants;
    InitReglagesGraphiques(&ReglagesGraphiquesCourants);
    SetResolution(72);
    EXPECT_EQ(RayonPointMarque(72), 1);  // 1.25
    EXPECT_EQ(RayonPointMarque(10), 1);  // 0.17, raised
    SetResolution(300);
    EXPECT_EQ(RayonPointMarque(72), 5);  // 5.2
    SetResolution(avant);
    ReglagesGraphiquesCourants = reglages;
}

TEST(MarquesNotes, TrillWavesFollowTheAttachmentLength)
{
    PrepareMusique();
    GrafPtr port = CreeOffscreenProfondeur(200, 60, 32);
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(port);
    TextFontMusique();
    EXPECT_EQ(DessineTrilleMarque(0, nullptr, 10, 40), 1);
    AttributsElement a;
    memset(&a, 0, sizeof a);
    EXPECT_EQ(DessineTrilleMarque(105, &a, 10, 40), 0);
    a.parametresTrille[0] = 3;
    EXPECT_EQ(DessineTrilleMarque(0, &a, 10, 40), 3);
    _SetPort(avant);
    LibereOffscreen(&port);
}

namespace {

// A staff of glyph size 72 at 72 dpi in a score, the music font ready and
// a white 32-bit port current.
struct FeuilleMarques {
    PartitionHdl partition;
    PorteeHdl portee;
    Offscreen32 o;
    FeuilleMarques(int16_t l, int16_t h) : o(l, h)
    {
        PrepareMusique();
        TeloInitColorManager();
        SetResolution(72);
        InitReglagesGraphiques(&ReglagesGraphiquesCourants);
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(2, {4, 4}));
        portee = NouvellePortee(partition, kPorteeStandard);
        (*portee)->taillePortee = 72;
        (*portee)->grisee = 0;
        (*portee)->interligneFenetre = 6;
        _SetPort(o.port);
    }
    ~FeuilleMarques() { DisposePartition(partition); }
    void Dessine(MarqueElement *m, AttributsElement *a, float x, float y, PorteeHdl p)
    {
        SelectPoliceMusique(p, 72);
        DessineMarque(p, 0, nullptr, m, a, x, y, x, y, 72);
    }
    int Encres(int l, int t, int r, int b, uint32_t seuil = 150)
    {
        int n = 0;
        for (int y = t; y < b; y++)
            for (int x = l; x < r; x++)
                n += Encre(o.port, x, y) > seuil;
        return n;
    }
    // The colour of a pixel, red, green, blue.
    void Couleur(int x, int y, uint8_t rgb[3])
    {
        uint32_t ligne;
        const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(o.port, nullptr, &ligne, nullptr);
        const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
        rgb[0] = p[2];
        rgb[1] = p[1];
        rgb[2] = p[0];
    }
};

bool SansForme(uint16_t g) { return g == 0 || g == 47 || g == 48 || (g >= 77 && g <= 82); }

} // namespace

// One cell per kind; the kinds without shape leave theirs white and every
// other kind inks its own.
TEST(MarquesNotes, SheetOfEveryKind)
{
    const int kCol = 12, kCase = 60;
    FeuilleMarques f(kCol * kCase, 10 * kCase);
    AttributsElement a;
    InitAttributsElement(f.portee, &a);
    a.parametresTrille[0] = 2;
    a.arpegeDernier = 3;
    a.arpegeValeur = 1;
    std::vector<uint16_t> genres;
    for (uint16_t g = 0; g <= 112; g++)
        genres.push_back(g);
    genres.push_back(1000);
    for (size_t k = 0; k < genres.size(); k++) {
        MarqueElement m;
        InitMarque(&m, genres[k]);
        if (genres[k] == 99 || genres[k] == 100)
            strcpy((char *)m.donnees, "dolce");
        if (genres[k] == 112)
            strcpy((char *)m.donnees, "12");
        const int cx = (int)(k % kCol) * kCase, cy = (int)(k / kCol) * kCase;
        f.Dessine(&m, &a, (float)cx + 22, (float)cy + 30, f.portee);
    }
    WritePortArtifact("marques-notes.png", f.o.port, kCol * kCase, 10 * kCase);
    for (size_t k = 0; k < genres.size(); k++) {
        const uint16_t g = genres[k];
        const int cx = (int)(k % kCol) * kCase, cy = (int)(k / kCol) * kCase;
        // The microtonal symbols draw through their own module.
        if (g == 1000)
            continue;
        const int n = f.Encres(cx + 1, cy + 1, cx + kCase - 1, cy + kCase - 1, 60);
        if (SansForme(g))
            EXPECT_EQ(n, 0) << "kind " << g;
        else
            EXPECT_GT(n, 0) << "kind " << g;
    }
}

TEST(MarquesNotes, FrameOfAShapelessMarkAndColoursOfHiddenAndOwnColourMarks)
{
    FeuilleMarques f(200, 100);
    MarqueElement m;
    InitMarque(&m, 47);
    EncadreMarque(&m) = 1;
    f.Dessine(&m, nullptr, 50, 50, f.portee);
    // The default rectangle (x, y - 4, x + 12, y + 4), framed in green.
    uint8_t c[3];
    f.Couleur(56, 46, c);
    EXPECT_LT(c[0], 60);
    EXPECT_GT(c[1], 100);
    EXPECT_LT(c[2], 60);
    EXPECT_EQ(f.Encres(51, 47, 61, 53, 60), 0);

    // A hidden dash is grey, a dash of its own colour (red) red.
    InitMarque(&m, 59);
    CacheMarque(&m) = 1;
    f.Dessine(&m, nullptr, 120, 30, f.portee);
    f.Couleur(120, 30, c);
    EXPECT_EQ(c[0], c[1]);
    EXPECT_EQ(c[1], c[2]);
    EXPECT_GT(c[0], 30);
    EXPECT_LT(c[0], 230);
    InitMarque(&m, 59);
    CouleurMarque(&m) = 35; // red in the standard table
    f.Dessine(&m, nullptr, 120, 70, f.portee);
    f.Couleur(120, 70, c);
    EXPECT_GT(c[0], 150);
    EXPECT_LT(c[1], 80);
}

TEST(MarquesNotes, ArpeggioWithoutWavesDrawsOnlyItsArrow)
{
    FeuilleMarques f(200, 100);
    AttributsElement a;
    InitAttributsElement(f.portee, &a);
    a.arpegeDernier = 0;
    a.arpegeValeur = 1;
    MarqueElement m;
    InitMarque(&m, 98);
    // Up arrow: above the anchor only (x' = x + 6).
    f.Dessine(&m, &a, 40, 50, f.portee);
    EXPECT_GT(f.Encres(40, 40, 54, 51), 0);
    EXPECT_EQ(f.Encres(0, 52, 100, 100), 0);
    // Down arrow: one step (R(68) x 72 / 720 = 6.8) below the anchor.
    a.arpegeInverse = 1;
    f.Dessine(&m, &a, 140, 50, f.portee);
    EXPECT_EQ(f.Encres(100, 0, 200, 56), 0);
    EXPECT_GT(f.Encres(140, 56, 154, 64), 0);
}

TEST(MarquesNotes, SmallCircleKeepsARadiusOfOneAndALostObjectShowsAG)
{
    FeuilleMarques f(200, 100);
    SetResolution(12); // 4 units make 0.67
    MarqueElement m;
    InitMarque(&m, 104);
    f.Dessine(&m, nullptr, 30, 30, f.portee);
    SetResolution(72);
    EXPECT_GT(f.Encres(28, 28, 33, 33, 60), 0);
    EXPECT_EQ(f.Encres(0, 0, 26, 100, 60) + f.Encres(35, 0, 100, 100, 60), 0);

    InitMarque(&m, 106);
    uint32_t id = 4321;
    memcpy(m.donnees, &id, 4);
    TailleMarque(&m) = 24;
    f.Dessine(&m, nullptr, 140, 50, f.portee);
    EXPECT_GT(f.Encres(120, 30, 160, 60), 20);
    float x, y;
    GetOrigineDernierTexteMarque(&x, &y);
    EXPECT_EQ(y, 54.0f);
    EXPECT_LT(x, 140.0f);
}

TEST(MarquesNotes, TextSizeDefaultsAndCircledTextsWithDescenders)
{
    FeuilleMarques f(200, 100);
    (*f.portee)->taillePortee = 24;
    EXPECT_EQ(PrepareStyleTexteMarque(f.portee, 0, 0, 0), 4.0f);
    (*f.portee)->taillePortee = 72;
    EXPECT_EQ(PrepareStyleTexteMarque(f.portee, 0, 0, 0), 9.0f);
    EXPECT_EQ(PrepareStyleTexteMarque(f.portee, 0, 0, 14), 14.0f);

    float x6, y6, xg, yg;
    DessineTexteCercleMarque(f.portee, "6", 0, 0, 50, 50, 18);
    GetOrigineDernierTexteMarque(&x6, &y6);
    DessineTexteCercleMarque(f.portee, "g", 0, 0, 150, 50, 18);
    GetOrigineDernierTexteMarque(&xg, &yg);
    TeloFontInfo info;
    PrepareStyleTexteMarque(f.portee, 0, 0, 18);
    GetFontMetrics(&info);
    ASSERT_GT(info.descent, 0);
    // Both origins lie near y 50, where a float's step is some 4e-6.
    EXPECT_NEAR(y6 - yg, info.descent / 2, 1e-4);
}

// The arch under a technique letter runs from x to x + width + 4 units
// whatever the glyphs: the ink the arch adds starts and ends there.
TEST(MarquesNotes, ArchSpansTheTextAndFourUnits)
{
    FeuilleMarques f(300, 100);
    const int16_t w = DessineTexteMarque(f.portee, "WWW", 0, 0, 40, 50, 20, false);
    Offscreen32 avec(300, 100);
    DessineTexteMarque(f.portee, "WWW", 0, 0, 40, 50, 20, true);
    int gauche = 1000, droite = -1;
    for (int y = 40; y < 100; y++)
        for (int x = 0; x < 300; x++)
            if (Encre(avec.port, x, y) > 300 && Encre(f.o.port, x, y) <= 300) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
    WritePortArtifact("marques-arc.png", avec.port, 300, 100);
    EXPECT_NEAR(gauche, 40, 3);
    EXPECT_NEAR(droite, 40 + w + 4, 3);
}

// A hidden copy of a chord's mark shows in the normal view only, in grey.
TEST(MarquesNotes, HiddenMarksOfAnElementShowOnlyInTheNormalView)
{
    FeuilleMarques f(100, 100);
    AjouteElements(f.portee, {{72, 40320, 0}});
    const int16_t j = AjouteMarqueElement(f.portee, 0, 60, 0, 0, 16, false);
    ASSERT_GE(j, 0);
    EltPortee e = ((EltPortee *)*(*f.portee)->elements)[0];
    ((MarqueElement *)*GetAttributsElementIndex(f.portee, 0)->marques)[j].coteHampe = 1;
    (*f.partition)->modeAffichage = 2;
    DessineMarquesElement(f.portee, 0, &e, 0, (int16_t)e.attributs, 50, 50);
    EXPECT_EQ(f.Encres(0, 0, 100, 100, 30), 0);
    (*f.partition)->modeAffichage = 0;
    DessineMarquesElement(f.portee, 0, &e, 0, (int16_t)e.attributs, 50, 50);
    uint8_t c[3];
    f.Couleur(50, 50, c);
    EXPECT_EQ(c[0], c[1]);
    EXPECT_EQ(c[1], c[2]);
    EXPECT_GT(c[0], 30);
    EXPECT_LT(c[0], 230);
}

// A circled text wider than high gets a circle as wide as the text.
TEST(MarquesNotes, WideCircledTextGetsACircleOfItsWidth)
{
    FeuilleMarques f(300, 120);
    const int16_t w = DessineTexteCercleMarque(f.portee, "123456", 0, 0, 150, 60, 18);
    ASSERT_GT(w, 40);
    int gauche = 1000, droite = -1;
    for (int x = 0; x < 300; x++)
        if (f.Encres(x, 0, x + 1, 120, 100)) {
            gauche = std::min(gauche, x);
            droite = std::max(droite, x);
        }
    EXPECT_NEAR(droite - gauche, w, 3);
    EXPECT_NEAR((gauche + droite) / 2, 150, 2);
}

}  // namespace dessin_marques_notes_test
