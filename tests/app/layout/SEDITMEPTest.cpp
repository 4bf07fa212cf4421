// Layout editing in page view: the handles found under a point (on a
// hand-built pages table), the bar-number label and measurement tag texts,
// the margin constraint, and the drags over a scripted mouse on a laid-out
// score, which must write the stored value the handle stands for and lay
// the pages out again at every step.
#include "SEDITMEP.h"

#include "Annulation.h"
#include "Preferences.h"
#include "TableEvth.h"
#include "ColorManager.h"
#include "DialoguesNoms.h"
#include "SDESSIN.h"
#include "DessinTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "QuickDrawText.h"
#include "UnicodeInput.h"
#include "VuePageTestSupport.h"

#include <functional>
#include <vector>

namespace seditmep_test {

namespace {

Point Pt(int32_t h, int32_t v) { return Point{(int16_t)v, (int16_t)h}; }

// Scripted mouse: the button is down until every point was given; each
// point is given once, and the step hook runs after the loop used it. A
// point may be given on a page: it is then put in the window where that
// page stands at the time, as a real mouse over the page would be.
std::vector<Point> sScript;
std::vector<int16_t> sPagesScript;
SDoc *sDocScript = nullptr;
size_t sIndex = 0;
std::function<void()> sApresPas;
Boolean SourisScriptee(Point *point)
{
    if (!point) {
        if (sIndex > 0 && sApresPas)
            sApresPas();
        return sIndex < sScript.size();
    }
    *point = sScript[sIndex];
    if (sIndex < sPagesScript.size() && sPagesScript[sIndex] >= 0)
        PointPageVersPointFenetre(sDocScript, sPagesScript[sIndex], sScript[sIndex], point);
    sIndex++;
    return true;
}
int16_t ClicSimple(Boolean, int16_t) { return 0; }

class Poignees : public VuePage {
protected:
    void SetUp() override
    {
        VuePage::SetUp();
        Prefs.IsIconeZoomPortee = 0;
        doc->optionAffichage = 1;
    }
    void TearDown() override
    {
        OublieCadreFocus();
        VuePage::TearDown();
    }
    // An item of a kind on a page, in layout units of the page.
    void AjouteElement(int16_t page, uint32_t genre, Rect layout, int16_t rotation = 0)
    {
        ElementPageMep e;
        memset(&e, 0, sizeof e);
        e.genre = genre;
        e.rectLayout = layout;
        e.rotation = rotation;
        PtrAndHand(&e, Page(page)->elements, sizeof e);
    }
    int32_t Page_(Point pt)
    {
        ResultatObjetPage t;
        return TestePoigneePage(doc, pt, &t, nullptr);
    }
    int32_t Portee_(Point pt)
    {
        ResultatObjetPage t;
        uint32_t temps = 0;
        return TestePoigneePortee(doc, pt, &t, &temps);
    }
};

TEST_F(Poignees, MarginEndsAnswerBeforeTheItemsUnderThem)
{
    AjoutePage({{0, 2, 40, {0, 1}}});
    Place();
    const Rect P = Page(0)->papierEcran, C = Page(0)->contenuEcran;
    struct {
        int32_t h, v, code;
    } cas[] = {
        {P.left, C.top, kPoigneeMargeHaut},         {P.right - 5, C.top + 5, kPoigneeMargeHaut},
        {P.left + 6, C.top, 0},                     {P.left, C.bottom - 5, kPoigneeMargeBas},
        {C.left, P.top, kPoigneeMargeGauche},       {C.left + 5, P.bottom, kPoigneeMargeGauche},
        {C.right, P.top + 5, kPoigneeMargeDroite},  {C.right, P.top + 6, 0},
    };
    for (auto c : cas)
        EXPECT_EQ(Page_(Pt(c.h, c.v)), c.code) << c.h << "," << c.v;
    // A header over the corner of the top margin: the margin still wins,
    // its inside answers elsewhere.
    LibereMiseEnPage(partition);
    AjoutePage({{0, 2, 40, {0, 1}}});
    AjouteElement(0, kElementEntete, {-20, -20, 30, 300});
    Place();
    const Rect R = GetElementPage(Page(0), 1)->rectEcran;
    ASSERT_TRUE(R.left <= P.left + 5 && R.top <= C.top);
    EXPECT_EQ(Page_(Pt(P.left, C.top)), kPoigneeMargeHaut);
    EXPECT_EQ(Page_(Pt(R.left + 40, R.top + 20)), kPoigneeEntete);
    EXPECT_EQ(Page_(Pt(R.right, P.top)), kPoigneeEnteteDroite);
    EXPECT_EQ(Page_(Pt(P.right, R.top)), kPoigneeEnteteHaut);
}

TEST_F(Poignees, TheFirstIndentIsOnlyOnThePageOfTheFirstSystem)
{
    DeuxPages();
    Systeme(0, 0)->premierSysteme = 1;
    for (int16_t page : {0, 1}) {
        const Rect P = Page(page)->papierEcran;
        const Rect S = Systeme(page, 0)->rectEcran;
        EXPECT_EQ(Page_(Pt(S.left, P.top + 2)), page == 0 ? kPoigneeRetraitPremier : 0) << page;
    }
}

TEST_F(Poignees, ATurnedTitleIsFoundInItsTurnedRectangle)
{
    AjoutePage({{0, 2, 150, {0, 1}}});
    // 100 wide and 20 high about the centre (200, 60), turned upright.
    AjouteElement(0, kElementTitre, {50, 150, 70, 250}, 90);
    Place();
    const Rect R = GetElementPage(Page(0), 1)->rectEcran;
    const int32_t ch = (R.left + R.right) / 2, cv = (R.top + R.bottom) / 2;
    const uint8_t unicode = SetUnicodeApplication(1);
    Rect rect;
    ResultatObjetPage t;
    EXPECT_EQ(TestePoigneePage(doc, Pt(ch, cv - 40), &t, &rect), kPoigneeTitre1);
    EXPECT_EQ(memcmp(&rect, &R, sizeof rect), 0);
    EXPECT_EQ(Page_(Pt(ch + 40, cv)), 0) << "inside the upright rectangle only";
    SetUnicodeApplication(unicode);
}

TEST_F(Poignees, StaffHandlesAnswerNearTheirColumnAndBand)
{
    DeuxPages();
    ResultatObjetPage t;
    const Rect E = Entree(0, 1, 0); // staff 0 on bars 2 and 3
    const int32_t x = Page(0)->pageEcran.left + 12;
    const int32_t bandeB = E.top - 4 + 34;
    struct {
        int32_t dh, v, code;
    } cas[] = {
        {0, bandeB, kPoigneeBandeB},      {4, bandeB + 8, kPoigneeBandeB}, {-4, bandeB - 8, kPoigneeBandeB},
        {5, bandeB, 0},                   {0, bandeB - 9, 0},              {0, E.bottom + 2, kPoigneeHauteur},
    };
    for (auto c : cas)
        EXPECT_EQ(Portee_(Pt(x + c.dh, c.v)), c.code) << c.dh << "," << c.v;
    // The pointer's shape asks only with the display option on.
    int32_t code = 0;
    EXPECT_TRUE(PoigneePorteeSousSouris(doc, Pt(x, bandeB), &code));
    EXPECT_EQ(code, kPoigneeBandeB);
    doc->optionAffichage = 0;
    EXPECT_FALSE(PoigneePorteeSousSouris(doc, Pt(x, bandeB), &code));
    uint32_t temps = 0;
    ASSERT_EQ(TestePoigneePortee(doc, Pt(x, bandeB), &t, &temps), kPoigneeBandeB);
    EXPECT_EQ(temps, GetDebutMesure(partition, 2));
    EXPECT_EQ(t.page, 0);
    EXPECT_EQ(t.element, 1);
    EXPECT_EQ(t.portee.portee, 0);
}

TEST_F(Poignees, TheRightEdgeOfASystemAnswersOnlyWhenJustified)
{
    DeuxPages();
    ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    r->justifieDernier = 1;
    // The one-staff system of page 1: its mid-height is on no band.
    const Rect S = Systeme(1, 1)->rectEcran;
    const Point bord = Pt(S.right + 2, (S.top + S.bottom) / 2);
    r->justifie = 0;
    EXPECT_EQ(Portee_(bord), 0);
    r->justifie = 1;
    EXPECT_EQ(Portee_(bord), kPoigneeRetraitDroit);
    EXPECT_EQ(Portee_(Pt(S.left, (S.top + S.bottom) / 2)), kPoigneeRetraitGauche);
}

TEST(EtiquettesPage, BarLabelsAndLengthTags)
{
    struct {
        int16_t index;
        int32_t affiche;
        const char *texte;
    } cas[] = {{4, 0, "(5)"}, {4, 12, "12 (5)"}, {4, 5, "5"}, {0, -3, "(1)"}};
    char s[32];
    for (auto c : cas) {
        FormateNumeroMesure(c.index, c.affiche, s, sizeof s);
        EXPECT_STREQ(s, c.texte) << c.index << " " << c.affiche;
    }
    Prefs.IsCm = 1;
    FormateCoteLongueur(254.0f, s, sizeof s);
    EXPECT_STREQ(s, "2.54 cm");
    Prefs.IsCm = 0;
    FormateCoteLongueur(254.0f, s, sizeof s);
    EXPECT_STREQ(s, "1.00 \"");
}

TEST(ContrainteMarges, OppositeLengthsKeepACentimetreAndTheSecondGivesWayFirst)
{
    // A page of 283.46 x 566.93 pixels at 28.346 pixels per cm: 1000 x 2000
    // tenths of a millimetre.
    const Rect page = {0, 0, 567, 283};
    const float ppcm = 72.0f * 0.39370078f;
    struct {
        int16_t gauche, droite;
        int16_t gaucheApres, droiteApres;
    } cas[] = {
        {100, 100, 100, 100}, {-5, 50, 0, 50}, {400, 600, 400, 498}, {950, 200, 899, 0}, {1200, 0, 899, 0},
    };
    for (auto c : cas) {
        ReglagesPartition r;
        InitReglagesPartition(&r, kReglagesPrincipal);
        r.marges[0] = c.gauche;
        r.marges[2] = c.droite;
        r.retraitPremier = 0;
        ContraintMargesReglages(&r, &page, ppcm);
        EXPECT_EQ(r.marges[0], c.gaucheApres) << c.gauche << " " << c.droite;
        EXPECT_EQ(r.marges[2], c.droiteApres) << c.gauche << " " << c.droite;
        EXPECT_GE(r.marges[0], 0);
    }
    ReglagesPartition r;
    InitReglagesPartition(&r, kReglagesPrincipal);
    r.marges[0] = 150;
    r.marges[2] = 150;
    r.retraitPremier = -400;
    ContraintMargesReglages(&r, &page, ppcm);
    EXPECT_EQ(r.retraitPremier, -150) << "the first system stays on the paper";
}

// A laid-out score in page view at 72 dpi and zoom 1, page scale 1.
class GlissePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitPreferences();
        Prefs.IsIconeZoomPortee = 0;
        SetDpiEcran(72);
        SetResolution(72);
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        partition = PartitionDocumentQuatreQuatre(doc, 8, 2);
        doc->partitionCourante = partition;
        (*partition)->document = doc;
        for (int16_t i = 0; i < 2; i++) {
            (*(*partition)->portees[i])->hauteur = 80;
            (*(*partition)->portees[i])->ligneBase = 40;
        }
        (*partition)->modeAffichage = kVuePage;
        doc->zoomFenetre = 1.0f;
        doc->optionAffichage = 1;
        LongSetRect(&doc->rectContenu, 0, 0, 2400, 1400);
        doc->natif.papierPerso = 1;
        doc->natif.rectPapier = {-10, -10, 826, 578};
        doc->natif.rectPage = {0, 0, 816, 568};
        reglages = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
        reglages->echelle = 1.0f;
        reglages->titres = 0;
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
        Reposition();
        SetSourisPage(SourisScriptee);
        SetChoixClicPage(ClicSimple);
        sScript.clear();
        sPagesScript.clear();
        sDocScript = doc;
        sIndex = 0;
        sApresPas = nullptr;
    }
    void TearDown() override
    {
        OublieCadreFocus();
        SetSourisPage(nullptr);
        SetChoixClicPage(nullptr);
        OublieEtatVuePage(doc);
        LibereMiseEnPage(partition);
        LibereDocumentNatif(doc);
    }
    void Reposition()
    {
        InvalideMiseEnPageDocument(doc);
        GetNbPages(partition);
        PlacePagesCanevas(doc);
        PlacePagesFenetre(doc, false);
    }
    // Mouse steps at points of a page (relative to its page rectangle).
    void Script(int16_t page, std::vector<Point> points)
    {
        sScript = points;
        sPagesScript.assign(points.size(), page);
        sIndex = 0;
    }
    int UnitesOuvertes(int16_t action)
    {
        int n = 0;
        for (const UnitPreserve &u : doc->unites)
            n += u.etat == 1 && u.action == action;
        return n;
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    ReglagesPartition *reglages = nullptr;
};

TEST_F(GlissePage, TheTopMarginStoresTheTruncatedSinglePrecisionLength)
{
    ASSERT_FLOAT_EQ(GetEchelleAffichage(partition), 72.0f);
    const Rect P = GetPageMiseEnPage(partition, 0)->papierEcran, C = GetPageMiseEnPage(partition, 0)->contenuEcran;
    Script(0, {Pt(40, 30), Pt(40, 72)});
    // Every step shows the layout of the value written so far.
    std::vector<int32_t> ecarts;
    sApresPas = [&] {
        const PageMiseEnPage *p = GetPageMiseEnPage(partition, 0);
        const int32_t attendu = (int32_t)((double)reglages->marges[1] * 72.0 / 254.0);
        ecarts.push_back(p->contenuEcran.top - p->pageEcran.top - attendu);
    };
    ASSERT_TRUE(ClicPoigneesModePage(doc, Pt(P.left, C.top)));
    EXPECT_EQ(reglages->marges[1], 253);
    EXPECT_EQ(GetModeAffichage(partition), (uint32_t)kVuePage);
    ASSERT_EQ(ecarts.size(), 2u);
    for (int32_t e : ecarts)
        EXPECT_LE(std::abs(e), 1);
    EXPECT_EQ(UnitesOuvertes(133), 1);
    EXPECT_NE(doc->modifie, 0);
}

// Undo puts the page back as it was before the drag, redo as after it;
// the layout follows both.
TEST_F(GlissePage, UndoOfAMarginDragRestoresTheMarginsAndTheLayout)
{
    const int16_t avant[4] = {reglages->marges[0], reglages->marges[1], reglages->marges[2], reglages->marges[3]};
    const Rect P = GetPageMiseEnPage(partition, 0)->papierEcran, C = GetPageMiseEnPage(partition, 0)->contenuEcran;
    const int16_t hautAvant = (int16_t)(C.top - GetPageMiseEnPage(partition, 0)->pageEcran.top);
    Script(0, {Pt(40, 72)});
    ASSERT_TRUE(ClicPoigneesModePage(doc, Pt(P.left, C.top)));
    ASSERT_EQ(reglages->marges[1], 253);
    AnnuleDerniereAction(doc);
    reglages = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(reglages->marges[i], avant[i]) << i;
    Reposition();
    const PageMiseEnPage *p = GetPageMiseEnPage(partition, 0);
    EXPECT_EQ(p->contenuEcran.top - p->pageEcran.top, hautAvant);
    RefaitDerniereAction(doc);
    EXPECT_EQ(GetReglagesPartitionDocument(doc, kReglagesPrincipal)->marges[1], 253);
}

TEST_F(GlissePage, AtOneHundredPixelsPerInchAHundredPixelsStoreAnInch)
{
    SetDpiEcran(100);
    Reposition();
    ASSERT_FLOAT_EQ(GetEchelleAffichage(partition), 100.0f);
    const Rect P = GetPageMiseEnPage(partition, 0)->papierEcran, C = GetPageMiseEnPage(partition, 0)->contenuEcran;
    Script(0, {Pt(40, 100)});
    ASSERT_TRUE(ClicPoigneesModePage(doc, Pt(P.left, C.top)));
    EXPECT_EQ(reglages->marges[1], 254);
}

TEST_F(GlissePage, OppositeMarginsKeepACentimetreAndNeverGoBelowZero)
{
    reglages->marges[0] = 200;
    reglages->marges[2] = 200;
    Reposition();
    const PageMiseEnPage *p = GetPageMiseEnPage(partition, 0);
    const int32_t W = p->pageEcran.right - p->pageEcran.left;
    const int32_t largeur = (int32_t)((float)W * 100.0f / (72.0f * 0.39370078f));
    // The right line pushed past the left one stops 1 cm from it.
    Script(0, {Pt(67, 50), Pt(20, 50)});
    ASSERT_TRUE(ClicPoigneesModePage(doc, Pt(p->contenuEcran.right, p->papierEcran.top)));
    EXPECT_EQ(reglages->marges[0], 200);
    EXPECT_NEAR(reglages->marges[2], largeur - 300, 1);
    // The left line pushed to the right edge uses the right margin up,
    // then gives way itself; dragged off the paper it stops at 0.
    Reposition();
    p = GetPageMiseEnPage(partition, 0);
    Script(0, {Pt(W - 10, 50)});
    ASSERT_TRUE(ClicPoigneesModePage(doc, Pt(p->contenuEcran.left, p->papierEcran.top)));
    EXPECT_EQ(reglages->marges[2], 0);
    EXPECT_NEAR(reglages->marges[0], largeur - 100, 1);
    Reposition();
    p = GetPageMiseEnPage(partition, 0);
    Script(0, {Pt(-20, 50)});
    ASSERT_TRUE(ClicPoigneesModePage(doc, Pt(p->contenuEcran.left, p->papierEcran.top)));
    EXPECT_EQ(reglages->marges[0], 0);
}

TEST_F(GlissePage, OnAMirroredOddPageTheRightLineWritesTheLeftMargin)
{
    // Enough bars for two pages.
    LibereMiseEnPage(partition);
    reglages->miroir = 1;
    reglages->marges[0] = 150;
    reglages->marges[2] = 300;
    reglages->ecartSystemes = 2000;
    Reposition();
    ASSERT_GE(GetNbPages(partition), 2);
    const PageMiseEnPage *p = GetPageMiseEnPage(partition, 1);
    const int32_t W = p->pageEcran.right - p->pageEcran.left;
    Script(1, {Pt(W - 72, 50)});
    ASSERT_TRUE(ClicPoigneesModePage(doc, Pt(p->contenuEcran.right, p->papierEcran.top)));
    EXPECT_EQ(reglages->marges[0], 253);
    EXPECT_EQ(reglages->marges[2], 300);
}

TEST_F(GlissePage, TheFirstIndentStopsAtThePaperEdge)
{
    reglages->marges[0] = 150;
    Reposition();
    const PageMiseEnPage *p = GetPageMiseEnPage(partition, 0);
    const ElementPageMep *s = nullptr;
    for (int16_t i = 0; i < GetNbElementsPage(p); i++)
        if (GetElementPage(const_cast<PageMiseEnPage *>(p), i)->genre == kElementSysteme) {
            s = GetElementPage(const_cast<PageMiseEnPage *>(p), i);
            break;
        }
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->premierSysteme);
    Script(0, {Pt(-30, 50)});
    ASSERT_TRUE(ClicPoigneesModePage(doc, Pt(s->rectEcran.left, p->papierEcran.top)));
    EXPECT_EQ(reglages->retraitPremier, -150);
}

