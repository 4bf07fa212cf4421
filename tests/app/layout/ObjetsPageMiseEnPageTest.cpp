// Page objects through a whole page layout and page drawing: the layout
// places them on the pages their page mode picks, at their distance from
// the page edge they are anchored to, and the page drawer paints them.
#include "ObjetsPage.h"
#include "ObjetsPageAffichage.h"
#include "PageImpressionTestSupport.h"

#include "DessinTestSupport.h"
#include "PngArtifacts.h"
#include "SMISEPAG.h"

#include <gtest/gtest.h>

#include <vector>

namespace objets_page_mise_en_page_test {

namespace {

class PagesObjets : public PagesImpression {
  protected:
    int32_t Objet(int16_t haut, int16_t gauche, int16_t bas, int16_t droite, uint32_t ancrage)
    {
        const int32_t i = AjouteObjetPage(doc, 4); // a filled rectangle
        ObjetPage *o = (ObjetPage *)*(*partition)->objetsPage + i;
        o->modePages = 2; // every page
        o->couche = 1;
        o->couleur = 0;
        o->ancrage = ancrage;
        o->rect = Rect{haut, gauche, bas, droite};
        return i;
    }
    void Relayout()
    {
        LibereMiseEnPage(partition);
        CalculeMiseEnPageDocument(doc);
        (*partition)->modeAffichage = kVueMiseEnPage;
        nbPages = GetNbPages(partition);
        PlacePagesCanevas(doc);
        PlacePagesFenetre(doc, false);
    }
    std::vector<const ElementPageMep *> Items(int16_t p)
    {
        std::vector<const ElementPageMep *> v;
        PageMiseEnPage *page = GetPageMiseEnPage(partition, p);
        for (int16_t k = 0; k < GetNbElementsPage(page); k++)
            if (GetElementPage(page, k)->genre == kElementObjetPage)
                v.push_back(GetElementPage(page, k));
        return v;
    }
};

TEST_F(PagesObjets, TheLayoutPlacesObjectsAndThePageDrawsThem)
{
    // One inch (254 tenths of a millimetre) is 72 units at 72 dpi: a square
    // from the top left at (72, 72), and one whose right edge stays one inch
    // from the page's right edge.
    const int32_t gauche = Objet(254, 254, 508, 508, 0);
    const int32_t droite = Objet(254, 254, 508, 508, 2);
    Relayout();
    ASSERT_GE(nbPages, 1);
    for (int16_t p = 0; p < nbPages; p++) {
        SCOPED_TRACE(p);
        const std::vector<const ElementPageMep *> v = Items(p);
        ASSERT_EQ(v.size(), 2u);
        EXPECT_EQ(GetIndexObjetItem(v[0]), gauche);
        EXPECT_EQ(GetIndexObjetItem(v[1]), droite);
        EXPECT_NEAR(v[0]->rectEcran.left, 72, 1);
        EXPECT_NEAR(v[0]->rectEcran.top, 72, 1);
        EXPECT_NEAR(v[0]->rectEcran.right, 144, 1);
        EXPECT_NEAR(v[1]->rectEcran.right, kLargeur - 72, 1);
        EXPECT_NEAR(v[1]->rectEcran.left, kLargeur - 144, 1);
    }
    // A layout run again does not stack a second copy.
    Relayout();
    EXPECT_EQ(Items(0).size(), 2u);

    Offscreen32 o(kLargeur, kHauteur);
    doc->offscreenDocument = o.port;
    MiseEnPagePage(doc, 1, 1, nbPages);
    WritePortArtifact("page-objects-laid-out", o.port, kLargeur, kHauteur);
    EXPECT_GT(Encre(o.port, 108, 108), 600u) << "inside the left square";
    EXPECT_GT(Encre(o.port, kLargeur - 108, 108), 600u) << "inside the right one";
    EXPECT_EQ(Encre(o.port, 200, 108), 0u) << "between them";

    // Display mode 3 hides every object at the next layout.
    SetModeAffichageObjetsPage(doc, 3);
    Relayout();
    EXPECT_TRUE(Items(0).empty());
}

} // namespace

}  // namespace objets_page_mise_en_page_test
