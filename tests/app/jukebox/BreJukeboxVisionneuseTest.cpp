// The jukebox viewer panel's geometry: the width it opens to and the slide
// in 30-pixel steps, a window near the screen's right edge moved left, and
// the splitter's bounds.
#include "BreJukeboxVisionneuse.h"

#include "QuickDrawRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace bre_jukebox_visionneuse_test {

namespace {

TEST(GeometrieVisionneuse, APanelOpensFourHundredPixelsWiderInThirtyPixelSteps)
{
    const OuvertureVisionneuse o = CalculeOuvertureVisionneuse(300, 0, 100, 1280);
    EXPECT_EQ(700, o.cible);
    EXPECT_EQ(300, o.largeurListe);
    EXPECT_EQ(0, o.decalage);
    int16_t w[64];
    const int16_t n = PasGlissementVisionneuse(o.depart, o.cible, w, 64);
    ASSERT_EQ(14, n);
    EXPECT_EQ(330, w[0]);
    EXPECT_EQ(690, w[12]);
    EXPECT_EQ(700, w[13]) << "never past the target";
    // The width remembered is given again.
    EXPECT_EQ(900, CalculeOuvertureVisionneuse(300, 900, 100, 1280).cible);
}

TEST(GeometrieVisionneuse, AWindowAtTheScreensEdgeMovesLeftToKeepListAndPanel)
{
    // 150 pixels from the edge: the list would keep less than 32.
    const OuvertureVisionneuse o = CalculeOuvertureVisionneuse(300, 0, 1130, 1280);
    EXPECT_EQ(232, o.cible);
    EXPECT_EQ(32, o.largeurListe);
    EXPECT_EQ(82, o.decalage);
    EXPECT_EQ(212, o.depart) << "a target not wider than the window slides from 20 pixels less";
    // Room for a narrower panel: the list gives way.
    const OuvertureVisionneuse p = CalculeOuvertureVisionneuse(300, 0, 900, 1280);
    EXPECT_EQ(380, p.cible);
    EXPECT_EQ(180, p.largeurListe);
    EXPECT_EQ(0, p.decalage);
}

TEST(GeometrieVisionneuse, TheSplitterKeepsTheListBetween280AndTheWindowLess32)
{
    const int16_t cas[][3] = {{100, 800, 280}, {500, 800, 500}, {790, 800, 768}, {300, 290, 280}};
    for (const auto &c : cas)
        EXPECT_EQ(c[2], BorneSeparateur(c[0], c[1])) << c[0] << " in " << c[1];
}

// Zooming twice from the title band gives the window back its place and
// size; the list keeps room for the panel.
TEST(GeometrieVisionneuse, TwoZoomsGiveTheWindowBackItsPlaceAndSize)
{
    const Rect ecran = {0, 0, 1024, 1280}, contenu = {150, 200, 650, 900};
    Rect sauve = {0, 0, 0, 0};
    int16_t liste = 320;
    const Rect zoom = CalculeZoomVisionneuse(contenu, ecran, &sauve, &liste, true);
    EXPECT_EQ(0, memcmp(&zoom, &ecran, sizeof zoom)) << "the whole screen";
    EXPECT_EQ(320, liste);
    const Rect retour = CalculeZoomVisionneuse(zoom, ecran, &sauve, &liste, true);
    EXPECT_EQ(0, memcmp(&retour, &contenu, sizeof retour));
    EXPECT_TRUE(EmptyRect(&sauve));
    // A list grown wider than the restored window leaves the panel 200.
    liste = 900;
    CalculeZoomVisionneuse(contenu, ecran, &sauve, &liste, true);
    CalculeZoomVisionneuse(ecran, ecran, &sauve, &liste, true);
    EXPECT_EQ(500, liste);
}

} // namespace

}  // namespace bre_jukebox_visionneuse_test