// Staff band and height drags.
class GlissePortee : public GlissePage {
protected:
    // Drags the handle of a staff of page 0's first system with the
    // flags, to a page height v below the staff's top.
    void Glisse(int16_t portee, int32_t code, int32_t dv, Boolean toutes, Boolean systeme)
    {
        ResultatObjetPage t;
        ASSERT_TRUE(ChercheSystemeDePosition(doc, GetPortee(partition, portee), 0, true, false, &t));
        const int16_t top = t.portee.rectEcran.top;
        sScript = {Pt(t.portee.rectEcran.left + 3, top + dv)};
        sPagesScript.clear();
        sIndex = 0;
        TraquePoigneePortee(doc, Pt(t.portee.rectEcran.left, top), &t, code, 0, toutes, systeme);
    }
    ElementPageMep *PremierSysteme()
    {
        PageMiseEnPage *p = GetPageMiseEnPage(partition, 0);
        for (int16_t i = 0; i < GetNbElementsPage(p); i++)
            if (GetElementPage(p, i)->genre == kElementSysteme)
                return GetElementPage(p, i);
        return nullptr;
    }
};

TEST_F(GlissePortee, ABandStopsAboveTheStaffBottomAndAHeightAboveItsLowestBand)
{
    Glisse(0, kPoigneeBandeB, 500, false, true);
    EXPECT_EQ(UnitesOuvertes(79), 1) << "one unit per drag";
    PorteeHdl p = GetPortee(partition, 0);
    const int16_t fin = (int16_t)(PremierSysteme()->finMesure - 1);
    // What the layout reads: the staff's base value plus the adjustment.
    auto effectif = [&](int32_t code) { return GetBaseEvthPortee(p, code) + GetValeurEvth(p, code, 0, fin); };
    EXPECT_EQ(effectif(kEvthEspacementB), 80 - 12);
    Glisse(0, kPoigneeHauteur, 10, false, true);
    EXPECT_EQ(effectif(kEvthHauteur), 80 - 12) << "a height stops at its lowest band";
}

