// The bar text field in page view: the bar's part of the verse row in the
// system that shows the bar, empty when no shown system holds it on the
// staff.
#include "BreTexteMesure.h"

#include "BreLignesTexte.h"
#include "SPOSITIO.h"
#include "VuePageTestSupport.h"

#include <gtest/gtest.h>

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

}  // namespace bre_texte_mesure_page_test
