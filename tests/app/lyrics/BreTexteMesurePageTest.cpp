// The bar text field in page view: the bar's part of the verse row in the
// system that shows the bar, empty when no shown system holds it on the
// staff.
#include "BreTexteMesure.h"

#include "BRETEXT.h"
#include "BreLignesTexte.h"
#include "SPOSITIO.h"
#include "VuePageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bre_texte_mesure_page_test {

namespace {

class ChampPage : public VuePage {
protected:
    // The lyrics line of a staff, rows of 20 units.
    PorteeHdl Paroles(int16_t i)
    {
        PorteeHdl p = GetPortee(partition, i);
        (*p)->ligneParolesPresente = 1;
        (*p)->ligneTexte1.hauteurRangee = 20;
        (*p)->ligneTexte1.valeur32 = 3;
        (*p)->positionParoles = 30;
        return p;
    }
};

} // namespace

TEST_F(ChampPage, TheFieldLiesInTheSystemThatShowsTheBar)
{
    DeuxPages();
    PorteeHdl p = Paroles(1);
    EditionTexteMesure *e = NouvelleEditionTexteMesure(doc, p, 1);
    ASSERT_NE(e, nullptr);
    // Bar 3, verse 1: page 0's second system, the staff's entry at 194.
    e->mesure = 3;
    e->couplet = 1;
    CalculeRectTexteMesure(e);
    const Rect &entree = Entree(0, 1, 1);
    ASSERT_EQ(entree.top, 194);
    EXPECT_EQ(e->rect.top, 194 + 30 + 20 + 2);
    EXPECT_EQ(e->rect.bottom, e->rect.top + 20);
    const int32_t x0 = entree.left - GetPositionMesure(partition, 2);
    EXPECT_EQ(e->rect.left, x0 + TempsVersPositionX(partition, GetDebutMesure(partition, 3)));
    EXPECT_EQ(e->rect.right, x0 + TempsVersPositionX(partition, GetDebutMesure(partition, 4)));
    EXPECT_GT(e->rect.right, e->rect.left);
    // Bar 5: page 1's first system, whose entries stand on another page.
    e->mesure = 5;
    e->couplet = 0;
    CalculeRectTexteMesure(e);
    EXPECT_EQ(e->rect.top, Entree(1, 0, 1).top + 30 + 2);
    EXPECT_GT(e->rect.left, Page(1)->pageEcran.left);
    LibereEditionTexteMesure(e);

    // Page 1's second system shows staff 1 only: staff 0's bar 6 has no field.
    PorteeHdl q = Paroles(0);
    e = NouvelleEditionTexteMesure(doc, q, 1);
    ASSERT_NE(e, nullptr);
    e->mesure = 6;
    CalculeRectTexteMesure(e);
    EXPECT_TRUE(EmptyRect(&e->rect));
    LibereEditionTexteMesure(e);
}


// The window place of a lyrics item in page view: its bar's part of the
// verse row in the one system that shows the bar, as the field takes it;
// nothing in a system that does not show it.
TEST_F(ChampPage, AnItemsRegionLiesInTheSystemThatShowsItsBar)
{
    DeuxPages();
    PorteeHdl p = Paroles(1);
    ASSERT_GE(SetTexteElementPortee(p, 3, 0, 1, "la la", nullptr), 0);
    const int16_t n = ChercheTexteLigneMesure(p, 1, 3, 0);
    ASSERT_GE(n, 0);
    EditionTexteMesure *e = NouvelleEditionTexteMesure(doc, p, 1);
    ASSERT_NE(e, nullptr);
    e->mesure = 3;
    CalculeRectTexteMesure(e);
    const Rect champ = e->rect;
    LibereEditionTexteMesure(e);

    Rect r;
    ASSERT_TRUE(RegionTextePortee(doc, p, n, -1, false, &r, nullptr));
    const Rect &entree = Entree(0, 1, 1);
    EXPECT_EQ(r.left, champ.left);
    // The system's last bar: cut at the system's right.
    EXPECT_EQ(r.right, std::min(champ.right, entree.right));
    EXPECT_GE(r.top, entree.top);
    EXPECT_EQ(r.bottom - r.top, champ.bottom - champ.top);
    // Systems are counted over the pages: the second shows bars 2 and 3,
    // the first and the third do not.
    EXPECT_TRUE(RegionTextePortee(doc, p, n, 1, false, &r, nullptr));
    EXPECT_FALSE(RegionTextePortee(doc, p, n, 0, false, &r, nullptr));
    EXPECT_FALSE(RegionTextePortee(doc, p, n, 2, false, &r, nullptr));
    Handle liste = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    ASSERT_NE(liste, nullptr);
    EXPECT_TRUE(RegionTextePortee(doc, p, n, -1, true, nullptr, liste));
    ASSERT_EQ(GetTailleHandle(liste), (Size)sizeof(Rect));
    EXPECT_EQ(((const Rect *)*liste)[0].left, champ.left);
    DisposeHandleMem(liste);
    EXPECT_FALSE(RegionTextePortee(doc, p, (int16_t)(n + 100), -1, false, &r, nullptr));
}
}  // namespace bre_texte_mesure_page_test
