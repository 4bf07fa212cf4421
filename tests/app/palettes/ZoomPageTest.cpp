// Zooming a score shown in pages keeps the point of the page under the
// mouse where it was.
#include "BrePaletteEdite.h"

#include "DessinTestSupport.h"
#include "PageImpressionTestSupport.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

namespace zoom_page_test {

namespace {

// Each test starts in normal view with the page layout released, so the page view it measures is
// the one built by the menu command.
class ZoomPage : public PagesImpression {
protected:
    enum { kLargeurPane = 700, kHauteurPane = 500 };
    int NbMesures() const override { return 8; }
    void SetUp() override
    {
        PagesImpression::SetUp();
        doc->natif.rectPage = {36, 36, kHauteur - 36, kLargeur - 36};
        (*partition)->modeAffichage = kVueNormale;
        SetModeAffichage(partition, kVueNormale);
        LibereMiseEnPage(partition);
        // LongRect takes its horizontal pair first, then the vertical one, whereas rectPage above
        // begins with its top and left edges.
        doc->rectContenu = LongRect{0, kLargeurPane, 0, kHauteurPane};
    }
    // The point of the page under a window point, in layout units.
    static bool SurPage(SDoc *doc, Point point, int16_t *page, float *h, float *v)
    {
        // On a miss the outputs keep their old values, so callers must check the result before
        // reading them.
        ResultatObjetPage trouve;
        if (!ObjetSousSouris(doc, point, &trouve, 0))
            return false;
        *page = (int16_t)trouve.page;
        Point p;
        PointFenetreVersPointPage(doc, *page, point, &p);
        // The scale counts 72 as full size: at 144, an offset of 100 pixels is 100 * 72 / 144 = 50
        // layout units.
        const float s = GetEchelleAffichage(doc->partitionCourante);
        *h = (float)p.h * 72.0f / s;
        *v = (float)p.v * 72.0f / s;
        return true;
    }
};

TEST_F(ZoomPage, ThePagePointUnderTheMouseStaysThere)
{
    Offscreen32 o(kLargeurPane, kHauteurPane);
    doc->offscreenDocument = o.port;
    TraiteMenuVues(doc, kItemVuePage);
    ASSERT_EQ(GetModeAffichage(partition), (uint32_t)kVuePage);
    const Point souris = {240, 330};
    int16_t page = -1;
    float h = 0, v = 0;
    ASSERT_TRUE(SurPage(doc, souris, &page, &h, &v));
    const float avant = GetEchelleAffichage(partition);
    // Each zoom starts from the position the previous one left, but is compared with the first
    // reading, so drift would add up and show. The last value, 72, returns to the starting scale.
    for (int16_t zoom : {144, 100, 72}) {
        ZoomDocumentAutourPoint(doc, zoom, souris);
        EXPECT_NEAR(GetEchelleAffichage(partition), avant * zoom / 72.0f, 0.5f) << zoom;
        int16_t apres = -1;
        float h2 = 0, v2 = 0;
        ASSERT_TRUE(SurPage(doc, souris, &apres, &h2, &v2));
        // Within a pixel at the new scale.
        const float pixel = 72.0f / GetEchelleAffichage(partition);
        EXPECT_EQ(apres, page) << zoom;
        EXPECT_NEAR(h2, h, pixel + 0.5f) << zoom;
        EXPECT_NEAR(v2, v, pixel + 0.5f) << zoom;
    }
}

} // namespace

}  // namespace zoom_page_test
