// Page view: where pages stand on the canvas and in the window, and which
// page, system and staff entry answer a point, a time or a bar.
#include "SVUEPAGE.h"

#include "DessinTestSupport.h"
#include "GeometriePorteesDump.h"
#include "SCONTENU.h"
#include "VuePageTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace svuepage_placement_test {

namespace {

TEST_F(VuePage, CanvasPositionsSideBySideFacingAndStacked)
{
    for (int i = 0; i < 3; i++)
        AjoutePage({});
    struct Cas {
        uint8_t enRegard, premiereADroite, vertical;
        std::vector<int32_t> x, y;
    };
    // Paper 600 wide, 300 high; the first page at the 24-unit gap.
    const Cas cas[] = {
        {0, 0, 0, {24, 648, 1272}, {24, 24, 24}},
        {1, 0, 0, {24, 624, 1248}, {24, 24, 24}},  // pairs 0-1, then a gap
        {1, 1, 0, {24, 648, 1248}, {24, 24, 24}},  // page 0 alone, pairs 1-2
        {0, 0, 1, {24, 24, 24}, {24, 348, 672}},  // stacked
    };
    for (const Cas &c : cas) {
        EtatVuePage *etat = GetEtatVuePage(doc);
        etat->pagesEnRegard = c.enRegard;
        etat->premiereADroite = c.premiereADroite;
        Prefs.PageModeVertical = c.vertical;
        PlacePagesCanevas(doc);
        for (int16_t i = 0; i < 3; i++) {
            EXPECT_EQ(Page(i)->papierVue.left, c.x[(size_t)i]) << (int)c.enRegard << (int)c.premiereADroite << i;
            EXPECT_EQ(Page(i)->papierVue.top, c.y[(size_t)i]) << (int)c.vertical << i;
            EXPECT_EQ(Page(i)->pageVue.left, c.x[(size_t)i] + 10);
            EXPECT_EQ(Page(i)->papierVue.right - Page(i)->papierVue.left, 600);
        }
        EXPECT_FLOAT_EQ(etat->uniteH, 1.0f);
    }
    LongRect etendue;
    GetEtendueCanevasPages(doc, &etendue);
    EXPECT_EQ(etendue.right, 24 + 600 + 24);
    EXPECT_EQ(etendue.bottom, 672 + 300 + 24);
}

TEST_F(VuePage, WideCanvasScrollsInUnitsThatFit)
{
    for (int i = 0; i < 200; i++)
        AjoutePage({});
    LongSetRect(&doc->rectContenu, 0, 0, 2000, 200);
    PlacePagesCanevas(doc);
    EtatVuePage *etat = GetEtatVuePage(doc);
    // 24 + 200 x 624 = 124824 units: more than a scroll value holds.
    EXPECT_FLOAT_EQ(etat->uniteH, 124824.0f / 32767.0f);
    MetAJourAscenseursModePage(doc);
    EXPECT_GT(etat->maxH, 0);
    EXPECT_LE(etat->maxH, 32767);
    // The vertical maximum keeps one gap more than the canvas.
    EXPECT_EQ(etat->maxV, 24 + 300 + 24 + 24 - 200);
    // Showing the last page scrolls to its paper, through the unit.
    AffichePage(doc, 199);
    EXPECT_EQ(etat->valeurH, (int32_t)((float)Page(199)->papierVue.left / etat->uniteH));
    EXPECT_EQ(etat->valeurV, 24);
}

TEST_F(VuePage, WindowRectanglesOfPagesSystemsAndStaves)
{
    DeuxPages();
    // Page 0's page in view starts at (34, 34); items are page relative.
    EXPECT_EQ(Page(0)->papierEcran.left, 24);
    EXPECT_EQ(Page(0)->pageEcran.top, 34);
    EXPECT_EQ(Page(1)->papierEcran.left, 648);
    const Rect &s = Systeme(0, 1)->rectEcran;
    EXPECT_EQ(s.top, 34 + 120);
    EXPECT_EQ(s.left, 34 + 10);
    // The system ends at the width of its bars (plus the bar-line width).
    EXPECT_GT(s.right, s.left + GetPositionMesure(partition, 4) - GetPositionMesure(partition, 2) - 1);
    EXPECT_EQ(Entree(0, 1, 0).top, 154);
    EXPECT_EQ(Entree(0, 1, 1).top, 194);
    EXPECT_EQ(Entree(0, 1, 1).bottom, 234);
    EXPECT_EQ(Entree(0, 1, 1).right, s.right);
    LongPoint o;
    GetOriginePageFenetre(doc, 1, &o);
    EXPECT_EQ(o.h, 658);
    EXPECT_EQ(o.v, 34);
    Point p;
    PointFenetreVersPointPage(doc, 1, Point{50, 700}, &p);
    EXPECT_EQ(p.h, 42);
    EXPECT_EQ(p.v, 16);
    Point retour;
    PointPageVersPointFenetre(doc, 1, p, &retour);
    EXPECT_EQ(retour.h, 700);
    EXPECT_EQ(retour.v, 50);
}

// The entries are placed with the staves at the content scale (window zoom
// 0.5 here, the score at zoom 1): afterwards the score's zoom, the drawing
// resolution and the staves' geometry are the view's again, each staff
// left with its rectangle of the normal-layout stack.
TEST_F(VuePage, PlacingPagesLeavesTheScoresZoomAndStaffGeometry)
{
    AjoutePage({{0, 2, 20, {0, 1}}, {2, 4, 120, {0, 1}}});
    doc->zoomFenetre = 0.5f;
    (*partition)->facteurZoom = 1.0f;
    RecalculeGeometriePortees(partition);
    int32_t haut = 0;
    for (int16_t i = 0; i < 2; i++) {
        PorteeHdl p = GetPortee(partition, i);
        SetRectFenetrePortee(p, haut, 0, haut + (*p)->hauteur, 32767);
        haut += (*p)->hauteur;
        (*p)->bordsBarres[1] = 99.0f;
    }
    const std::string avant = DumpGeometriePortees(partition);
    PlacePagesCanevas(doc);
    PlacePagesFenetre(doc, false);
    EXPECT_EQ(Systeme(0, 1)->rectEcran.top, 34 + 60);
    EXPECT_EQ(DumpGeometriePortees(partition), avant);
    // Placing again gives the same rectangles: nothing of the first
    // placement's scale stayed behind.
    const Rect premier = Entree(0, 1, 1);
    PlacePagesFenetre(doc, false);
    EXPECT_TRUE(_EqualRect(&premier, &Entree(0, 1, 1)));
    EXPECT_EQ(DumpGeometriePortees(partition), avant);
}

TEST_F(VuePage, VisibilityTestClearsPagesOutsideTheWindow)
{
    DeuxPages();
    LongSetRect(&doc->rectContenu, 0, 0, 630, 700);
    const Rect avant = Page(1)->papierEcran;
    PlacePagesFenetre(doc, true);
    EXPECT_EQ(Page(0)->montree, 1);
    EXPECT_EQ(Page(1)->montree, 0);
    EXPECT_TRUE(_EqualRect(&avant, &Page(1)->papierEcran));
    EXPECT_EQ(GetPageCouranteFenetre(doc), 0);
    // Hit tests skip the hidden page.
    ResultatObjetPage r;
    EXPECT_FALSE(ObjetSousSouris(doc, Point{(int16_t)(Entree(1, 0, 0).top + 20), (int16_t)(Entree(1, 0, 0).left + 5)},
                                 &r, 3));
}

TEST_F(VuePage, NearestPageAndItems)
{
    DeuxPages();
    ResultatObjetPage r;
    // Between the pages, 12 units from each: the earlier page.
    ASSERT_TRUE(ObjetSousSouris(doc, Point{100, 636}, &r, 1));
    EXPECT_EQ(r.page, 0);
    ASSERT_TRUE(ObjetSousSouris(doc, Point{100, 637}, &r, 1));
    EXPECT_EQ(r.page, 1);
    ASSERT_TRUE(ObjetSousSouris(doc, Point{100, 700}, &r, 0));
    EXPECT_EQ(r.page, 1);
    // Mode 2 answers the item, no staff; mode 3 the staff entry.
    const Rect &e = Entree(1, 0, 1);
    ASSERT_TRUE(ObjetSousSouris(doc, Point{(int16_t)(e.top + 5), (int16_t)(e.left + 5)}, &r, 2));
    EXPECT_EQ(r.page, 1);
    EXPECT_EQ(r.element, 0);
    EXPECT_EQ(r.entree, kAucunElementPage);
    ASSERT_TRUE(ObjetSousSouris(doc, Point{(int16_t)(e.top + 5), (int16_t)(e.left + 5)}, &r, 3));
    EXPECT_EQ(r.entree, 1);
    EXPECT_EQ(r.portee.portee, 1);
    EXPECT_TRUE(_EqualRect(&r.portee.rectEcran, &e));
    ASSERT_TRUE(ChercheObjetPageSimple(doc, Point{(int16_t)(e.top + 5), (int16_t)(e.left + 5)}, &r, 3));
    EXPECT_EQ(r.entree, 1);
    EXPECT_FALSE(ObjetSousSouris(doc, Point{5, 5}, &r, 3));
}

TEST_F(VuePage, NearestStaffInMode4)
{
    DeuxPages();
    ResultatObjetPage r;
    struct Cas {
        const char *quoi;
        Point pt;
        uint16_t element, entree;
    };
    const Rect &a1 = Entree(0, 0, 1), &b0 = Entree(0, 1, 0), &b1 = Entree(0, 1, 1);
    const Cas cas[] = {
        // Inside the last staff of a system, far below its bottom line
        // (34 + 3 < 38): the first staff of the next system.
        {"below last staff", {(int16_t)(a1.top + 38), (int16_t)(a1.left + 5)}, 1, 0},
        // Between the lines: that staff.
        {"on the staff", {(int16_t)(a1.top + 20), (int16_t)(a1.left + 5)}, 0, 1},
        // More than a spacing above the top line (10 - 6 > 2) of a
        // system's first staff: the last staff of the system above.
        {"above first staff", {(int16_t)(b0.top + 2), (int16_t)(b0.left + 5)}, 0, 1},
        // The same above a later staff: the staff before it.
        {"above later staff", {(int16_t)(b1.top + 2), (int16_t)(b1.left + 5)}, 1, 0},
        // In the side margin level with the gap between the systems, nearer
        // the upper system's bottom: its last staff.
        {"margin", {(int16_t)(a1.bottom + 3), (int16_t)(Page(0)->pageEcran.left + 2)}, 0, 1},
        // Below the page's last system, within its width: its last staff.
        {"below last system", {(int16_t)(b1.bottom + 30), (int16_t)(b1.left + 5)}, 1, 1},
    };
    for (const Cas &c : cas) {
        ASSERT_TRUE(ObjetSousSouris(doc, c.pt, &r, 4)) << c.quoi;
        EXPECT_EQ(r.page, 0) << c.quoi;
        EXPECT_EQ(r.element, c.element) << c.quoi;
        EXPECT_EQ(r.entree, c.entree) << c.quoi;
    }
}

TEST_F(VuePage, SystemsOfTimesBarsAndStaves)
{
    DeuxPages(7);
    ResultatObjetPage r;
    PorteeHdl p0 = GetPortee(partition, 0), p1 = GetPortee(partition, 1);
    // Bar 6 is on page 1's second system, which shows staff 1 only: asked
    // for staff 0, it answers the next staff shown.
    ASSERT_TRUE(ChercheSystemeDePosition(doc, p0, GetDebutMesure(partition, 6), (Boolean)true, (Boolean)false, &r));
    EXPECT_EQ(r.page, 1);
    EXPECT_EQ(r.element, 1);
    EXPECT_EQ(r.portee.portee, 1);
    ASSERT_TRUE(ChercheSystemeDePosition(doc, p1, GetDebutMesure(partition, 2), (Boolean)true, (Boolean)false, &r));
    EXPECT_EQ(r.page, 0);
    EXPECT_EQ(r.element, 1);
    EXPECT_EQ(r.entree, 1);
    // Bar 7 is in no system: nothing without the fallback, else the first
    // staff of the last system met, on its page.
    EXPECT_FALSE(
        ChercheSystemeDePosition(doc, p0, GetDebutMesure(partition, 7), (Boolean)true, (Boolean)false, &r));
    ASSERT_TRUE(ChercheSystemeDePosition(doc, p0, GetDebutMesure(partition, 7), (Boolean)true, (Boolean)true, &r));
    EXPECT_EQ(r.page, 1);
    EXPECT_EQ(r.element, 1);
    EXPECT_EQ(r.entree, 0);
    EXPECT_EQ(r.portee.portee, 1);

    EXPECT_EQ(ChercheElementSystemePortee(doc, p1, 5), Systeme(1, 0));
    EXPECT_EQ(ChercheElementSystemePortee(doc, p0, 6), nullptr);
    ASSERT_TRUE(ChercheSystemeDeMesure(doc, 3, &r));
    EXPECT_EQ(r.element, 1);
    EXPECT_EQ(r.entree, kAucunElementPage);
    EXPECT_FALSE(ChercheSystemeDeMesure(doc, 7, &r));
}

TEST_F(VuePage, FlashingABarLeavesTheWindowAsItWas)
{
    Offscreen32 o(600, 400);
    ASSERT_NE(o.port, nullptr);
    doc->offscreenDocument = o.port;
    DeuxPages();
    PaintRect(&Entree(0, 0, 0));
    auto encres = [&] {
        std::vector<uint32_t> v;
        for (int y = 0; y < 400; y++)
            for (int x = 0; x < 600; x++)
                v.push_back(Encre(o.port, x, y));
        return v;
    };
    const std::vector<uint32_t> avant = encres();
    ClignoteMesure(doc, 1);
    EXPECT_EQ(encres(), avant);
    EXPECT_EQ(qd.thePort, o.port);
    doc->offscreenDocument = nullptr;
}

} // namespace

}  // namespace svuepage_placement_test
