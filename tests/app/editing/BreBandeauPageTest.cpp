// The band's hit tests in page view: the number cells above the systems
// take a click on their bar, carry the bar lines (7 pixels either side of a
// cell's right edge) and, in their lowest 4 rows, the note-start and
// end-space handles of their bars; they answer only while the cells are
// shown.
#include "BreBandeauDocument.h"

#include "ArithmetiqueMesures.h"
#include "DessinTestSupport.h"
#include "SEDITMEP.h"
#include "SMISEPAG.h"
#include "SPOSITIO.h"
#include "VuePageTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace bre_bandeau_page_test {

namespace {

class BandeauPage : public VuePage {
protected:
    void Numeros(uint8_t bande, uint8_t edition)
    {
        GetReglagesPartitionDocument(doc, kReglagesPrincipal)->bandeNumeros = bande;
        doc->optionAffichage = edition;
    }
    Rect Cellule(int16_t mesure)
    {
        Rect c = {};
        EXPECT_TRUE(GetRectNumeroMesure(doc, mesure, &c, nullptr, false)) << mesure;
        return c;
    }
};

} // namespace

TEST_F(BandeauPage, BarLinesAndHandlesOfTheNumberCells)
{
    Numeros(1, 0);
    DeuxPages();
    // Bars 0 and 1 share page 0's first system, bar 2 starts the second.
    const Rect c0 = Cellule(0), c1 = Cellule(1), c2 = Cellule(2);
    ASSERT_EQ(c0.right, c1.left);
    ASSERT_GT(c2.top, c1.bottom) << "the next system lies below";
    const int16_t haut = (int16_t)(c1.top + 3), bas = (int16_t)(c1.bottom - 2);
    const int16_t milieu = (int16_t)((c1.left + c1.right) / 2);

    for (int d : {-7, -1, 0, 1, 7})
        EXPECT_TRUE(TesteClicBarreMesure(doc, Point{haut, (int16_t)(c1.right + d)})) << d;
    for (int d : {-9, 9})
        EXPECT_FALSE(TesteClicBarreMesure(doc, Point{haut, (int16_t)(c1.right + d)})) << d;
    EXPECT_FALSE(TesteClicBarreMesure(doc, Point{haut, milieu}));
    EXPECT_FALSE(TesteClicBarreMesure(doc, Point{(int16_t)(c1.top - 3), (int16_t)c1.right})) << "above the cells";

    struct Cas {
        const char *nom;
        int16_t h;
        int16_t poignee, mesure;
        int32_t decalage;
    };
    const int16_t notes1 = (int16_t)(c1.left + GetDebutNotesMesure(partition, 1));
    const int16_t fin0 = (int16_t)(c0.right - GetChampLayoutMesure(partition, 0));
    const Cas cas[] = {
        {"bar 1's note start", (int16_t)(notes1 + 2), kPoigneeDebutNotes, 1, 2},
        {"bar 1's note start, left", (int16_t)(notes1 - 5), kPoigneeDebutNotes, 1, -5},
        {"bar 0's end space", (int16_t)(fin0 - 1), kPoigneeEspaceFin, 0, 1},
        {"bar 0's end space from bar 1's cell", (int16_t)(fin0 + 3), kPoigneeEspaceFin, 0, -3},
        {"the middle of bar 1", milieu, kAucunePoignee, 1, 0},
    };
    for (const Cas &k : cas) {
        SCOPED_TRACE(k.nom);
        int32_t x = -1, decalage = 99;
        int16_t mesure = -1;
        EXPECT_EQ(TestePoigneeMesure(doc, Point{bas, k.h}, &x, &decalage, &mesure), k.poignee);
        EXPECT_EQ(mesure, k.mesure);
        EXPECT_EQ(TesteClicPoigneeMesure(doc, Point{bas, k.h}), k.poignee != kAucunePoignee);
        // Only the lowest 4 rows carry the handles.
        EXPECT_FALSE(TesteClicPoigneeMesure(doc, Point{haut, k.h}));
        if (k.poignee == kAucunePoignee)
            continue;
        EXPECT_EQ(decalage, k.decalage);
        // x is the point's notated layout x: the bar's start plus its
        // distance into the cell.
        const Rect &c = k.mesure == 0 ? c0 : c1;
        EXPECT_EQ(x, GetPositionMesure(partition, k.mesure) + (k.h - c.left));
    }

    // Above the handle strip a click on a cell takes its bar.
    int16_t mesure = -1;
    EXPECT_TRUE(TesteClicBandeauMesures(doc, Point{haut, milieu}, &mesure));
    EXPECT_EQ(mesure, 1);
    EXPECT_TRUE(TesteClicBandeauMesures(doc, Point{(int16_t)(c2.top + 3), (int16_t)(c2.left + 3)}, &mesure));
    EXPECT_EQ(mesure, 2) << "the next system's first cell";
    EXPECT_FALSE(TesteClicBandeauMesures(doc, Point{bas, milieu}, &mesure));
    EXPECT_EQ(mesure, -1);

    // The cells answer while they are shown: the layout's number band, or
    // the layout being edited.
    Numeros(0, 0);
    EXPECT_FALSE(TesteClicBandeauMesures(doc, Point{haut, milieu}, &mesure));
    EXPECT_FALSE(TesteClicBarreMesure(doc, Point{haut, (int16_t)c1.right}));
    EXPECT_FALSE(TesteClicPoigneeMesure(doc, Point{bas, (int16_t)(notes1 + 2)}));
    EXPECT_EQ(TestePoigneeMesure(doc, Point{bas, (int16_t)(notes1 + 2)}, nullptr, nullptr, nullptr), kAucunePoignee);
    int32_t x = 0;
    EXPECT_FALSE(PositionXBandeauPage(doc, Point{haut, milieu}, &x));
}