TEST_F(GlissePortee, CommandDragTouchesTheSystemsBarsAndShiftDragEveryStaff)
{
    ElementPageMep *s = PremierSysteme();
    ASSERT_NE(s, nullptr);
    const int16_t fin = s->finMesure;
    ASSERT_LT(fin, 8) << "the fixture needs a second system";
    Glisse(0, kPoigneeBandeB, 30, false, true);
    PorteeHdl p0 = GetPortee(partition, 0), p1 = GetPortee(partition, 1);
    EXPECT_EQ(GetValeurEvth(p0, kEvthEspacementB, 0, 0), -10);
    EXPECT_EQ(GetValeurEvth(p0, kEvthEspacementB, fin, 7), 0) << "bars after the system";
    EXPECT_EQ(GetValeurEvth(p1, kEvthEspacementB, 0, 7), 0) << "another staff";
    Glisse(0, kPoigneeBandeB, 50, true, false);
    // Every bar of every staff moved by the same amount: it is folded into
    // the base values and no adjustment is left.
    for (PorteeHdl p : {p0, p1}) {
        EXPECT_EQ(GetBaseEvthPortee(p, kEvthEspacementB), 50);
        for (int16_t b : {0, 7})
            EXPECT_EQ(GetValeurEvth(p, kEvthEspacementB, b, b), 0) << b;
    }
}

} // namespace

