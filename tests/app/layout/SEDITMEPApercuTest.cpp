// Layout editing on the print preview: the page-to-preview mapping and its
// inverse, the hit boxes of staff and bar handles, what a page object's
// resize and move and a title drag change, and which parts of a page
// answer a hover with the edit switch clear.
#include "PageImpressionTestSupport.h"

#include "BrePrintRecord.h"

#include "DessinTestSupport.h"
#include "Memory.h"
#include "ObjetsPage.h"
#include "QuickDraw.h"
#include "SEDITMEPApercu.h"
#include "SMISEPAG.h"

#include <cstdlib>

namespace seditmep_apercu_test {

namespace {

const Point kPapier = {-14, -14};
const Rect kApercu = {20, 30, 620, 450};

TEST(ApercuGeometrie, PagePointsMapToThePreviewAndBack)
{
    ReglagesPartition r;
    memset(&r, 0, sizeof r);
    r.echelle = 1.0f;
    GeometrieApercu g;
    InitGeometrieApercu(&g, nullptr, &r, kPapier, &kApercu, 0.7f, 0.7f);
    // (0, 0) of the page sits 14 units inside the paper, 20 preview pixels.
    const Point o = PageVersApercu(&g, 0, 0);
    EXPECT_EQ(o.h, kApercu.left + 20);
    EXPECT_EQ(o.v, kApercu.top + 20);
    const int32_t points[][2] = {{0, 0}, {100, 37}, {283, 411}, {560, 800}, {-10, 5}};
    for (const auto &p : points) {
        const Point a = PageVersApercu(&g, p[0], p[1]);
        const Point b = ApercuVersPage(&g, a);
        EXPECT_LE(std::abs(b.h - p[0]), 1) << p[0] << "," << p[1];
        EXPECT_LE(std::abs(b.v - p[1]), 1) << p[0] << "," << p[1];
    }
    // A settings block scaled down draws the page smaller.
    r.echelle = 0.5f;
    InitGeometrieApercu(&g, nullptr, &r, kPapier, &kApercu, 0.7f, 0.7f);
    EXPECT_EQ(PageVersApercu(&g, 280, 0).h, kApercu.left + (int16_t)((140.0f + 14.0f) / 0.7f));
}

TEST(ApercuObjets, ResizeAndMoveChangeOnlyTheObjectsRectangle)
{
    ObjetPage o;
    memset(&o, 0, sizeof o);
    const Rect preview = {100, 100, 150, 200}; // 100 pixels for 200 units: r = 2
    auto place = [&o](int16_t l, int16_t t, int16_t rr, int16_t b, uint32_t ancrage) {
        o.rect = {t, l, b, rr};
        o.ancrage = ancrage;
    };

    place(50, 40, 250, 140, 0);
    Rect contour = {100, 100, 160, 210}; // 10 right, 10 down
    RedimensionneObjetPageApercu(&o, &preview, &contour);
    EXPECT_EQ(o.rect.right, 270);
    EXPECT_EQ(o.rect.bottom, 160);
    EXPECT_EQ(o.rect.left, 50);
    EXPECT_EQ(o.rect.top, 40);

    // Dragged past its left and top edges: 8 units remain.
    place(50, 40, 250, 140, 0);
    contour = {100, 100, 40, 60};
    RedimensionneObjetPageApercu(&o, &preview, &contour);
    EXPECT_EQ(o.rect.right, 58);
    EXPECT_EQ(o.rect.bottom, 48);

    // No width in the preview: no ratio, the object stays.
    place(50, 40, 250, 140, 0);
    const Rect plat = {100, 100, 150, 100};
    RedimensionneObjetPageApercu(&o, &plat, &contour);
    DeplaceObjetPageApercu(&o, &plat, 10, 10);
    EXPECT_EQ(o.rect.left, 50);
    EXPECT_EQ(o.rect.right, 250);
    EXPECT_EQ(o.rect.top, 40);
    EXPECT_EQ(o.rect.bottom, 140);

    const struct {
        uint32_t ancrage;
        int16_t dh, dv;
        int16_t left, top, right, bottom;
    } moves[] = {
        {0, 5, -3, 60, 34, 260, 134},
        {2, 5, 0, 40, 40, 240, 140},   // placed from the right: offsets decrease
        {1, 0, 5, 50, 30, 250, 130},   // placed from the bottom
        {3, -5, -5, 60, 50, 260, 150},
    };
    for (const auto &m : moves) {
        place(50, 40, 250, 140, m.ancrage);
        DeplaceObjetPageApercu(&o, &preview, m.dh, m.dv);
        EXPECT_EQ(o.rect.left, m.left) << m.ancrage;
        EXPECT_EQ(o.rect.top, m.top) << m.ancrage;
        EXPECT_EQ(o.rect.right, m.right) << m.ancrage;
        EXPECT_EQ(o.rect.bottom, m.bottom) << m.ancrage;
    }
}

TEST(ApercuTitres, DragOffsetsInTenthsOfAMillimetre)
{
    ReglagesPartition r;
    memset(&r, 0, sizeof r);
    r.echelle = 1.0f;
    r.genre = kReglagesPrincipal;
    TexteTitre t;
    memset(&t, 0, sizeof t);
    // One inch at 72 dpi is 254 tenths; the first pair for the print block.
    DecaleTitreApercu(&r, &t, 72, -36);
    EXPECT_EQ(t.decalages[0], 254);
    EXPECT_EQ(t.decalages[1], -127);
    EXPECT_EQ(t.decalages[2], 0);
    // The graphic export's block moves the second pair.
    r.genre = kReglagesExport;
    DecaleTitreApercu(&r, &t, 36, 0);
    EXPECT_EQ(t.decalages[0], 254);
    EXPECT_EQ(t.decalages[2], 127);
}

// The mouse as the preview tests place it.
Point sSouris;
void SourisTest(Point *pt) { *pt = sSouris; }

class ApercuPage : public PagesImpression {
protected:
    void SetUp() override
    {
        PagesImpression::SetUp();
        SetPrintRecordScreenResolution();
        GetPageSetupDocument(doc, &infos);
        reglages = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
        vect_mouse = SourisTest;
    }
    void TearDown() override
    {
        vect_mouse = nullptr;
        PagesImpression::TearDown();
    }
    const ElementPageMep *Premier(uint32_t genre)
    {
        PageMiseEnPage *p = GetPageMiseEnPage(partition, 0);
        for (int16_t k = 0; k < GetNbElementsPage(p); k++)
            if (GetElementPage(p, k)->genre == genre)
                return GetElementPage(p, k);
        return nullptr;
    }
    PageSetup infos;
    ReglagesPartition *reglages = nullptr;
};

TEST_F(ApercuPage, HandleHitBoxes)
{
    const ElementPageMep *systeme = Premier(kElementSysteme);
    ASSERT_NE(systeme, nullptr);
    ASSERT_GE(GetNbEntreesPortee(systeme), 1);
    GeometrieApercu g;
    InitGeometrieApercu(&g, doc, reglages, kPapier, &kApercu, 1.0f, 1.0f);
    const PorteeSysteme *e = (const PorteeSysteme *)*systeme->portees;
    // Code 6 sits at the staff's bottom, at the system's left.
    const Point bas = PageVersApercu(&g, systeme->rectEcran.left, e->rectEcran.bottom);
    const struct {
        int16_t dh, dv;
        bool dedans;
    } portee[] = {{0, 0, true}, {5, 0, true}, {6, 0, false}, {-1, 0, false}, {0, -4, true}, {0, 4, true},
                  {0, 5, false}};
    for (const auto &c : portee) {
        const Point pt = {(int16_t)(bas.v + c.dv), (int16_t)(bas.h + c.dh)};
        const int16_t code =
            TestePoigneePorteeApercu(partition, pt, systeme, 0, reglages, kPapier, &kApercu, false, 1.0f, 1.0f);
        EXPECT_EQ(code == 6, c.dedans) << c.dh << "," << c.dv << " code " << code;
    }

    // The note-start handle of the system's first bar (tested first).
    const int16_t b = systeme->premiereMesure;
    const int32_t x = systeme->rectEcran.left + GetDebutNotesMesure(partition, b);
    const Point fin = PageVersApercu(&g, x, systeme->rectEcran.top);
    const struct {
        int16_t dh, dv;
        bool dedans;
    } mesure[] = {{0, 0, true}, {-4, 0, true}, {4, 9, true}, {5, 0, false}, {0, -1, false}, {0, 10, false}};
    for (const auto &c : mesure) {
        const Point pt = {(int16_t)(fin.v + c.dv), (int16_t)(fin.h + c.dh)};
        int16_t bar = -1;
        const int16_t code =
            TestePoigneeMesureApercu(partition, pt, systeme, reglages, kPapier, &kApercu, &bar, 1.0f, 1.0f);
        EXPECT_EQ(code == 10 && bar == b, c.dedans) << c.dh << "," << c.dv << " code " << code;
    }
}

// With the edit switch clear a staff handle gives no cursor, but the title
// zone still answers; with it set the handle answers.
TEST_F(ApercuPage, EditSwitchGatesTheHandlesOnly)
{
    const ElementPageMep *systeme = Premier(kElementSysteme);
    const ElementPageMep *titre = Premier(kElementTitre);
    ASSERT_NE(systeme, nullptr);
    ASSERT_NE(titre, nullptr);
    const Rect rectTitre = titre->rectEcran;
    const int32_t gauche = systeme->rectEcran.left;
    const int32_t bas = ((const PorteeSysteme *)*systeme->portees)[0].rectEcran.bottom;
    Offscreen32 o(600, 700);
    GeometrieApercu g;
    InitGeometrieApercu(&g, doc, reglages, kPapier, &kApercu, 1.0f, 1.0f);

    sSouris = PageVersApercu(&g, gauche, bas);
    EXPECT_FALSE(ClicApercuMiseEnPage(doc, reglages, -1, 1, &kApercu, &infos, kPapier, 0, 1.0f, 1.0f));
    EXPECT_TRUE(ClicApercuMiseEnPage(doc, reglages, -1, 1, &kApercu, &infos, kPapier, 1, 1.0f, 1.0f));

    sSouris = PageVersApercu(&g, (rectTitre.left + rectTitre.right) / 2, (rectTitre.top + rectTitre.bottom) / 2);
    EXPECT_TRUE(ClicApercuMiseEnPage(doc, reglages, -1, 1, &kApercu, &infos, kPapier, 0, 1.0f, 1.0f));

    // Far from anything: nothing answers.
    sSouris = {(int16_t)(kApercu.bottom - 2), (int16_t)(kApercu.right - 2)};
    EXPECT_FALSE(ClicApercuMiseEnPage(doc, reglages, -1, 1, &kApercu, &infos, kPapier, 1, 1.0f, 1.0f));
}

// Page objects answer clicks whatever the edit switch; a click that moves
// nothing changes nothing, and an item naming no object of the score is
// taken without a change.
TEST_F(ApercuPage, PageObjectClicks)
{
    Offscreen32 o(600, 700);
    ASSERT_EQ(AjouteObjetPage(doc, 0), 0);
    ObjetPage *objet = &((ObjetPage *)*(*partition)->objetsPage)[0];
    objet->rect = {100, 100, 200, 300};
    ElementPageMep e;
    memset(&e, 0, sizeof e);
    e.genre = kElementObjetPage;
    e.rectEcran = {300, 100, 350, 200};
    e.partie = 0;
    PageMiseEnPage *p = GetPageMiseEnPage(partition, 0);
    ASSERT_TRUE(TeloAppendPtrToHandle(&e, p->elements, sizeof e));
    const int16_t k = (int16_t)(GetNbElementsPage(p) - 1);
    GeometrieApercu g;
    InitGeometrieApercu(&g, doc, reglages, kPapier, &kApercu, 1.0f, 1.0f);

    const Point dedans = PageVersApercu(&g, 120, 320);
    const Point grip = PageVersApercu(&g, 198, 348);
    const Point dehors = {(int16_t)(kApercu.bottom - 2), (int16_t)(kApercu.right - 2)};
    for (Point pt : {dedans, grip}) {
        EXPECT_TRUE(TraquePoigneeApercu(doc, pt, 1, reglages, kPapier, &kApercu, 1.0f, 1.0f, 0, 0));
        objet = &((ObjetPage *)*(*partition)->objetsPage)[0];
        EXPECT_EQ(objet->rect.left, 100);
        EXPECT_EQ(objet->rect.right, 300);
        EXPECT_EQ(objet->rect.top, 100);
        EXPECT_EQ(objet->rect.bottom, 200);
        sSouris = pt;
        EXPECT_TRUE(ClicApercuMiseEnPage(doc, reglages, -1, 1, &kApercu, &infos, kPapier, 0, 1.0f, 1.0f));
    }
    EXPECT_FALSE(TraquePoigneeApercu(doc, dehors, 1, reglages, kPapier, &kApercu, 1.0f, 1.0f, 0, 0));

    GetElementPage(GetPageMiseEnPage(partition, 0), k)->partie = 7;
    EXPECT_TRUE(TraquePoigneeApercu(doc, dedans, 1, reglages, kPapier, &kApercu, 1.0f, 1.0f, 0, 0));
    EXPECT_EQ(GetNbObjetsPage(partition), 1);
}

} // namespace

}  // namespace seditmep_apercu_test