TEST_F(BandeauPage, LayoutEditingShowsTheCellsAboveTheSystems)
{
    Numeros(0, 1);
    DeuxPages();
    const Rect c1 = Cellule(1);
    EXPECT_TRUE(TesteClicBarreMesure(doc, Point{(int16_t)(c1.top + 3), (int16_t)c1.right}));
    const int16_t notes1 = (int16_t)(c1.left + GetDebutNotesMesure(partition, 1));
    EXPECT_TRUE(TesteClicPoigneeMesure(doc, Point{(int16_t)(c1.bottom - 1), notes1}));
    // The layout x of a point on the cells, past the system's right end too.
    int32_t x = 0;
    ASSERT_TRUE(PositionXBandeauPage(doc, Point{(int16_t)(c1.top + 3), (int16_t)(c1.left + 10)}, &x));
    EXPECT_EQ(x, GetPositionMesure(partition, 1) + 10);
    ASSERT_TRUE(PositionXBandeauPage(doc, Point{(int16_t)(c1.top + 3), (int16_t)(c1.right + 4)}, &x));
    EXPECT_EQ(x, GetPositionMesure(partition, 2) + 4);
}

// The pointer's feedback asks the band's hit tests at every move over the
// page. They read the cells at the pages' scale and give it back: the next
// redraw shows the pages as they were laid out, not laid out anew.
TEST_F(BandeauPage, HitTestsKeepThePagesTheLayoutMade)
{
    Numeros(1, 0);
    DeuxPages();
    // The view's own scale differs from the pages' content.
    (*partition)->facteurZoom = 0.8f;
    const Rect c1 = Cellule(1), c2 = Cellule(2);
    const Handle pages = (*partition)->miseEnPage;
    int touches = 0;
    for (int16_t v = 0; v < 320; v = (int16_t)(v + 3))
        for (int16_t h = 0; h < 700; h = (int16_t)(h + 5)) {
            const Point p = {v, h};
            int16_t mesure = -1;
            int32_t x = 0, decalage = 0;
            touches += TesteClicBandeauMesures(doc, p, &mesure) ? 1 : 0;
            touches += TesteClicBarreMesure(doc, p) ? 1 : 0;
            touches += TesteClicPoigneeMesure(doc, p) ? 1 : 0;
            touches += TestePoigneeMesure(doc, p, &x, &decalage, &mesure) != kAucunePoignee ? 1 : 0;
            touches += PositionXBandeauPage(doc, p, &x) ? 1 : 0;
        }
    ASSERT_GT(touches, 0) << "the cells answer";

    Offscreen32 o(700, 320);
    ASSERT_NE(o.port, nullptr);
    const Rect tout = {0, 0, 320, 700};
    DessineVuePageDansPort(doc, o.port, &tout);
    EXPECT_EQ((*partition)->miseEnPage, pages) << "the same pages";
    const Rect d1 = Cellule(1), d2 = Cellule(2);
    EXPECT_TRUE(_EqualRect(&d1, &c1)) << "bar 1's cell where it was";
    EXPECT_TRUE(_EqualRect(&d2, &c2)) << "bar 2 still starts the next system";
}

}  // namespace bre_bandeau_page_test
