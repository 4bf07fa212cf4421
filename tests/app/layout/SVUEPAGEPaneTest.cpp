// A pane in page view: the views menu's commands switch a score between the
// scrolling view and the page view and back, each at its own scale; the page
// view paints the desk, the sheets with their printable area outlined, and
// the systems the layout put on them, following the vertical scroll value.
#include "PageImpressionTestSupport.h"

#include "DessinTestSupport.h"
#include "PngArtifacts.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace svuepage_pane_test {

namespace {

// The A4 sheet with half-inch margins, a short piano score on it.
class PanePage : public PagesImpression {
protected:
    enum { kMarge = 36, kLargeurPane = 700, kHauteurPane = 500 };
    int NbMesures() const override { return 8; }
    void SetUp() override
    {
        PagesImpression::SetUp();
        doc->natif.rectPage = {kMarge, kMarge, kHauteur - kMarge, kLargeur - kMarge};
        (*partition)->modeAffichage = kVueNormale;
        (*partition)->taillePorteeNormale = 54;
        SetModeAffichage(partition, kVueNormale);
        LibereMiseEnPage(partition);
        doc->rectContenu = LongRect{0, kLargeurPane, 0, kHauteurPane};
    }
    // Page view through the menu, drawn into an offscreen of the pane's
    // size standing for its window.
    void DessinePages(Offscreen32 &o)
    {
        doc->offscreenDocument = o.port;
        TraiteMenuVues(doc, kItemVuePage);
        ASSERT_EQ(GetModeAffichage(partition), (uint32_t)kVuePage);
        const Rect tout = {0, 0, kHauteurPane, kLargeurPane};
        DessineVuePageDansPort(doc, o.port, &tout);
    }
    static bool Bureau(GrafPtr port, int x, int y) { return Rvb(port, x, y) == 0xB4B7BC; }
    static bool Marge(GrafPtr port, int x, int y) { return Rvb(port, x, y) == 0xC8D4E8; }
    static uint32_t Rvb(GrafPtr port, int x, int y)
    {
        uint32_t ligne;
        const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
        const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
        return (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
    }
    // Rows of the printable area dark over nine tenths of its width's
    // middle third: staff lines.
    static std::vector<int> LignesPortee(GrafPtr port, int x0, int x1, int y0, int y1)
    {
        std::vector<int> lignes;
        for (int y = y0; y < y1; y++) {
            int n = 0;
            for (int x = x0; x < x1; x++)
                n += Encre(port, x, y) > 500;
            if (n * 10 >= (x1 - x0) * 9)
                lignes.push_back(y);
        }
        return lignes;
    }
};

TEST_F(PanePage, ViewsMenuSwitchesBetweenScrollingAndPageViewAtEachScale)
{
    struct Cas {
        int16_t item;
        uint32_t mode;
        int16_t taille;
    } cas[] = {
        {kItemVuePage, kVuePage, 72},          // enters page view at the page scale
        {kItemVuePage, kVuePage, 72},          // already there: stays
        {kItemVueDefilante, kVueNormale, 54},  // back, the normal staff size again
        {kItemVueDefilante, kVueNormale, 54},  // stays
        {kItemVuePage, kVuePage, 72},
    };
    for (const Cas &c : cas) {
        TraiteMenuVues(doc, c.item);
        EXPECT_EQ(GetModeAffichage(partition), c.mode) << c.item;
        EXPECT_EQ((*partition)->taillePortee, c.taille) << c.item;
    }
    // The page view starts at the first page, its zoom the page format's,
    // its pages laid out.
    EXPECT_FLOAT_EQ(doc->zoomFenetre, GetReglagesPartitionDocument(doc, kReglagesPrincipal)->echelle);
    EXPECT_FLOAT_EQ(GetFacteurZoomPartition(partition), (float)GetDpiEcran() * doc->zoomFenetre / 72.0f);
    EXPECT_EQ(GetEtatVuePage(doc)->valeurH, 0);
    EXPECT_EQ(GetEtatVuePage(doc)->valeurV, 0);
    EXPECT_GE(GetNbPages(partition), 1);
    EXPECT_EQ(GetPageVue(doc), 0);
}

TEST_F(PanePage, PageViewPaintsTheDeskTheSheetItsMarginsAndTheSystems)
{
    Offscreen32 o(kLargeurPane, kHauteurPane);
    ASSERT_NO_FATAL_FAILURE(DessinePages(o));
    WritePortArtifact("pane-page-view", o.port, kLargeurPane, kHauteurPane);
    const PageMiseEnPage *p = GetPageMiseEnPage(partition, 0);
    ASSERT_TRUE(p && p->montree);
    // The sheet starts past the desk's gap, 24 units at 72 dpi.
    EXPECT_EQ(p->papierEcran.left, 24);
    EXPECT_EQ(p->papierEcran.top, 24);
    EXPECT_TRUE(Bureau(o.port, 10, 10));
    EXPECT_TRUE(Bureau(o.port, p->papierEcran.right + 10, 100));
    EXPECT_EQ(Encre(o.port, p->papierEcran.left + 10, p->papierEcran.top + 10), 0u) << "white paper";
    EXPECT_GT(Encre(o.port, p->papierEcran.right + 1, 100), 300u) << "a shadow on the right";
    // The printable area's outline, one pixel outside the page rectangle.
    const Rect &page = p->pageEcran;
    EXPECT_EQ(page.left, 24 + kMarge);
    EXPECT_TRUE(Marge(o.port, page.left - 1, page.top + 40));
    EXPECT_TRUE(Marge(o.port, page.left + 40, page.top - 1));
    // The first system's staves lie inside it.
    const int x0 = page.left + (page.right - page.left) / 3, x1 = page.right - 10;
    const std::vector<int> lignes = LignesPortee(o.port, x0, x1, page.top, kHauteurPane);
    ASSERT_GE(lignes.size(), 10u) << "two staves of five lines";
    EXPECT_GT(lignes.front(), page.top);
    // They end at the right edge of the content the layout justified them
    // to, on the paper.
    const Rect &contenu = p->contenuEcran;
    for (int y : lignes) {
        EXPECT_GT(Encre(o.port, contenu.right - 2, y), 300u) << y;
        EXPECT_EQ(Encre(o.port, contenu.right + 2, y), 0u) << "the staff stops at row " << y;
    }
}

// A redraw of part of the pane (the strip a closed menu uncovers) paints
// that part only: the staves the strip crosses are not drawn again over
// the rest of the page, which would thicken their lines and signs.
TEST_F(PanePage, APartialRedrawLeavesTheRestOfThePageAsItWas)
{
    Offscreen32 o(kLargeurPane, kHauteurPane);
    ASSERT_NO_FATAL_FAILURE(DessinePages(o));
    const Rect tout = {0, 0, kHauteurPane, kLargeurPane};
    DessineVuePageDansPort(doc, o.port, &tout);
    auto pixels = [&]() {
        std::vector<uint32_t> v;
        for (int y = 0; y < kHauteurPane; y++)
            for (int x = 0; x < kLargeurPane; x++)
                v.push_back(Rvb(o.port, x, y));
        return v;
    };
    const std::vector<uint32_t> avant = pixels();
    const PageMiseEnPage *p = GetPageMiseEnPage(partition, 0);
    ASSERT_TRUE(p && p->montree);
    // A narrow strip across the middle of the page's systems.
    const int16_t milieu = (int16_t)((p->pageEcran.left + p->pageEcran.right) / 2);
    const Rect bande = {0, milieu, kHauteurPane, (int16_t)(milieu + 30)};
    DessineVuePageDansPort(doc, o.port, &bande);
    const std::vector<uint32_t> apres = pixels();
    int dedans = 0, dehors = 0;
    for (int y = 0; y < kHauteurPane; y++)
        for (int x = 0; x < kLargeurPane; x++) {
            const size_t i = (size_t)y * kLargeurPane + (size_t)x;
            if (avant[i] == apres[i])
                continue;
            if (x >= bande.left && x < bande.right)
                dedans++;
            else
                dehors++;
        }
    EXPECT_EQ(dehors, 0) << "pixels changed outside the strip";
    EXPECT_EQ(dedans, 0) << "the strip is drawn as before";
}

TEST_F(PanePage, TheVerticalScrollValueMovesThePagesUp)
{
    Offscreen32 o(kLargeurPane, kHauteurPane);
    ASSERT_NO_FATAL_FAILURE(DessinePages(o));
    const Rect avant = GetPageMiseEnPage(partition, 0)->pageEcran;
    GetEtatVuePage(doc)->valeurV = 40;
    const Rect tout = {0, 0, kHauteurPane, kLargeurPane};
    DessineVuePageDansPort(doc, o.port, &tout);
    const Rect apres = GetPageMiseEnPage(partition, 0)->pageEcran;
    EXPECT_EQ(apres.top, avant.top - 40);
    EXPECT_EQ(apres.left, avant.left);
    EXPECT_TRUE(Marge(o.port, apres.left + 40, apres.top - 1));
    EXPECT_FALSE(Bureau(o.port, 100, 10)) << "the sheet reaches the pane's top";
}

// The score keeps its view mode in its file: saved in page view it reads
// back in page view, saved after the way back in the scrolling view.
TEST_F(PanePage, TheViewModeIsSavedWithTheScore)
{
    const std::string chemin = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/vue.zel";
    for (int16_t item : {kItemVuePage, kItemVueDefilante}) {
        TraiteMenuVues(doc, item);
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
        SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
        ASSERT_NE(relu, nullptr);
        EXPECT_EQ((*relu->partitionCourante)->modeAffichage, GetModeAffichage(partition)) << item;
        LibereDocumentNatif(relu);
    }
}

} // namespace

}  // namespace svuepage_pane_test
