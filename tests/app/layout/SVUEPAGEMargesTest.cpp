// Page view hit tests beyond the systems: shifted and nearest items, staff
// counts, margin boxes, staff starts, staff names and bars under a point.
#include "SDESSIN.h"
#include "UnicodeInput.h"
#include "BreBandes.h"
#include "SMISEPAG.h"
#include "VuePageTestSupport.h"

namespace svuepage_marges_test {

namespace {

Point Pt(int32_t h, int32_t v) { return Point{(int16_t)v, (int16_t)h}; }

class MargesVuePage : public VuePage {
protected:
    void SetUp() override
    {
        VuePage::SetUp();
        Prefs.IsIconeZoomPortee = 0;
        DeuxPages();
    }
    // A page object over the lower right corner of page 0's first system.
    void AjouteObjetPage(Rect layout)
    {
        ElementPageMep e;
        memset(&e, 0, sizeof e);
        e.genre = kElementObjetPage;
        e.rectLayout = layout;
        PtrAndHand(&e, Page(0)->elements, sizeof e);
        Place();
    }
};

TEST_F(MargesVuePage, ShiftedItemsOfAKindAreCopied)
{
    const Rect &s = Systeme(1, 1)->rectEcran;
    ElementPageMep copie;
    memset(&copie, 0, sizeof copie);
    // The point moved by (5, -3) lands in page 1's second system.
    ASSERT_TRUE(ChercheElementPageDecale(doc, Pt(s.left + 2 - 5, s.top + 2 + 3), 5, -3, kElementSysteme, &copie));
    EXPECT_EQ(copie.premiereMesure, 6);
    EXPECT_EQ(memcmp(&copie.rectEcran, &s, sizeof s), 0);
    // Unmoved it is left of the system; another kind never answers.
    EXPECT_FALSE(ChercheElementPageDecale(doc, Pt(s.left - 3, s.top + 5), 0, 0, kElementSysteme, nullptr));
    EXPECT_FALSE(ChercheElementPageDecale(doc, Pt(s.left + 2, s.top + 5), 0, 0, kElementObjetPage, nullptr));
}

TEST_F(MargesVuePage, NearestItemCountsAPageObjectsCornerToo)
{
    // A page object over page 0's first system, inset by 2: both centres
    // coincide, and the object's corner is near the system's.
    const Rect s = Systeme(0, 0)->rectEcran;
    LongPoint origine;
    GetOriginePageFenetre(doc, 0, &origine);
    Rect objet = s;
    InsetRect(&objet, 2, 2);
    _OffsetRect(&objet, (int16_t)-origine.h, (int16_t)-origine.v);
    AjouteObjetPage(objet);
    const Rect &o = Systeme(0, 2)->rectEcran;
    ASSERT_EQ(o.right, s.right - 2);
    int16_t page = -1, element = -1;
    // Near the centres the tie keeps the system, listed first.
    const Point centre = Pt((s.left + s.right) / 2 + 1, (s.top + s.bottom) / 2 + 1);
    ASSERT_TRUE(ChercheElementPageProche(doc, centre, &page, &element));
    EXPECT_EQ(page, 0);
    EXPECT_EQ(element, 0);
    // By its resize corner the object wins.
    ASSERT_TRUE(ChercheElementPageProche(doc, Pt(o.right - 3, o.bottom - 3), &page, &element));
    EXPECT_EQ(element, 2);
    EXPECT_TRUE(PointDansElementPage(doc, centre));
    EXPECT_FALSE(ChercheElementPageProche(doc, Pt(s.left - 5, s.top - 5), &page, &element));
    EXPECT_FALSE(PointDansElementPage(doc, Pt(s.left - 5, s.top - 5)));
    // Outside the page view no item is under any point.
    (*partition)->modeAffichage = kVueNormale;
    EXPECT_FALSE(PointDansElementPage(doc, centre));
}

TEST_F(MargesVuePage, StaffEntriesAreCountedUpToTheHitItem)
{
    ResultatObjetPage trouve;
    memset(&trouve, 0, sizeof trouve);
    trouve.entree = 1; // the staff index counted
    struct Cas {
        uint16_t page, element;
        int16_t compte;
    } cas[] = {{0, 0, 1}, {0, 1, 2}, {1, 0, 3}, {1, 1, 4}};
    for (const Cas &c : cas) {
        trouve.page = c.page;
        trouve.element = c.element;
        EXPECT_EQ(CompteSystemesPortee(doc, &trouve), c.compte) << c.page << "/" << c.element;
    }
    // Staff 0 is not on page 1's second system.
    trouve.entree = 0;
    EXPECT_EQ(CompteSystemesPortee(doc, &trouve), 3);
}

TEST_F(MargesVuePage, MarginBoxesStandAtThePageEdgeBesideTheStaff)
{
    Rect r;
    GetRectMargePortee(doc, GetPortee(partition, 1), 3, &r);
    EXPECT_EQ(r.left, Page(0)->pageEcran.left);
    EXPECT_EQ(r.right, r.left + 12);
    EXPECT_EQ(r.top, Entree(0, 1, 1).top);
    EXPECT_EQ(r.bottom, Entree(0, 1, 1).bottom);
    // Staff 0 is not shown on the last system: the next staff shown is.
    GetRectMargePortee(doc, GetPortee(partition, 0), 7, &r);
    EXPECT_EQ(r.left, Page(1)->pageEcran.left);
    EXPECT_EQ(r.top, Entree(1, 1, 0).top);
    Prefs.IsIconeZoomPortee = 1;
    GetRectMargePortee(doc, nullptr, 0, &r);
    EXPECT_EQ(r.right - r.left, 24);
    EXPECT_EQ(r.top, Entree(0, 0, 0).top);
    // A page that is not shown has no boxes.
    Page(1)->montree = 0;
    GetRectMargePortee(doc, GetPortee(partition, 1), 7, &r);
    EXPECT_TRUE(EmptyRect(&r));

    PorteeHdl portee = nullptr;
    int16_t mesure = -1;
    Page(1)->montree = 1;
    const Rect &e = Entree(1, 0, 1);
    ASSERT_TRUE(ChercheMargePortee(doc, Pt(Page(1)->pageEcran.left + 20, e.top + 3), &portee, &mesure));
    EXPECT_EQ(portee, GetPortee(partition, 1));
    EXPECT_EQ(mesure, 4);
    EXPECT_FALSE(ChercheMargePortee(doc, Pt(Page(1)->pageEcran.left + 30, e.top + 3), &portee, &mesure));

    // The strip right of the box answers only on the staff's rows.
    Prefs.IsIconeZoomPortee = 0;
    portee = nullptr;
    ASSERT_TRUE(ChercheBordMargePortee(doc, Pt(Page(1)->pageEcran.left + 14, e.top + 3), &portee));
    EXPECT_EQ(portee, GetPortee(partition, 1));
    EXPECT_FALSE(ChercheBordMargePortee(doc, Pt(Page(1)->pageEcran.left + 21, e.top + 3), &portee));
}

TEST_F(MargesVuePage, StaffStartsAtTheLeftOfSystems)
{
    Systeme(0, 0)->premierSurPage = 1;
    struct Cas {
        int16_t k, j;
        int16_t dv;
        bool trouve;
        int16_t mesure;
        bool debutPage;
    } cas[] = {
        {0, 0, -5, true, 0, true},   // 5 above the first staff's top still counts
        {0, 0, -6, false, 0, false},
        {0, 1, 10, true, 0, false},  // not the system's first staff
        {1, 0, 0, true, 2, false},   // not the page's first system
    };
    for (const Cas &c : cas) {
        const Rect &e = Entree(0, c.k, c.j);
        PorteeHdl portee = nullptr;
        int16_t mesure = -1;
        Boolean debut = !c.debutPage;
        EXPECT_EQ(ChercheDebutPortee(doc, Pt(e.left + 4, e.top + c.dv), &portee, &mesure, &debut), c.trouve)
            << c.k << "/" << c.j << "/" << c.dv;
        if (!c.trouve)
            continue;
        EXPECT_EQ(portee, GetPortee(partition, (int16_t)c.j));
        EXPECT_EQ(mesure, c.mesure);
        EXPECT_EQ(debut, c.debutPage);
    }
    const Rect &e = Entree(0, 1, 0);
    EXPECT_FALSE(ChercheDebutPortee(doc, Pt(e.left + 5, e.top + 2), nullptr, nullptr, nullptr));
    // A point in a margin box is the box's, while the boxes are shown.
    const Point marge = Pt(Page(0)->pageEcran.left + 3, e.top + 2);
    doc->optionAffichage = 0;
    EXPECT_TRUE(ChercheDebutPortee(doc, marge, nullptr, nullptr, nullptr));
    doc->optionAffichage = 1;
    EXPECT_FALSE(ChercheDebutPortee(doc, marge, nullptr, nullptr, nullptr));
}

TEST_F(MargesVuePage, TheNamesAlignmentPlacesItsRectangleAndItsPositionDoesNot)
{
    PorteeHdl portee = GetPortee(partition, 0);
    snprintf((*portee)->nom, sizeof (*portee)->nom, "%s", "Flute");
    (*portee)->modeNom = 2;
    (*portee)->styleNom.taille = 12;
    (*portee)->styleNom2.taille = 12;
    auto rectNom = [&](int8_t position, int8_t alignement) {
        (*portee)->octetsNom2[0] = (uint8_t)position;
        (*portee)->octetsNom2[1] = (uint8_t)alignement;
        Place();
        return ((PorteeSysteme *)*Systeme(0, 0)->portees)[0].rectNom;
    };
    const Rect fin = rectNom(0, 0), debut = rectNom(0, -1);
    ASSERT_GT(fin.right, fin.left) << "the name is measured";
    EXPECT_LT(fin.left, debut.left) << "ending at the system's left edge, or starting there";
    for (int8_t position : {-1, 1}) {
        const Rect r = rectNom(position, -1);
        EXPECT_EQ(memcmp(&r, &debut, sizeof r), 0) << "position " << (int)position << " justifies the text only";
    }
}

TEST_F(MargesVuePage, StaffNamesAreHitInPageViewAndFramed)
{
    PorteeSysteme *entrees = (PorteeSysteme *)*Systeme(1, 0)->portees;
    const Rect &e = entrees[1].rectEcran;
    entrees[1].rectNom = {(int16_t)(e.top + 5), (int16_t)(e.left - 50), (int16_t)(e.top + 20), (int16_t)(e.left - 8)};
    const Point dedans = Pt(e.left - 20, e.top + 10);
    PorteeHdl portee = nullptr;
    ElementPageMep *element = nullptr;
    Boolean option = true;
    Rect nom;
    ASSERT_TRUE(ChercheNomPorteePage(doc, dedans, &portee, &element, &option, &nom));
    EXPECT_EQ(portee, GetPortee(partition, 1));
    EXPECT_EQ(element, Systeme(1, 0));
    EXPECT_FALSE(option);
    EXPECT_EQ(memcmp(&nom, &entrees[1].rectNom, sizeof nom), 0);
    EXPECT_EQ(GetPossesseurCadreFocus(), doc);
    OublieCadreFocus();
    EXPECT_FALSE(ChercheNomPorteePage(doc, Pt(e.left - 5, e.top + 10), &portee, &element, &option, &nom));
    (*partition)->modeAffichage = kVueNormale;
    EXPECT_FALSE(ChercheNomPorteePage(doc, dedans, &portee, &element, &option, &nom));
}

TEST_F(MargesVuePage, ATurnedStaffNameIsHitInItsTurnedRectangle)
{
    PorteeSysteme *entrees = (PorteeSysteme *)*Systeme(0, 1)->portees;
    const Rect &e = entrees[0].rectEcran;
    const int16_t h = (int16_t)(e.left - 40), v = (int16_t)(e.top + 5);
    // 10 wide and 20 high, turned a quarter about its centre: 20 wide and
    // 10 high.
    entrees[0].rectNom = {v, h, (int16_t)(v + 20), (int16_t)(h + 10)};
    entrees[0].rotationNom = 90;
    const uint8_t unicode = SetUnicodeApplication(1);
    PorteeHdl portee = nullptr;
    ElementPageMep *element = nullptr;
    Boolean option = false;
    Rect nom;
    EXPECT_TRUE(ChercheNomPorteePage(doc, Pt(h + 12, v + 8), &portee, &element, &option, &nom));
    EXPECT_EQ(portee, GetPortee(partition, 0));
    OublieCadreFocus();
    EXPECT_FALSE(ChercheNomPorteePage(doc, Pt(h + 5, v + 2), &portee, &element, &option, &nom));
    entrees[0].rotationNom = 0;
    EXPECT_FALSE(ChercheNomPorteePage(doc, Pt(h + 12, v + 8), &portee, &element, &option, &nom));
    EXPECT_TRUE(ChercheNomPorteePage(doc, Pt(h + 5, v + 2), &portee, &element, &option, &nom));
    OublieCadreFocus();
    SetUnicodeApplication(unicode);
}

TEST_F(MargesVuePage, PointsFindTheirBarAndTheirXInIt)
{
    const Rect &e = Entree(0, 1, 1);
    const int32_t l0 = GetPositionMesure(partition, 3) - GetPositionMesure(partition, 2);
    PorteeHdl portee = nullptr;
    int16_t mesure = -1;
    EXPECT_EQ(PointVersMesurePage(doc, Pt(e.left + 7, e.top + 3), &portee, &mesure), 7);
    EXPECT_EQ(mesure, 2);
    EXPECT_EQ(portee, GetPortee(partition, 1));
    EXPECT_EQ(PointVersMesurePage(doc, Pt(e.left + l0 + 7, e.top + 3), &portee, &mesure), 7);
    EXPECT_EQ(mesure, 3);
    // Past its last bar x runs on within it.
    const Rect &s = Systeme(0, 1)->rectEcran;
    const int16_t x = PointVersMesurePage(doc, Pt(s.right - 1, e.top + 3), &portee, &mesure);
    EXPECT_EQ(mesure, 3);
    EXPECT_EQ(x, s.right - 1 - e.left - l0);
    // Outside every system: the point's own h, nothing set.
    mesure = -1;
    EXPECT_EQ(PointVersMesurePage(doc, Pt(s.left - 3, e.top), &portee, &mesure), s.left - 3);
    EXPECT_EQ(mesure, -1);
}

} // namespace

// The bands above the systems: band 1 holds the bar numbers, bands 2 to 4
// stack below it; the systems of the fixture are placed at zoom 1, 72 dpi.
class BandeauxVuePage : public MargesVuePage {
protected:
    void SetUp() override
    {
        MargesVuePage::SetUp();
        r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
        r->bandeNumeros = 1;
        // Bands 2 to 4 of 10, 15 and 20 under band 1's 20: they end 65
        // below the top of the fixture's 80-unit systems.
        r->hauteurBandeau2 = 10;
        (*(*partition)->rythmeAccordeon)->hauteur = 15;
        (*(*partition)->rythmeSecondaire)->hauteur = 20;
        doc->optionAffichage = 1;
    }
    // A point in bar `mesure` of page 0's second system (bars 2 and 3), dv
    // below the system's top.
    Point DansMesure(int16_t mesure, int32_t dv)
    {
        const Rect &s = Systeme(0, 1)->rectEcran;
        const int32_t x = s.left + GetPositionMesure(partition, mesure) - GetPositionMesure(partition, 2) + 3;
        return Pt(x, s.top + dv);
    }
    ReglagesPartition *r = nullptr;
};

TEST_F(BandeauxVuePage, BarsAreFoundInTheirBandsStackedBelowTheSystemTop)
{
    int16_t mesure = -1, derniere = -1;
    Rect boite;
    ASSERT_TRUE(ChercheMesureBandeauNumeros(doc, DansMesure(3, 5), &mesure));
    EXPECT_EQ(mesure, 3);
    EXPECT_FALSE(ChercheMesureBandeauNumeros(doc, DansMesure(3, 25), &mesure));
    // Bands off answer nothing; switched on they follow band 1.
    EXPECT_FALSE(ChercheMesureBandeau2(doc, DansMesure(2, 25), &boite, &mesure, &derniere));
    r->bandeaux[0] = r->bandeaux[1] = r->bandeaux[2] = 1;
    struct {
        int32_t dv;
        int16_t bandeau; // 2, 3, 4
    } cas[] = {{20, 2}, {29, 2}, {30, 3}, {44, 3}, {45, 4}, {64, 4}, {65, 0}};
    for (auto c : cas) {
        mesure = -1;
        const Point pt = DansMesure(2, c.dv);
        EXPECT_EQ(ChercheMesureBandeau2(doc, pt, &boite, &mesure, &derniere), c.bandeau == 2) << c.dv;
        EXPECT_EQ(ChercheMesureBandeaux34(doc, pt, 1, &boite, &mesure, &derniere), c.bandeau == 3) << c.dv;
        EXPECT_EQ(ChercheMesureBandeaux34(doc, pt, 0, &boite, &mesure, &derniere), c.bandeau == 4) << c.dv;
        EXPECT_EQ(mesure, c.bandeau ? 2 : -1) << c.dv;
    }
    EXPECT_FALSE(ChercheMesureBandeaux34(doc, DansMesure(2, 60), 2, &boite, &mesure, &derniere));
    EXPECT_EQ(GetHautBandeauxSysteme(doc, 1), 30);
    EXPECT_EQ(GetHautBandeauxSysteme(doc, 0), 45);
    // The extension adds 48 to band 2; band 1 off drops its 20.
    r->extensionBandeau2 = 1;
    r->bandeNumeros = 0;
    EXPECT_EQ(GetHautBandeauxSysteme(doc, 0), 58 + 15);
    // Without band 1 the numbers stand 16 above the system, with the
    // display option only.
    ASSERT_TRUE(ChercheMesureBandeauNumeros(doc, DansMesure(3, -10), &mesure));
    EXPECT_EQ(mesure, 3);
    doc->optionAffichage = 0;
    EXPECT_FALSE(ChercheMesureBandeauNumeros(doc, DansMesure(3, -10), &mesure));
}

TEST_F(BandeauxVuePage, TheFirstBarOfAGroupAnswersItsLastBar)
{
    EltMesure *vue = (EltMesure *)*(*partition)->tablesMesures[1];
    vue[3].horsLayout = 1;
    int16_t mesure = -1;
    ASSERT_TRUE(ChercheMesureBandeauNumeros(doc, DansMesure(2, 5), &mesure));
    EXPECT_EQ(mesure, 3);
}

TEST_F(BandeauxVuePage, HandlesLeftOfTheSystemGrowWithTheZoomIcons)
{
    r->bandeaux[0] = r->bandeaux[1] = r->bandeaux[2] = 1;
    const Rect &s = Systeme(0, 1)->rectEcran;
    for (int16_t taille : {12, 24}) {
        Prefs.IsIconeZoomPortee = taille == 24;
        struct {
            Boolean (*test)(SDoc *, Point);
            int32_t haut; // top of the box below the system's top
        } cas[] = {{PointDansPoigneeBandeau2, 20}, {PointDansPoigneeBandeau3, 30}, {PointDansPoigneeBandeau4, 45}};
        for (auto c : cas) {
            EXPECT_TRUE(c.test(doc, Pt(s.left - taille, s.top + c.haut))) << taille << " " << c.haut;
            EXPECT_TRUE(c.test(doc, Pt(s.left - 1, s.top + c.haut + taille - 1))) << taille << " " << c.haut;
            EXPECT_FALSE(c.test(doc, Pt(s.left - taille - 1, s.top + c.haut))) << taille << " " << c.haut;
            EXPECT_FALSE(c.test(doc, Pt(s.left - 1, s.top + c.haut + taille))) << taille << " " << c.haut;
        }
        // Band borders: band 3 ends at 45, band 4 at 65.
        EXPECT_TRUE(PointDansBordBandeau3(doc, Pt(s.left - 1, s.top + 41)));
        EXPECT_TRUE(PointDansBordBandeau3(doc, Pt(s.left - 1, s.top + 45 + taille - 1)));
        EXPECT_FALSE(PointDansBordBandeau3(doc, Pt(s.left - 1, s.top + 40)));
        EXPECT_TRUE(PointDansBordBandeau4(doc, Pt(s.left - 1, s.top + 61)));
        EXPECT_FALSE(PointDansBordBandeau4(doc, Pt(s.left - 1, s.top + 60)));
        EXPECT_FALSE(PointDansBordBandeau4(doc, Pt(s.left - 1, s.top + 65)));
    }
    // The system's own handle: 12 square, left of its top with band 1.
    Prefs.IsIconeZoomPortee = 0;
    EXPECT_TRUE(PointDansPoigneeSysteme(doc, Pt(s.left - 12, s.top)));
    EXPECT_FALSE(PointDansPoigneeSysteme(doc, Pt(s.left - 12, s.top + 12)));
    doc->optionAffichage = 0;
    EXPECT_FALSE(PointDansPoigneeSysteme(doc, Pt(s.left - 12, s.top)));
    EXPECT_FALSE(PointDansPoigneeBandeau2(doc, Pt(s.left - 12, s.top + 20)));
}

namespace {

TEST_F(BandeauxVuePage, WithoutTheNumberBandNumberBoxesAreTheSixteenUnitsAboveTheSystem)
{
    r->bandeNumeros = 0;
    int16_t mesure = -1;
    struct {
        int32_t dv;
        bool trouve;
    } cas[] = {{-17, false}, {-16, true}, {-1, true}, {0, false}};
    for (auto c : cas) {
        mesure = -1;
        EXPECT_EQ((bool)ChercheMesureBandeauNumeros(doc, DansMesure(3, c.dv), &mesure), c.trouve) << c.dv;
        EXPECT_EQ(mesure, c.trouve ? 3 : -1) << c.dv;
    }
}

} // namespace

}  // namespace svuepage_marges_test