namespace {

struct Pixel {
    uint8_t r, g, b;
};
Pixel Lit(GrafPtr port, int x, int y)
{
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    return Pixel{p[2], p[1], p[0]};
}
bool Rouge(Pixel p) { return p.r > 150 && p.g < 100 && p.b < 100; }

TEST_F(GlissePage, TheGuidesDrawTheMarginsInRedAndTheTagOnItsBackground)
{
    const PageMiseEnPage *p = GetPageMiseEnPage(partition, 0);
    const Rect P = p->papierEcran, C = p->contenuEcran;
    ASSERT_GE(P.left, 0);
    ASSERT_GE(P.top, 0);
    const int16_t l = (int16_t)(P.right + 40), h = (int16_t)(P.bottom + 40);
    ASSERT_TRUE(TeloInitColorManager()); // the classic colour constants
    Offscreen32 o(l, h);
    ASSERT_NE(o.port, nullptr);
    EXPECT_EQ(DessinePoigneesPage(doc, 1), 1);
    EXPECT_EQ(qd.thePort, o.port);
    WritePortArtifact("guides-page", o.port, l, h);
    auto rouges = [&](int y, int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; x++)
            n += Rouge(Lit(o.port, x, y));
        return n;
    };
    const int milieu = (P.left + P.right) / 2;
    EXPECT_GT(rouges(C.top, milieu - 50, milieu + 50), 20) << "the top margin line";
    EXPECT_GT(rouges(C.bottom, milieu - 50, milieu + 50), 20) << "the bottom margin line";
    EXPECT_EQ(rouges((C.top + C.bottom) / 2 + 3, C.left + 40, C.left + 60), 0) << "inside the content";

