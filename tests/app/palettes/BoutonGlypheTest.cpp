// The palettes' glyph buttons, drawn into an offscreen and read back.
#include "BreBoutonGlyphe.h"

#include "ColorManager.h"
#include "DessinTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "SPOLMUSI.h"

#include <gtest/gtest.h>

namespace bouton_glyphe_test {

namespace {

const int16_t kL = 40, kH = 40;

struct Pixel {
    uint8_t r, g, b;
};

Pixel Lit(GrafPort *port, int x, int y)
{
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    return Pixel{p[2], p[1], p[0]};
}

// Draws one button into a fresh 40 x 40 offscreen and keeps its pixels.
struct Bouton {
    std::vector<Pixel> px;
    float largeur = 0;
    Bouton(uint16_t code, bool enfonce, const char *nom, float dx = 2, float dy = -6, float taille = 54)
    {
        Offscreen32 off(kL, kH);
        Rect r = {0, 0, kH, kL};
        largeur = DessineBoutonGlyphe(code, enfonce, r, (int16_t)kPseudoPoliceMusique, dx, dy, taille);
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kL; x++)
                px.push_back(Lit(off.port, x, y));
        WritePortArtifact(nom, off.port, kL, kH);
    }
    Pixel At(int x, int y) const { return px[(size_t)y * kL + x]; }
    // Black ink inside the button's frame.
    bool Noir(int x, int y, int seuil = 60) const
    {
        if (x < 3 || y < 3 || x >= kL - 3 || y >= kH - 3)
            return false;
        const Pixel p = At(x, y);
        return p.r < seuil && p.g < seuil && p.b < seuil;
    }
    // The pixel just right of the stem's ink, half way up the stem: the
    // shadow, which lies one pixel right of and below the face.
    Pixel OmbreTige() const
    {
        int haut = -1, bas = -1, droite = -1;
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kL; x++)
                if (Noir(x, y)) {
                    if (haut < 0)
                        haut = y;
                    bas = y;
                    droite = std::max(droite, x);
                }
        const int y = (haut + (haut + bas) / 2) / 2;
        int x = droite;
        while (x > 0 && !Noir(x, y))
            x--;
        return At(x + 1, y);
    }
    // The ink's centre of mass, black pixels only.
    void Centre(double *cx, double *cy) const
    {
        double sx = 0, sy = 0, n = 0;
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kL; x++)
                if (Noir(x, y)) {
                    sx += x;
                    sy += y;
                    n++;
                }
        *cx = n ? sx / n : -1;
        *cy = n ? sy / n : -1;
    }
    // Runs of black ink along a row (separate marks).
    int Marques(int y) const
    {
        int n = 0;
        bool dedans = false;
        for (int x = 0; x < kL; x++) {
            const bool noir = Noir(x, y);
            if (noir && !dedans)
                n++;
            dedans = noir;
        }
        return n;
    }
};

class BoutonGlyphe : public ::testing::Test {
protected:
    void SetUp() override { PrepareMusique(); }
};

// The same quarter note pressed and released: the face moves one pixel down
// and right, and the shadow changes colour.
TEST_F(BoutonGlyphe, PressedSitsOnePixelLowerAndRightWithItsOwnShadow)
{
    Bouton relache(113, false, "bouton-noire-relache");
    Bouton enfonce(113, true, "bouton-noire-enfonce");
    double x0, y0, x1, y1;
    relache.Centre(&x0, &y0);
    enfonce.Centre(&x1, &y1);
    ASSERT_GT(x0, 0);
    EXPECT_NEAR(y1 - y0, 1.0, 0.2);
    EXPECT_NEAR(x1 - x0, 1.0, 0.6); // centred on an integer width when pressed
    EXPECT_GT(relache.largeur, 0);
    RGBColor ombreEnfonce, ombreRelache;
    CvtIndexEnRGB(kCouleurOmbreEnfonce, &ombreEnfonce);
    CvtIndexEnRGB(kCouleurOmbreRelache, &ombreRelache);
    const Pixel a = enfonce.OmbreTige(), b = relache.OmbreTige();
    // The edge pixel mixes shadow and face: grey, between the face and the
    // shadow colour, and darker for the darker shadow of a pressed button.
    ASSERT_LT(ombreEnfonce.red, ombreRelache.red);
    EXPECT_GT(a.r, 100);
    EXPECT_LE(a.r, (ombreEnfonce.red >> 8) + 4);
    EXPECT_GT(b.r, 100);
    EXPECT_LE(b.r, (ombreRelache.red >> 8) + 4);
    EXPECT_GE(b.r - a.r, 15);
    EXPECT_EQ(a.r, a.g);
    EXPECT_EQ(b.g, b.b);
}

// Code 302 gives two dots side by side, code 46 one; an image code answers
// no width.
TEST_F(BoutonGlyphe, DoubleDotDrawsTwoDots)
{
    Bouton un(46, false, "bouton-point", 3, -12, 64);
    Bouton deux(kCodeBoutonDoublePoint, false, "bouton-double-point", 0, -12, 64);
    int ligneUn = -1, ligneDeux = -1;
    for (int y = 0; y < kH; y++) {
        if (ligneUn < 0 && un.Marques(y) > 0)
            ligneUn = y;
        if (ligneDeux < 0 && deux.Marques(y) > 0)
            ligneDeux = y;
    }
    ASSERT_GE(ligneUn, 0);
    ASSERT_GE(ligneDeux, 0);
    int maxUn = 0, maxDeux = 0;
    for (int y = 0; y < kH; y++) {
        maxUn = std::max(maxUn, un.Marques(y));
        maxDeux = std::max(maxDeux, deux.Marques(y));
    }
    EXPECT_EQ(maxUn, 1);
    EXPECT_EQ(maxDeux, 2);
    Bouton image(kCodeBoutonImage + 249, false, "bouton-image");
    EXPECT_EQ(image.largeur, 0);
}

// 3302: "3", ":" and "2" one under the other, in three bands of ink.
TEST_F(BoutonGlyphe, TupletFigureStacksThreeLines)
{
    Bouton figure(kCodeBoutonNolet + 302, false, "bouton-nolet", 0, -12, 54);
    EXPECT_EQ(figure.largeur, 0);
    // Ink is what is clearly darker than the face, whichever grey the look
    // gives the face (a corner of it, away from the figure).
    const int face = figure.At(5, 5).g;
    const int seuil = std::min(200, face - 40);
    std::vector<bool> ligne(kH);
    for (int y = 0; y < kH; y++) {
        int n = 0;
        for (int x = 0; x < kL; x++)
            n += figure.Noir(x, y, seuil) ? 1 : 0;
        ligne[y] = n > 0;
    }
    int bandes = 0;
    for (int y = 0; y < kH; y++)
        if (ligne[y] && (y == 0 || !ligne[y - 1]))
            bandes++;
    EXPECT_GE(bandes, 3);
}

} // namespace

}  // namespace bouton_glyphe_test
