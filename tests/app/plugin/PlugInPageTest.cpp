// The viewer's page placement: the fit zoom with the paper margin, quarter
// turns before fitting, centring of a narrow page and scrolling of a wide
// one, the smoothed drawing through a larger offscreen, the colours of a
// facing pair; the rectangle turns the play bar uses.
#include "PixelTestSupport.h"
#include "Pictures.h"
#include "PlugInDessin.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInPage.h"
#include "PlugInSkins.h"
#include "QuickDraw.h"
#include "Shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace plug_in_page_test {

namespace {

struct PagePlugInTest : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    GrafPort *port = nullptr;
    void SetUp() override
    {
        StartPixelTests();
        PlugInCreeInstance(nullptr);
        // No bands: the page area is the viewer less one pixel all round.
        etat->titreMontre = etat->menuMontre = etat->barreTempsMontree = 0;
        Zone(616, 816);
        port = NewOffscreen(700, 900);
        _SetPort(port);
    }
    void TearDown() override
    {
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
        PlugInDisposeFenetre();
    }
    void Zone(int16_t largeur, int16_t hauteur)
    {
        Rect r = {0, 0, hauteur, largeur};
        PlugInSetRect(&r);
    }
    void Page(int16_t largeur, int16_t hauteur) { etat->rectPage = Rect{0, 0, hauteur, largeur}; }
    Rect Place(int16_t cote = 0, Handle image = nullptr)
    {
        Rect papier;
        PlugInDessinePage(etat, image, cote, &papier, false);
        return papier;
    }
};

TEST_F(PagePlugInTest, FitPageTakesTheSmallerRatioAfterTheMarginsAndTurnsFirst)
{
    struct Cas {
        int16_t largeur, hauteur;
        uint16_t rotation;
        double echelle;  // pixels per page unit
    } cas[] = {
        {2550, 3300, 0, std::min(568.0 / 2550, 768.0 / 3300)},  // width decides
        {2550, 2000, 0, std::min(568.0 / 2550, 768.0 / 2000)},  // a wide page
        {4000, 3300, 0, std::min(568.0 / 4000, 768.0 / 3300)},
        // A quarter turn fits the page's height across the area.
        {2550, 3300, 1, std::min(568.0 / 3300, 768.0 / 2550)},
        {2550, 3300, 3, std::min(568.0 / 3300, 768.0 / 2550)},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << c.largeur << " x " << c.hauteur << " turned " << c.rotation);
        Page(c.largeur, c.hauteur);
        etat->rotation = c.rotation;
        etat->antialiasing = 0;
        etat->modeAjustement = kModeAjustementPage;
        Place();
        EXPECT_EQ(kModeAjustementFait, etat->modeAjustement);
        const double large = (c.rotation & 1) ? c.hauteur : c.largeur;
        EXPECT_NEAR(c.echelle, etat->echelleH, 2.0 / large);
        EXPECT_NEAR(c.echelle * large, etat->pageCourante.right - etat->pageCourante.left, 2);
        // The page stands inside the area with its margin.
        EXPECT_GE(etat->pageCourante.left, 1 + 16 - 1);
        EXPECT_LE(etat->pageCourante.bottom, 815);
    }
}

TEST_F(PagePlugInTest, ANarrowPageIsCentredAWideOneScrollsFromTheLeftEdge)
{
    Page(2550, 3300);
    etat->modeAjustement = kModeAjustementAucun;
    etat->zoom = 0.5f;
    Place();
    const int largeur = etat->pageCourante.right - etat->pageCourante.left;
    EXPECT_EQ((614 - largeur) / 2, etat->centrageH);
    EXPECT_EQ(1 + etat->centrageH, etat->pageCourante.left);
    EXPECT_TRUE(etat->pageTient);

    // Three times the fit: wider than the area.
    etat->zoom = 3.0f;
    etat->maximumH = 100;
    etat->positionH = 0;
    Place();
    EXPECT_EQ(0, etat->centrageH);
    EXPECT_FALSE(etat->pageTient);
    EXPECT_EQ(1, etat->pageCourante.left);
    const int total = etat->pageCourante.right - etat->pageCourante.left;
    // Half the track along: the page moves left by half its width.
    etat->positionH = 50;
    Place();
    const int piste = 616 - 14 - 28;
    EXPECT_NEAR(1 - (double)total * 50 / piste, etat->pageCourante.left, 1);
}

// A page picture of black vertical lines one page unit wide.
Handle ImageLignes(const Rect &cadre)
{
    Handle image = OpenPicture(&cadre);
    ForeColor(33);
    for (int x = cadre.left + 10; x < cadre.right; x += 40) {
        Rect l = {cadre.top, (int16_t)x, cadre.bottom, (int16_t)(x + 12)};
        PaintRect(&l);
    }
    ClosePicture();
    return image;
}

// The ink along one row of the page: its darkness summed in columns, as
// the centre of each dark run.
std::vector<double> Centres(GrafPort *port, const Rect &page, int y)
{
    std::vector<double> centres;
    double somme = 0, poids = 0;
    for (int x = page.left; x <= page.right; x++) {
        const int encre = x < page.right ? 255 - Get(port, x, y).r : 0;
        if (encre > 40) {
            somme += (double)encre * x;
            poids += encre;
        } else if (poids > 0) {
            centres.push_back(somme / poids);
            somme = poids = 0;
        }
    }
    return centres;
}

