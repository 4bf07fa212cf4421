// A bar band in page view: each system shows the band in a strip of its
// own under the bar numbers, a range is walked, drawn and hit one system at
// a time, and clicks on the strips create and merge ranges as they do in
// the normal view.
#include "BreBandes.h"

#include "ColorManager.h"
#include "PixelTestSupport.h"
#include "PresetsFx.h"
#include "SPOSITIO.h"
#include "SEDITMEP.h"
#include "SMISEPAG.h"
#include "VuePageTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace bre_bandes_page_test {

namespace {

// Two pages of two systems, two bars a system, with the bar numbers shown
// above the systems and a rhythm band of two rows of 14.
class BandePage : public VuePage {
protected:
    BandeHdl bande = nullptr;
    static int16_t sValeur;
    void SetUp() override
    {
        VuePage::SetUp();
        GetReglagesPartitionDocument(doc, kReglagesPrincipal)->bandeNumeros = 1;
        DeuxPages();
        bande = NouvelleBande(kBandeRythmes);
        (*bande)->hauteur = 28;
        sValeur = 4;
    }
    void TearDown() override
    {
        DisposeObjetRythme(&bande);
        VuePage::TearDown();
    }
    // Bar m's cell on row r: under the number cell, across its bar.
    Rect Cellule(int16_t m, int16_t r)
    {
        Rect numero = {};
        EXPECT_TRUE(GetRectNumeroMesure(doc, m, &numero, nullptr, false)) << m;
        const int16_t haut = (int16_t)(numero.bottom + 14 * r);
        return Rect{haut, numero.left, (int16_t)(haut + 13), (int16_t)(numero.right - 1)};
    }
    std::vector<Rect> Segments(int16_t i)
    {
        std::vector<Rect> v;
        int32_t suivante = kDebutSegments;
        Rect r;
        while (ChercheSegmentPlage(doc, bande, i, &suivante, &r) && v.size() < 10)
            v.push_back(r);
        return v;
    }
    static Boolean Choix(PartitionHdl, BandeHdl b)
    {
        GetPlagesBande(b)[(*b)->selection].valeur = sValeur;
        return true;
    }
};
int16_t BandePage::sValeur = 4;

bool Egaux(const Rect &a, const Rect &b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

} // namespace

// Bars 1 to 4 lie on three systems: the range is three parts, each from its
// first bar's cell to its last's on the range's row; a bar on no page ends
// the walk.
TEST_F(BandePage, ARangeIsWalkedOneSystemAtATime)
{
    const int16_t i = AjoutePlageBande(bande, -1, 1, 1, 4, 2);
    const std::vector<Rect> s = Segments(i);
    ASSERT_EQ(s.size(), 3u);
    const Rect attendus[3] = {Cellule(1, 1),
                              {Cellule(2, 1).top, Cellule(2, 1).left, Cellule(3, 1).bottom, Cellule(3, 1).right},
                              Cellule(4, 1)};
    for (size_t k = 0; k < 3; k++)
        EXPECT_TRUE(Egaux(s[k], attendus[k])) << k << ": " << s[k].left << "," << s[k].top << " " << s[k].right
                                              << "," << s[k].bottom;
    Rect premier;
    ASSERT_TRUE(ChercheRectPlage(doc, bande, i, &premier));
    EXPECT_TRUE(Egaux(premier, s[0])) << "a range shows first where its first part is";
    Rect systeme;
    ASSERT_TRUE(ChercheRectSystemeBande(doc, bande, 2, &systeme));
    EXPECT_EQ(systeme.top, Cellule(2, 0).top);
    EXPECT_EQ(systeme.bottom, systeme.top + 28);
    EXPECT_LE(systeme.left, Cellule(2, 0).left);
    EXPECT_GE(systeme.right, Cellule(3, 0).right);
    const int16_t j = AjoutePlageBande(bande, -1, 0, 7, 9, 2);
    EXPECT_EQ(Segments(j).size(), 1u) << "bars 8 and 9 are on no page";
}

// Drawn on the pages, each part fills its cells in the range colour on the
// strips of its systems; the row above it keeps the band's background.
TEST_F(BandePage, PartsAreDrawnOnTheirSystemsStrips)
{
    StartPixelTests();
    GrafPort *port = NewOffscreen(1200, 700);
    GrafPort *avant = qd.thePort;
    _SetPort(port);
    AjoutePlageBande(bande, -1, 1, 1, 4, 2);
    const Rect cadre = {0, 40, 0, 40};
    DessineBande(doc, bande, &cadre, 0, GetDebutMesure(partition, 8));
    RGBColor plage, fond;
    CvtIndexEnRGB(36, &plage);
    CvtIndexEnRGB(37, &fond);
    auto px = [](const RGBColor &c) { return Px{(uint8_t)(c.blue >> 8), (uint8_t)(c.green >> 8), (uint8_t)(c.red >> 8), 255}; };
    for (int16_t m : {1, 2, 3, 4}) {
        const Rect c = Cellule(m, 1);
        EXPECT_EQ(Get(port, (c.left + c.right) / 2 + 3, c.top + 5), px(plage)) << m;
        const Rect d = Cellule(m, 0);
        EXPECT_EQ(Get(port, (d.left + d.right) / 2 + 3, d.top + 5), px(fond)) << m;
    }
    const Rect c0 = Cellule(0, 1);
    EXPECT_EQ(Get(port, (c0.left + c0.right) / 2, c0.top + 5), px(fond)) << "bar 0 is not in the range";
    _SetPort(avant);
    TeloClosePortOffscreen(port);
}

// A click on an empty cell of a strip makes a one-bar range there; one near
// the end of a range's last part merges it with the same-valued range after
// it, while one at the end of an earlier part, at a system's end, does not.
TEST_F(BandePage, ClicksOnTheStripsCreateAndMergeRanges)
{
    const RappelsBande r = {nullptr, Choix, nullptr, nullptr, nullptr};
    const Rect c5 = Cellule(5, 0);
    ClicBande(doc, bande, Point{(int16_t)(c5.top + 5), (int16_t)((c5.left + c5.right) / 2)}, 0, 0, 1, false, &r);
    ASSERT_EQ((*bande)->nbPlages, 1);
    EXPECT_EQ(GetPlagesBande(bande)[0].premiereMesure, 5);
    EXPECT_EQ(GetPlagesBande(bande)[0].derniereMesure, 5);
    EXPECT_EQ(GetPlagesBande(bande)[0].ligne, 0);
    EXPECT_EQ(GetPlagesBande(bande)[0].valeur, 4);

    // Bars 1 and 2 lie on two systems: the end of bar 1 is no range's end.
    AjoutePlageBande(bande, -1, 1, 1, 2, 7);
    AjoutePlageBande(bande, -1, 1, 3, 3, 7);
    const Rect c1 = Cellule(1, 1);
    ClicBande(doc, bande, Point{(int16_t)(c1.top + 5), (int16_t)(c1.right - 2)}, 0, 0, 1, false, &r);
    ASSERT_EQ((*bande)->nbPlages, 3);
    EXPECT_EQ(GetPlagesBande(bande)[1].derniereMesure, 2);
    EXPECT_EQ(GetPlagesBande(bande)[2].premiereMesure, 3);

    // Bar 2's part is the range's last: 2 pixels before its end the two merge.
    const Rect c2 = Cellule(2, 1);
    ClicBande(doc, bande, Point{(int16_t)(c2.top + 5), (int16_t)(c2.right - 2)}, 0, 0, 1, false, &r);
    ASSERT_EQ((*bande)->nbPlages, 2);
    EXPECT_EQ(GetPlagesBande(bande)[1].premiereMesure, 1);
    EXPECT_EQ(GetPlagesBande(bande)[1].derniereMesure, 3);
}

// An effect mark in bar 5 at row 1 stands on bar 5's strip at its place in
// the bar; the time under a point of that strip is the one the mark was
// placed at; the eraser takes the mark there before any range.
TEST_F(BandePage, EffectMarksStandOnTheStripOfTheirBar)
{
    AjoutePlageBande(bande, -1, 1, 4, 5, 2);
    const uint32_t t = GetDebutMesure(partition, 5) + 40320;
    Handle fx = NewHandleClear(sizeof(ObjetFX));
    ASSERT_NE(fx, nullptr);
    LongRect e = {(int32_t)t, (int32_t)t + 1, 1, 1};
    memcpy(&((ObjetFX *)(void *)*fx)->etendue, &e, sizeof e);
    (*bande)->fx = fx;
    (*bande)->nbFX = 1;

    Rect r;
    ASSERT_TRUE(RectFXBande(doc, bande, 0, &r));
    const Rect c5 = Cellule(5, 1);
    const int16_t x = (int16_t)(c5.left + TempsVersPositionX(partition, t) - GetPositionMesure(partition, 5));
    EXPECT_EQ(r.left, x);
    EXPECT_EQ(r.bottom, c5.top + 14);
    EXPECT_GT(x, c5.left + 2) << "past the bar's start";
    const Point dessus = {(int16_t)(c5.top + 6), (int16_t)(x + 4)};
    EXPECT_EQ(ChercheFXBande(doc, bande, dessus, nullptr), 0);
    int32_t temps = -1;
    int16_t ligne = -1;
    ASSERT_TRUE(PointVersTempsBande(doc, bande, Point{dessus.v, x}, &temps, &ligne));
    EXPECT_NEAR(temps, (double)t, 40320 / 8);
    EXPECT_EQ(ligne, 1);

    const RappelsBande rappels = {nullptr, nullptr, nullptr, nullptr, nullptr};
    EXPECT_TRUE(EffaceAuPointBande(doc, bande, dessus, &rappels));
    EXPECT_EQ((*bande)->nbFX, 0);
    EXPECT_EQ((*bande)->nbPlages, 1) << "the range under the mark stays";
}

}  // namespace bre_bandes_page_test
