// Drawing a page: a piano score (two staves under a brace whose bar lines
// run through, a centred title, the default footer) laid out at 72 dpi,
// drawn into an offscreen in the layout view; the page numbers the drawing
// answers; and where a staff's name goes beside a system.
#include "SDESPAGE.h"
#include "PageImpressionTestSupport.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "DessinGroupes.h"
#include "DessinTestSupport.h"
#include "GroupesPortees.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "ObjetsPage.h"
#include "ObjetsPageAffichage.h"
#include "ReglagesGraphiques.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "Preferences.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TablesMesures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace sdespage_test {

namespace {

// The shared two-staff piano score laid out at 72 dpi.
class PagePiano : public PagesImpression {};

TEST_F(PagePiano, PageNumbersAnswered)
{
    Offscreen32 o(kLargeur, kHauteur);
    doc->offscreenDocument = o.port;
    EXPECT_EQ(MiseEnPagePage(doc, 0, 1, nbPages), 1);
    EXPECT_EQ(MiseEnPagePage(doc, nbPages, 1, nbPages), -nbPages);
    EXPECT_EQ(MiseEnPagePage(doc, (int16_t)(nbPages + 1), 1, nbPages), -nbPages);
    if (nbPages > 1) {
        EXPECT_EQ(MiseEnPagePage(doc, 1, 1, nbPages), 2);
    }
}

TEST_F(PagePiano, SystemsBracesBarLinesAndTitle)
{
    Offscreen32 o(kLargeur, kHauteur);
    doc->offscreenDocument = o.port;
    MiseEnPagePage(doc, 1, 1, nbPages);
    WritePortArtifact("page-piano", o.port, kLargeur, kHauteur);
    PageMiseEnPage *page = GetPageMiseEnPage(partition, 0);
    int systemes = 0;
    for (int16_t k = 0; k < GetNbElementsPage(page); k++) {
        ElementPageMep *e = GetElementPage(page, k);
        if (e->genre == kElementTitre) {
            // The title's ink is centred on the content.
            int gauche = kLargeur, droite = -1;
            for (int y = e->rectEcran.top; y < e->rectEcran.bottom; y++)
                for (int x = 0; x < kLargeur; x++)
                    if (Encre(o.port, x, y) > 300) {
                        gauche = std::min(gauche, x);
                        droite = std::max(droite, x);
                    }
            ASSERT_GE(droite, gauche);
            const Rect &c = page->contenuEcran;
            EXPECT_NEAR((gauche + droite + 1) / 2.0, (c.left + c.right) / 2.0, 2.0);
            continue;
        }
        if (e->genre != kElementSysteme)
            continue;
        systemes++;
        ASSERT_EQ(GetNbEntreesPortee(e), 2);
        Rect accolade;
        ASSERT_TRUE(GetRectSymboleGroupe(doc, e, 0, &accolade)) << k;
        uint32_t encre = 0, aGauche = 0;
        for (int y = accolade.top; y < accolade.bottom; y++) {
            for (int x = accolade.left; x < accolade.right; x++)
                encre += Encre(o.port, x, y) > 300;
            for (int x = accolade.left - 4; x < accolade.left; x++)
                aGauche += Encre(o.port, x, y) > 200;
        }
        EXPECT_GT(encre, (uint32_t)(accolade.bottom - accolade.top)) << k;
        EXPECT_EQ(aGauche, 0u) << k;
        // Every bar line crossing the upper staff (past the system's first
        // bar, whose header holds the opening clef and signatures) runs on
        // through the gap to the lower staff.
        const PorteeSysteme *p = (const PorteeSysteme *)*e->portees;
        const int yPortee = p[0].rectEcran.top + p[0].ligneBase - 9;
        const int yMilieu = (p[0].rectEcran.top + p[0].ligneBase + p[1].rectEcran.top + p[1].ligneBase - 24) / 2;
        int barres = 0;
        const int apresEntete = e->rectEcran.left + GetPositionMesure(partition, e->premiereMesure + 1) -
                                GetPositionMesure(partition, e->premiereMesure) - 2;
        for (int x = apresEntete; x < e->rectEcran.right - 1 && x < kLargeur; x++) {
            if (Encre(o.port, x, yPortee) <= 300)
                continue;
            barres++;
            EXPECT_GT(std::max(Encre(o.port, x - 1, yMilieu), Encre(o.port, x, yMilieu)), 300u)
                << "system " << k << " x " << x;
        }
        EXPECT_GE(barres, 1) << k;
        // The score's last system has no courtesy area after it.
        if (e->finMesure >= (*partition)->nbMesures) {
            uint32_t apres = 0;
            for (int y = p[0].rectEcran.top; y < p[1].rectEcran.bottom; y++)
                for (int x = e->rectEcran2.right + 3; x < e->rectEcran2.right + 20 && x < kLargeur; x++)
                    apres += Encre(o.port, x, y) > 60;
            EXPECT_EQ(apres, 0u);
        }
    }
    EXPECT_GE(systemes, 2);
}

// A page object's item is drawn with the page: a filled black rectangle in
// its screen rectangle, every pixel outside it as without the object.
TEST_F(PagePiano, PageObjectsAreDrawnWithTheirPage)
{
    Offscreen32 sans(kLargeur, kHauteur);
    doc->offscreenDocument = sans.port;
    MiseEnPagePage(doc, 1, 1, nbPages);

    const int32_t i = AjouteObjetPage(doc, 4); // filled rectangle
    ASSERT_GE(i, 0);
    ((ObjetPage *)*(*partition)->objetsPage + i)->couleur = 0;
    const Rect &c = GetPageMiseEnPage(partition, 0)->contenuEcran;
    ElementPageMep e;
    memset(&e, 0, sizeof e);
    e.genre = kElementObjetPage;
    e.rectEcran = Rect{(int16_t)(c.bottom - 30), (int16_t)(c.right - 40), (int16_t)(c.bottom - 10), (int16_t)(c.right - 10)};
    SetIndexObjetItem(&e, i);
    ASSERT_GE(AjouteElementPage(partition, 0, &e, 0, false), 0);

    Offscreen32 avec(kLargeur, kHauteur);
    doc->offscreenDocument = avec.port;
    MiseEnPagePage(doc, 1, 1, nbPages);
    WritePortArtifact("page-object", avec.port, kLargeur, kHauteur);
    const Rect &r = e.rectEcran;
    EXPECT_EQ(Encre(avec.port, (r.left + r.right) / 2, (r.top + r.bottom) / 2), 765u);
    int autres = 0;
    for (int y = 0; y < kHauteur; y++)
        for (int x = 0; x < kLargeur; x++) {
            const bool dedans = x >= r.left - 1 && x <= r.right && y >= r.top - 1 && y <= r.bottom;
            if (!dedans && Encre(avec.port, x, y) != Encre(sans.port, x, y))
                autres++;
        }
    EXPECT_EQ(autres, 0);
}

// Pixels of the big bar numbers' face colour (0xC4E0D0) inside a rectangle.
int PixelsNumerosFond(GrafPtr port, const Rect &r, int largeur, int hauteur)
{
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    int n = 0;
    for (int y = std::max<int>(0, r.top); y < std::min<int>(r.bottom, hauteur); y++)
        for (int x = std::max<int>(0, r.left); x < std::min<int>(r.right, largeur); x++) {
            const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
            const bool bgr = p[2] == 0xC4 && p[1] == 0xE0 && p[0] == 0xD0;
            const bool rgb = p[0] == 0xC4 && p[1] == 0xE0 && p[2] == 0xD0;
            n += bgr || rgb;
        }
    return n;
}

// The document's switch puts the big faint numbers behind every system of
// the page it draws; off (as a new document has it) the page has none.
TEST_F(PagePiano, TheBigBarNumbersSwitchShowsThemBehindEverySystem)
{
    EXPECT_FALSE(GetGrosNumerosMesuresDocument(doc));
    std::vector<Rect> systemes;
    PageMiseEnPage *page = GetPageMiseEnPage(partition, 0);
    for (int16_t k = 0; k < GetNbElementsPage(page); k++)
        if (GetElementPage(page, k)->genre == kElementSysteme)
            systemes.push_back(GetElementPage(page, k)->rectEcran);
    ASSERT_GE(systemes.size(), 2u);
    for (const bool affiches : {false, true}) {
        SetGrosNumerosMesuresDocument(doc, affiches);
        EXPECT_EQ(GetGrosNumerosMesuresDocument(doc), affiches);
        Offscreen32 o(kLargeur, kHauteur);
        doc->offscreenDocument = o.port;
        MiseEnPagePage(doc, 1, 1, nbPages);
        if (affiches)
            WritePortArtifact("page-gros-numeros", o.port, kLargeur, kHauteur);
        for (size_t k = 0; k < systemes.size(); k++) {
            const Rect &r = systemes[k];
            const Rect grand = {(int16_t)(r.top - 10), r.left, (int16_t)(r.bottom + 10), r.right};
            if (affiches)
                EXPECT_GT(PixelsNumerosFond(o.port, grand, kLargeur, kHauteur), 50) << k;
            else
                EXPECT_EQ(PixelsNumerosFond(o.port, grand, kLargeur, kHauteur), 0) << k;
        }
        doc->offscreenDocument = nullptr;
    }
}

TEST_F(PagePiano, BigBarNumbersAreCentredInTheirBars)
{
    Offscreen32 o(kLargeur, kHauteur);
    doc->offscreenDocument = o.port;
    PageMiseEnPage *page = GetPageMiseEnPage(partition, 0);
    ElementPageMep *systeme = nullptr;
    for (int16_t k = 0; k < GetNbElementsPage(page) && !systeme; k++)
        if (GetElementPage(page, k)->genre == kElementSysteme)
            systeme = GetElementPage(page, k);
    ASSERT_NE(systeme, nullptr);
    DessineNumerosFondMesures(doc, systeme, GetDebutMesure(partition, systeme->premiereMesure),
                              GetDebutMesure(partition, systeme->finMesure));
    WritePortArtifact("numeros-fond", o.port, kLargeur, kHauteur);
    // Each bar's ink lies within its own bar, about its middle (centred by
    // advance width: a digit's ink sits off its advance by a few pixels).
    const int32_t x0 = GetPositionMesure(partition, systeme->premiereMesure);
    for (int16_t b = systeme->premiereMesure; b < systeme->finMesure; b++) {
        const int gauche = systeme->rectEcran.left + GetPositionMesure(partition, b) - x0;
        const int droite = gauche + GetLargeurMesure(partition, b);
        int premier = kLargeur, dernier = -1;
        for (int y = systeme->rectEcran.top; y < systeme->rectEcran.bottom + 10; y++)
            for (int x = gauche; x < droite && x < kLargeur; x++)
                if (Encre(o.port, x, y) > 30) {
                    premier = std::min(premier, x);
                    dernier = std::max(dernier, x);
                }
        ASSERT_GE(dernier, premier) << b;
        EXPECT_NEAR((premier + dernier) / 2.0, (gauche + droite) / 2.0, (droite - gauche) / 16.0) << b;
        EXPECT_LE(dernier - premier, (droite - gauche) / 2 + 4) << b;
    }
}

TEST(NomsPortees, NameBesideTheSystem)
{
    PrepareMusique();
    InitPreferences();
    SetResolution(72);
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
    PorteeHdl portee = GetPortee(partition, 0);
    (*portee)->nom[0] = 0;
    (*portee)->nom2[0] = 0;
    ElementPageMep systeme;
    memset(&systeme, 0, sizeof systeme);
    systeme.rectEcran2 = {100, 200, 180, 500};
    systeme.premierSysteme = 1;
    Rect r;
    int16_t rotation = 0;
    // No names: nothing shown.
    GetRectNomPortee(portee, &systeme, 100, 0, &r, &rotation);
    EXPECT_TRUE(EmptyRect(&r));
    strcpy((*portee)->nom, "Piano");
    (*portee)->styleNom.taille = 12;
    // The long name shows on later systems too when the short one is empty.
    systeme.premierSysteme = 0;
    GetRectNomPortee(portee, &systeme, 100, 0, &r, &rotation);
    ASSERT_FALSE(EmptyRect(&r));
    // Justification 0 ends the name at the reference x: the system's left
    // less the groups' width (2 without groups).
    EXPECT_EQ(r.right, 198);
    const int16_t largeur = (int16_t)(r.right - r.left);
    GetRectNomPortee(portee, &systeme, 100, -1, &r, &rotation);
    EXPECT_EQ(r.left, 198);
    GetRectNomPortee(portee, &systeme, 100, 1, &r, &rotation);
    EXPECT_EQ(r.left, 198 - largeur / 2);
    strcpy((*portee)->nom2, "Pno.");
    GetRectNomPortee(portee, &systeme, 100, 0, &r, &rotation);
    EXPECT_LT(r.right - r.left, largeur);
    LibereDocumentNatif(doc);
}

TEST(NomsPortees, OffsetsOfOlderFilesMoveByTheStyledMeasure)
{
    PrepareMusique();
    InitPreferences();
    SetResolution(72);
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
    PorteeHdl portee = GetPortee(partition, 0);
    (*portee)->nom[0] = 0;
    (*portee)->nom2[0] = 0;
    const uint16_t x = 3, y = 5;
    for (uint16_t *positions : {(*portee)->positionsNom, (*portee)->positionsNom2}) {
        positions[0] = x;
        positions[1] = y;
    }
    // Empty names measure 0 either way: only the old 6-unit margin goes,
    // and the short name rises by 4.
    CorrigeDecalagesNomsPortee(portee);
    EXPECT_EQ((int16_t)(*portee)->positionsNom[0], -3);
    EXPECT_EQ((int16_t)(*portee)->positionsNom[1], 5);
    EXPECT_EQ((int16_t)(*portee)->positionsNom2[0], -3);
    EXPECT_EQ((int16_t)(*portee)->positionsNom2[1], 1);
    // A plain name measures about the same in both engines.
    strcpy((*portee)->nom, "Piano");
    (*portee)->styleNom.taille = 12;
    (*portee)->positionsNom[0] = x;
    CorrigeDecalagesNomsPortee(portee);
    EXPECT_NEAR((int16_t)(*portee)->positionsNom[0], 3 - 6, 2);
    CorrigeDecalagesNomsPortee(nullptr);
    LibereDocumentNatif(doc);
}

} // namespace

}  // namespace sdespage_test
