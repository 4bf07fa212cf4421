// The velocity strip in the whole program, under its own X server with a
// window manager, driven only by xdotool: the staff's curve button offers
// the strip, the strip draws a bar per note as tall as its velocity, and
// with the insert tool the pointer's height in the strip sets a note's
// velocity (half-way up 64, above the strip 127, below it 0), which the
// saved score keeps.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ChildProcess.h"
#include "LectureTestSupport.h"
#include "MetriquesPortee.h"
#include "PartitionSauveeTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

namespace interpretation_program_test {

namespace {

using namespace programme;

const int kVelocites[4] = {40, 52, 73, 94};

class InterpretationProgramme : public ProgrammeSurPartition {
protected:
    void Lance()
    {
        ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes_));
        Souris(600, 60);
    }
    void Clic(int x, int y)
    {
        Souris(x, y);
        programme::ReponseProgramme(p_, x_);
        programme::XdotoolPuisRepos(p_, x_, {"click", "1"}, 300, 20000);
    }
    // Pressed at (x, ya), moved to (x, yb) and released there.
    void Glisse(int x, int ya, int yb)
    {
        const std::string w = std::to_string(fenetre_);
        RunXdotool({"mousemove", "--window", w, std::to_string(x), std::to_string(ya), "mousedown", "1", "sleep",
                    "0.4", "mousemove", "--window", w, std::to_string(x), std::to_string((ya + yb) / 2), "sleep",
                    "0.3", "mousemove", "--window", w, std::to_string(x), std::to_string(yb), "sleep", "0.4",
                    "mouseup", "1"});
        programme::ReponseProgramme(p_, x_);
    }
    // The staff's control column: the top of its first button, the fold
    // button's magenta disc, left of the staff around its lines. The bar
    // band's corner box above it is violet, darker in red.
    bool Colonne(const ScreenImage &image, int *x, int *y)
    {
        for (int v = lignes_[0] - 40; v < lignes_[4]; v++)
            for (int u = 0; u < 60; u++) {
                const uint8_t *p = image.At(u, v);
                if (p[0] > 180 && p[2] > 150 && p[1] < 60) {
                    *x = u;
                    *y = v;
                    return true;
                }
            }
        return false;
    }
    // The centres of the four heads on the A4 row.
    bool Tetes(const ScreenImage &image, std::vector<int> *x)
    {
        const int y = (lignes_[2] + lignes_[3]) / 2;
        int fin = 0;
        for (int c = 0; c < image.width; c++)
            if (Sombre(image.At(c, lignes_[0])) && Sombre(image.At(c, lignes_[4])))
                fin = c;
        return QuatreDerniersTraits(image, y, 100, fin - 2, Sombre, x);
    }
    // The coloured run of the strip's bar near a head: its top and bottom
    // rows (bottom exclusive), over the columns from x - 8 to x + 8, from
    // the staff's top down (the bar band's handles stand above it).
    bool Barre(const ScreenImage &image, int x, int *haut, int *bas)
    {
        *haut = image.height;
        *bas = -1;
        for (int v = std::max(hautPortee_, 0); v < lignes_[4] + 80; v++)
            for (int u = x - 8; u <= x + 8; u++)
                if (EncreColoree(image.At(u, v))) {
                    *haut = std::min(*haut, v);
                    *bas = std::max(*bas, v + 1);
                }
        return *bas > *haut;
    }

    std::vector<int> lignes_;
    int hautPortee_ = 0;
};

} // namespace

TEST_F(InterpretationProgramme, TheVelocityStripSetsVelocitiesFromThePointerHeight)
{
    ASSERT_TRUE(EcritQuatreLa(fichier_, kVelocites));
    ASSERT_NO_FATAL_FAILURE(Lance());
    ScreenImage image = EcranFenetre(fenetre_);
    std::vector<int> x;
    ASSERT_TRUE(Tetes(image, &x)) << "four heads in the first bar";
    int xc = 0, haut = 0;
    ASSERT_TRUE(Colonne(image, &xc, &haut)) << "the staff's buttons";
    hautPortee_ = haut - 1;
    int h0 = 0, b0 = 0;
    EXPECT_FALSE(Barre(image, x[0], &h0, &b0)) << "no strip yet";

    // The fourth button of the column (12 pixels each) pops up the curve
    // menu: 3 display items, a line, 11 curves, a line, 5 commands, a line,
    // then the velocities, 16 pixels an item, the first under the pointer.
    const int yCourbes = haut + 3 * 12 + 5;
    Clic(xc, yCourbes);
    Capture("Interpretation-menu");
    Clic(xc + 30, yCourbes + 22 * 16);
    image = EcranFenetre(fenetre_);
    WritePngArtifact("Interpretation-strip", image.width, image.height, image.rgb);

    // Each note's bar rises from the strip's bottom by its velocity over
    // 128 steps of the strip, whose top is the staff's top.
    std::vector<int> hauts(4), bas(4);
    for (int k = 0; k < 4; k++)
        ASSERT_TRUE(Barre(image, x[k], &hauts[k], &bas[k])) << "note " << k;
    const int fond = bas[0];
    const int hauteur = fond - haut;
    ASSERT_GT(hauteur, 30);
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(bas[k], fond);
        EXPECT_NEAR(fond - hauts[k], kVelocites[k] * hauteur / 128.0, 2.5) << "note " << k;
    }

    // Half-way up the strip on the first note, above the strip from the
    // second, below it from the third; the fourth is left alone.
    const int milieu = fond - (hauteur + 1) / 2;
    Glisse(x[0], milieu, milieu + 1);
    Glisse(x[1], milieu, haut - 30);
    Glisse(x[2], milieu, fond + 40);
    image = EcranFenetre(fenetre_);
    WritePngArtifact("Interpretation-edited", image.width, image.height, image.rgb);
    int h = 0, b = 0;
    ASSERT_TRUE(Barre(image, x[1], &h, &b));
    EXPECT_NEAR(fond - h, 127 * hauteur / 128.0, 2.5) << "the second bar reaches the top";
    EXPECT_FALSE(Barre(image, x[2], &h, &b) && b - h > 2) << "the third note's bar is gone";

    const std::string avant = LitFichier(fichier_);
    ASSERT_NE(Sauve(avant), avant) << "the edited score was saved";
    // The strip's top is known here to a pixel or two (the buttons' first
    // disc), so half-way up reads 64 within 2.
    const std::vector<int> v = VelocitesSauvees(fichier_);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[0], 64, 2);
    EXPECT_EQ(std::vector<int>(v.begin() + 1, v.end()), (std::vector<int>{127, 0, kVelocites[3]}));
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

}  // namespace interpretation_program_test