TEST_F(PagePlugInTest, SmoothedDrawingKeepsTheLinesWhereTheDirectDrawingPutsThem)
{
    Page(2550, 3300);
    const Rect cadre = etat->rectPage;
    Handle image = ImageLignes(cadre);
    ASSERT_NE(nullptr, image);
    etat->modeAjustement = kModeAjustementPage;
    etat->antialiasing = 0;
    Fill(port, Grey(255));
    Place(0, image);
    const Rect page = etat->pageCourante;
    const int y = (page.top + page.bottom) / 2;
    const std::vector<double> direct = Centres(port, page, y);
    ASSERT_GT(direct.size(), 50u);
    for (uint32_t niveau : {1u, 2u}) {
        SCOPED_TRACE(niveau);
        etat->antialiasing = niveau;
        Fill(port, Grey(255));
        Place(0, image);
        EXPECT_TRUE(_EqualRect(&page, &etat->pageCourante));
        const std::vector<double> lisse = Centres(port, page, y);
        ASSERT_EQ(direct.size(), lisse.size());
        for (size_t i = 0; i < direct.size(); i++)
            EXPECT_NEAR(direct[i], lisse[i], 1.0) << "line " << i;
    }
    // A quarter turn goes through the offscreen: the lines lie across.
    etat->antialiasing = 0;
    etat->rotation = 1;
    etat->modeAjustement = kModeAjustementPage;
    Fill(port, Grey(255));
    Place(0, image);
    const Rect tourne = etat->pageCourante;
    EXPECT_GT(tourne.right - tourne.left, tourne.bottom - tourne.top);
    std::vector<double> colonne;
    {
        // Down the middle column: as many runs as there were across.
        double somme = 0, poids = 0;
        const int x = (tourne.left + tourne.right) / 2;
        for (int v = tourne.top; v <= tourne.bottom; v++) {
            const int encre = v < tourne.bottom ? 255 - Get(port, x, v).r : 0;
            if (encre > 40) {
                somme += (double)encre * v;
                poids += encre;
            } else if (poids > 0) {
                colonne.push_back(somme / poids);
                somme = poids = 0;
            }
        }
    }
    EXPECT_NEAR((double)direct.size(), (double)colonne.size(), 1.0);
    EXPECT_LT(Centres(port, tourne, (tourne.top + tourne.bottom) / 2).size(), 3u);
    KillPicture(image);
}

TEST_F(PagePlugInTest, APairPaintsTheOtherPageInTheNonCurrentColour)
{
    Page(2550, 3300);
    etat->deuxPages = 1;
    etat->nbPages = 4;
    etat->page = 3;
    etat->antialiasing = 0;
    etat->couleurs[kCouleurFondImage] = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    etat->modeAjustement = kModeAjustementPage;
    Fill(port, Grey(0));
    const Rect premier = Place(1);
    const Rect courante = etat->pageCourante;
    const Rect second = Place(2);
    // Side 1 holds page 3: its rectangle is the current page's.
    EXPECT_TRUE(_EqualRect(&courante, &etat->pageCourante));
    EXPECT_LE(premier.right, second.left);
    EXPECT_LT(premier.left, second.left);
    const Px a = Get(port, (premier.left + premier.right) / 2, (premier.top + premier.bottom) / 2);
    const Px b = Get(port, (second.left + second.right) / 2, (second.top + second.bottom) / 2);
    EXPECT_EQ(Grey(255), a);
    EXPECT_EQ(0xEE, b.r);
    EXPECT_EQ(0xEE, b.g);
    EXPECT_EQ(0xDD, b.b);
    // Both fit side by side with their margins.
    EXPECT_LE(second.right, 615);
    EXPECT_GE(premier.left, 0);
}

TEST(TourneRectPlugIn, QuarterTurnsInsideTheFrame)
{
    const Rect cadre = {0, 0, 100, 200};  // 200 wide, 100 high
    struct Cas {
        int16_t quarts;
        Rect attendu;
    } cas[] = {
        {0, {10, 20, 30, 60}},
        {1, {20, 70, 60, 90}},
        {2, {70, 140, 90, 180}},
        {3, {140, 10, 180, 30}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quarts);
        Rect r = {10, 20, 30, 60};
        PlugInTourneRect(&r, &cadre, c.quarts);
        EXPECT_EQ(c.attendu.top, r.top);
        EXPECT_EQ(c.attendu.left, r.left);
        EXPECT_EQ(c.attendu.bottom, r.bottom);
        EXPECT_EQ(c.attendu.right, r.right);
    }
    // One turn then three in the turned frame bring the rectangle back.
    Rect r = {10, 20, 30, 60};
    PlugInTourneRect(&r, &cadre, 1);
    const Rect tourne = {0, 0, 200, 100};
    PlugInTourneRect(&r, &tourne, 3);
    EXPECT_EQ(10, r.top);
    EXPECT_EQ(20, r.left);
    EXPECT_EQ(30, r.bottom);
    EXPECT_EQ(60, r.right);
}

} // namespace

}  // namespace plug_in_page_test

namespace plug_in_page_test {

namespace {

TEST_F(PagePlugInTest, WithoutADocumentThePageAreaIsFramedInGreyAndNothingIsRecorded)
{
    // Nothing in the cache: the document cannot load.
    Fill(port, Grey(0));
    PlugInDessinePages(etat);
    Rect r;
    PlugInRectPages(etat, &r);
    EXPECT_EQ(Grey(0x90).r, Get(port, r.left + 100, r.top).r);
    EXPECT_EQ(Grey(0x90).r, Get(port, r.left, r.top + 100).r);
    // And no picture was recorded: an empty page setup gives the default
    // page of 4950 x 7008 units.
    EXPECT_EQ(nullptr, etat->imagesPages[0]);
    Rect cadre;
    EXPECT_EQ(nullptr, PlugInCreatePictPage(etat, nullptr, 1, &cadre));
    EXPECT_EQ(4950, cadre.right - cadre.left);
    EXPECT_EQ(7008, cadre.bottom - cadre.top);
}

} // namespace

}  // namespace plug_in_page_test