    Prefs.IsCm = 1;
    Rect tag;
    DessineCoteLongueur(20, 30, &tag, 254.0f);
    EXPECT_EQ(tag.left, 20);
    EXPECT_EQ(tag.top, 30);
    EXPECT_EQ(tag.bottom, 42);
    EXPECT_EQ(tag.right - tag.left, TextWidth("2.54 cm", 0, 7) + 4);
    const Pixel fond = Lit(o.port, tag.right - 1, tag.bottom - 1);
    EXPECT_EQ(fond.r, 0xFF);
    EXPECT_NEAR(fond.g, 0xF9, 1);
    EXPECT_NEAR(fond.b, 0xC7, 1);
}

} // namespace

namespace {

int16_t sChoix = 0;
int16_t ClicChoix(Boolean, int16_t) { return sChoix; }

class TitresPage : public GlissePage {
protected:
    void SetUp() override
    {
        GlissePage::SetUp();
        PrepareMusique();
        strcpy(doc->natif.titres[0].texte, "Sonate");
        doc->natif.titres[0].style.taille = 24;
        doc->natif.titres[0].justification = 0;
        doc->natif.titres[0].decalages[0] = 50;
        doc->natif.titres[0].decalages[1] = 0;
        reglages->titres = 1;
        Reposition();
        titre = ChercheElementPage(partition, 0, kElementTitre);
        ASSERT_NE(titre, nullptr);
        ASSERT_FALSE(EmptyRect(&titre->rectEcran));
    }
    Point Centre() const
    {
        return Pt((titre->rectEcran.left + titre->rectEcran.right) / 2, (titre->rectEcran.top + titre->rectEcran.bottom) / 2);
    }
    ElementPageMep *titre = nullptr;
};

TEST_F(TitresPage, ATitleDragsByItsOffsetsEvenWithoutTheDisplayOption)
{
    doc->optionAffichage = 0;
    const Point depart = Centre();
    Point page;
    PointFenetreVersPointPage(doc, 0, depart, &page);
    Script(0, {Pt(page.h + 36, page.v + 18)});
    ASSERT_TRUE(ClicPoigneesModePage(doc, depart));
    // 36 and 18 pixels at 72 per inch, in single precision: 127 and 63.49
    // tenths, truncated.
    EXPECT_EQ(doc->natif.titres[0].decalages[0], 50 + 127);
    EXPECT_EQ(doc->natif.titres[0].decalages[1], 63);
    EXPECT_EQ(UnitesOuvertes(167), 1);
}

TEST_F(TitresPage, ThePopUpCentresATitleAndClearsItsOffset)
{
    sChoix = 10;
    SetChoixClicPage(ClicChoix);
    ASSERT_TRUE(ClicPoigneesModePage(doc, Centre()));
    EXPECT_EQ(doc->natif.titres[0].justification, 1);
    EXPECT_EQ(doc->natif.titres[0].decalages[0], 0);
}

TEST_F(TitresPage, WithoutTheDisplayOptionMarginsDoNotDrag)
{
    doc->optionAffichage = 0;
    const PageMiseEnPage *p = GetPageMiseEnPage(partition, 0);
    const int16_t avant = reglages->marges[1];
    Script(0, {Pt(40, 72)});
    ClicPoigneesModePage(doc, Pt(p->papierEcran.left, p->contenuEcran.top));
    EXPECT_EQ(reglages->marges[1], avant);
    EXPECT_EQ(UnitesOuvertes(133), 0);
}

} // namespace

