// The colour grid in the whole program, driven with xdotool only: a press
// on the colour button of the note aspect palette drops the grid of the
// 256 standard colours under the mouse, a drag moves over it and the
// release takes the colour under the mouse, which the button then shows.
#include "ColorManager.h"
#include "PalettesProgrammeTestSupport.h"
#include "PartitionVideTestSupport.h"
#include "PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace grille_couleurs_program_test {

namespace {

using namespace programme;

// The palette opened at (300, 300), far enough from the right edge for the
// grid to open where it is pressed; its colour button is the eleventh
// column of the first row: 28 wide from 10 pixels right of the drag bar,
// rows 38 high.
const int kPaletteX = 300, kPaletteY = 300;
const int kBoutonX = kPaletteX + 10 + 10 * 28 + 14, kBoutonY = kPaletteY + 19;

struct Rgb8 {
    int r, g, b;
};

Rgb8 Standard(int16_t index)
{
    RGBColor c;
    CvtIndexEnRGB(index, &c);
    return Rgb8{c.red >> 8, c.green >> 8, c.blue >> 8};
}

bool EstCouleur(const ScreenImage &image, int x, int y, Rgb8 c)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return false;
    const uint8_t *p = image.At(x, y);
    return std::abs(p[0] - c.r) <= 2 && std::abs(p[1] - c.g) <= 2 && std::abs(p[2] - c.b) <= 2;
}

// The largest difference of the three channels.
int Distance(const ScreenImage &image, int x, int y, Rgb8 c)
{
    const uint8_t *p = image.At(x, y);
    return std::max({std::abs(p[0] - c.r), std::abs(p[1] - c.g), std::abs(p[2] - c.b)});
}

std::string Texte(const ScreenImage &image, int x, int y)
{
    const uint8_t *p = image.At(x, y);
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

class GrilleCouleursProgramme : public PaletteProgramme {};

} // namespace

// The button shows no colour (0): the grid opens with cell 0 under the
// press, so cell c lies at (press + (c mod 32) x 10, press + (c / 32) x 10).
TEST_F(GrilleCouleursProgramme, PressingTheColourButtonDropsTheGridAndTheReleasedColourIsTaken)
{
    StartPixelTests();
    ASSERT_TRUE(EcritPartitionUnePortee(dossier_ + "/a.zel"));
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("a.zel", "Aspect", kPaletteX, kPaletteY, 318, 76));
    const std::string w = std::to_string(fenetre_);
    auto centre = [](int c, int *x, int *y) {
        *x = kBoutonX + (c % 32) * 10 + 5;
        *y = kBoutonY + (c / 32) * 10 + 5;
    };
    int x69, y69, x200, y200;
    centre(69, &x69, &y69);
    centre(200, &x200, &y200);

    const ScreenImage avant = EcranFenetre(fenetre_);
    const uint8_t *bouton = avant.At(kBoutonX, kBoutonY);
    const Rgb8 couleurAvant = {bouton[0], bouton[1], bouton[2]};
    RunXdotool({"mousemove", "--window", w, std::to_string(kBoutonX), std::to_string(kBoutonY), "mousedown", "1"});
    usleep(500000);
    RunXdotool({"mousemove", "--window", w, std::to_string(x69), std::to_string(y69)});
    // The mouse's cell is framed by inversion (the middle of its top edge)
    // once the grid's tracking has seen the pointer in it, which may be a
    // step after the grid itself is drawn.
    const Rgb8 s = Standard(69);
    const Rgb8 inverse = Rgb8{255 - s.r, 255 - s.g, 255 - s.b};
    ScreenImage vue;
    bool grille = false, cadre = false;
    for (int essai = 0; essai < 50 && !(grille && cadre); essai++, usleep(100000)) {
        vue = EcranFenetre(fenetre_);
        grille = EstCouleur(vue, x200, y200, Standard(200)) && EstCouleur(vue, x69, y69, Standard(69));
        cadre = EstCouleur(vue, x69, y69 - 5, inverse);
    }
    WritePngArtifact("colour-grid-program.png", vue.width, vue.height, vue.rgb);
    RunXdotool({"mouseup", "1"});
    ASSERT_TRUE(grille) << "no grid under the press: " << Texte(vue, x200, y200);
    EXPECT_TRUE(cadre) << Texte(vue, x69, y69 - 5);

    bool pris = false, partie = false;
    ScreenImage apres;
    for (int essai = 0; essai < 50 && !(pris && partie); essai++, usleep(100000)) {
        apres = EcranFenetre(fenetre_);
        // The palette shows a little of what lies behind it: the button's
        // colour is near the one taken, nearer than to the one it had.
        const int d69 = Distance(apres, kBoutonX, kBoutonY, Standard(69));
        pris = d69 <= 60 && d69 < Distance(apres, kBoutonX, kBoutonY, couleurAvant);
        partie = !EstCouleur(apres, x200, y200, Standard(200));
    }
    WritePngArtifact("colour-grid-program-taken.png", apres.width, apres.height, apres.rgb);
    EXPECT_TRUE(pris) << "the button shows " << Texte(apres, kBoutonX, kBoutonY);
    EXPECT_TRUE(partie) << "the grid stays on the screen";
    ASSERT_EQ(Quitte(), 0);
}

}  // namespace grille_couleurs_program_test