namespace {

TEST_F(TitresPage, ASingleClickInTheFooterOnlyMarksTheDocument)
{
    ElementPageMep *pied = ChercheElementPage(partition, 0, kElementBasDePage);
    ASSERT_NE(pied, nullptr);
    ASSERT_FALSE(EmptyRect(&pied->rectEcran));
    const ReglagesPartition avant = *reglages;
    const Rect R = pied->rectEcran;
    doc->modifie = 0;
    ASSERT_TRUE(ClicPoigneesModePage(doc, Pt((R.left + R.right) / 2, (R.top + R.bottom) / 2)));
    EXPECT_NE(doc->modifie, 0);
    EXPECT_EQ(memcmp(&avant, reglages, sizeof avant), 0);
    EXPECT_EQ(UnitesOuvertes(133) + UnitesOuvertes(135), 0);
}

TEST_F(GlissePage, BarLabelsStandAboveTheirSystemAndAreFramed)
{
    // The page's last system, well below the window's top.
    ElementPageMep *s = nullptr;
    PageMiseEnPage *page = GetPageMiseEnPage(partition, 0);
    for (int16_t i = 0; i < GetNbElementsPage(page); i++)
        if (GetElementPage(page, i)->genre == kElementSysteme)
            s = GetElementPage(page, i);
    ASSERT_NE(s, nullptr);
    ASSERT_GE(s->rectEcran.top, 40);
    Rect label, bande;
    ASSERT_TRUE(GetRectNumeroMesure(doc, s->premiereMesure, &label, &bande, false));
    EXPECT_EQ(label.bottom, s->rectEcran.top);
    EXPECT_EQ(label.top, s->rectEcran.top - 16);
    EXPECT_EQ(label.left, s->rectEcran.left);
    EXPECT_EQ(bande.right, s->rectEcran.right);
    ASSERT_TRUE(GetRectNumeroMesure(doc, s->premiereMesure, &label, nullptr, true));
    EXPECT_EQ(label.bottom, s->rectEcran.top - 4) << "shortened with the display option";
    EXPECT_FALSE(GetRectNumeroMesure(doc, 99, &label, nullptr, false));

    const PageMiseEnPage *p = GetPageMiseEnPage(partition, 0);
    ASSERT_TRUE(TeloInitColorManager());
    const int16_t l = (int16_t)(p->papierEcran.right + 40), h = (int16_t)(p->papierEcran.bottom + 40);
    Offscreen32 o(l, h);
    ASSERT_NE(o.port, nullptr);
    DessineNumerosMesuresSysteme(partition, s);
    ASSERT_TRUE(GetRectNumeroMesure(doc, s->premiereMesure, &label, nullptr, true));
    // The frame's grey at the label's top edge, away from the icons.
    const Pixel cadre = Lit(o.port, (label.left + label.right) / 2, label.top);
    EXPECT_EQ(cadre.r, 0xA0);
    EXPECT_EQ(cadre.g, 0xA0);
}

// Rotation mouse: the starting point, then each point once with the button
// down; released after the last.
std::vector<Point> sRotation;
size_t sIndexRotation = 0;
Boolean SourisRotation(Point *point, Boolean)
{
    if (sIndexRotation >= sRotation.size())
        return false;
    *point = sRotation[sIndexRotation++];
    return true;
}
// From straight above a rectangle's centre to straight right of it: a
// quarter turn clockwise, which takes 90 off the angle.
void QuartDeTourHoraire(const Rect &r)
{
    const int32_t ch = (r.left + r.right) / 2, cv = (r.top + r.bottom) / 2;
    sRotation = {Pt(ch, cv - 100), Pt(ch + 100, cv)};
    sIndexRotation = 0;
    SetSourisRotation(SourisRotation);
}

// A title keeps its rotation in its stored block, and the layout turns the
// laid-out text with it: pop-up items of both menus, then the mouse.
TEST_F(TitresPage, TitleRotationIsStoredAndLaidOut)
{
    SetChoixClicPage(ClicChoix);
    sChoix = 4;
    ASSERT_TRUE(ClicPoigneesModePage(doc, Centre()));
    EXPECT_EQ(doc->natif.titres[0].rotation, 90);
    Reposition();
    titre = ChercheElementPage(partition, 0, kElementTitre);
    ASSERT_NE(titre, nullptr);
    EXPECT_EQ(titre->rotation, 90);
    sChoix = 5;
    EXPECT_TRUE(ClicElementPage(doc, Centre()));
    EXPECT_EQ(doc->natif.titres[0].rotation, 180);
    sChoix = 3;
    EXPECT_TRUE(ClicElementPage(doc, Centre()));
    EXPECT_EQ(doc->natif.titres[0].rotation, 0);

    Reposition();
    titre = ChercheElementPage(partition, 0, kElementTitre);
    ASSERT_NE(titre, nullptr);
    QuartDeTourHoraire(titre->rectEcran);
    TourneTexteTitre(doc, Centre());
    SetSourisRotation(nullptr);
    EXPECT_EQ(doc->natif.titres[0].rotation, -90);
    EXPECT_EQ(UnitesOuvertes(167), 1);
    Reposition();
    EXPECT_EQ(ChercheElementPage(partition, 0, kElementTitre)->rotation, -90);
}

// A staff's name label turns the block the system shows: the long name on
// the first system, the short one elsewhere; the page drawing reads it back.
TEST_F(Poignees, StaffNameRotationTurnsTheShownBlock)
{
    DeuxPages();
    PorteeHdl portee = GetPortee(partition, 1);
    strcpy((*portee)->nom, "Violon");
    strcpy((*portee)->nom2, "Vl.");
    ElementPageMep *premier = Systeme(0, 0), *autre = Systeme(1, 0);
    premier->premierSysteme = 1;
    autre->premierSysteme = 0;
    for (ElementPageMep *e : {premier, autre}) {
        PorteeSysteme *entrees = (PorteeSysteme *)*e->portees;
        const Rect &r = entrees[1].rectEcran;
        entrees[1].rectNom = {(int16_t)(r.top + 5), (int16_t)(r.left - 50), (int16_t)(r.top + 20), (int16_t)(r.left - 8)};
    }
    auto Dedans = [](ElementPageMep *e) {
        const Rect &r = ((PorteeSysteme *)*e->portees)[1].rectEcran;
        return Pt(r.left - 20, r.top + 10);
    };
    const Point court = Dedans(autre);
    const Rect rectCourt = ((PorteeSysteme *)*autre->portees)[1].rectNom;

    // The mouse first: the short name, shown on the second page's system.
    QuartDeTourHoraire(rectCourt);
    EXPECT_FALSE(TourneNomPortee(doc, court));
    SetSourisRotation(nullptr);
    EXPECT_EQ(GetRotationNomPortee(portee, true), -90);
    EXPECT_EQ(GetRotationNomPortee(portee, false), 0);

    // Then the pop-up on the first system: the long name, a half turn. The
    // layout is made again afterwards.
    sChoix = 5;
    SetChoixClicPage(ClicChoix);
    EXPECT_TRUE(ClicNomPortee(doc, Dedans(premier)));
    SetChoixClicPage(nullptr);
    EXPECT_EQ(GetRotationNomPortee(portee, false), 180);
    EXPECT_EQ(GetRotationNomPortee(portee, true), -90);
    EXPECT_EQ(GetRotationNomPortee(nullptr, false), 0);
}

} // namespace

}  // namespace seditmep_test
