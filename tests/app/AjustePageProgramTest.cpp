// Fit page and fit width through the real program, with the mouse and the
// keyboard only: a 96-bar tune opened from an ABC file lays out on several
// pages; in page view Ctrl+Shift+F shows the first page whole, the desk
// around it on every side, and Ctrl+Shift+W makes the sheet as wide as the
// window's pane, so that it no longer fits in height.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "PageVueProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace ajuste_page_program_test {

namespace {

using namespace programme;

// Four bars a line, 96 bars.
std::string LongAir()
{
    const char *mesures[] = {"CDEF", "GABc", "cBAG", "FEDC", "EGce", "gecG", "FAcf", "AFDC"};
    std::string abc = "X:1\nT:Long tune\nM:4/4\nL:1/4\nK:C\n";
    for (int i = 0; i < 96; i++)
        abc += std::string(mesures[i % 8]) + (i % 4 == 3 ? "|\n" : "|");
    return abc;
}

// What a sheet shows: its paper, the outline of its printable area, and
// dark ink (its notes and its border line).
bool DeLaFeuille(const uint8_t *p) { return Blanc(p) || Marge(p) || Sombre(p); }

// The first sheet on the desk along row y: its left and right columns
// (its border lines included), -1 when the row meets none.
struct Feuille {
    int gauche = -1, droite = -1;
};

Feuille PremiereFeuille(const ScreenImage &image, int y)
{
    Feuille f;
    int x = 0;
    while (x < image.width && !Bureau(image.At(x, y)))
        x++;
    while (x < image.width && Bureau(image.At(x, y)))
        x++;
    if (x >= image.width)
        return f;
    f.gauche = x;
    while (x + 1 < image.width && !Bureau(image.At(x + 1, y)))
        x++;
    f.droite = x;
    return f;
}

} // namespace

namespace {

class AjustePageProgramme : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x_, 1280, 1024, &home_, &bin_));
        ASSERT_EQ(chdir(home_.c_str()), 0);
        const std::string fichier = home_ + "/long.abc";
        ASSERT_TRUE(EcritFichier(fichier, LongAir()));
        char nom[32];
        snprintf(nom, sizeof nom, "ajpT%08d", (int)getpid());
        SansDocumentAuDemarrage();
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {nom, fichier}, &fenetre_));
    }
    void TearDown() override { TueProgrammeActif(p_, fenetre_, "AjustePage-end"); }

    ScreenImage Ecran() { return EcranFenetre(fenetre_); }
    void Clic(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y),
                    "click", "1"});
        usleep(400000);
    }
    // A key to the window, then the program's rest.
    void Touche(const std::string &touche)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "10", "500"});
        RunXdotool({"key", "--window", std::to_string(fenetre_), touche});
        AttendCalme(fenetre_, 20);
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_;
};

} // namespace

TEST_F(AjustePageProgramme, FitPageShowsTheWholePageAndFitWidthThePagesWidth)
{
    ASSERT_EQ(AttendLignesPortee(fenetre_).size(), 5u) << "the tune's staff";
    ChoisitMenuVues(Ecran(), [&](int x, int y) { Clic(x, y); });
    Cadre marges;
    for (int essai = 0; essai < 50 && marges.Vide(); essai++, usleep(200000))
        marges = CadreMarges(Ecran());
    ASSERT_FALSE(marges.Vide()) << "page view shows a page";

    Touche("ctrl+shift+f");
    const ScreenImage page = Ecran();
    CaptureFenetre(fenetre_, "AjustePage-1-fit-page");
    const Cadre entiere = CadreMarges(page);
    ASSERT_FALSE(entiere.Vide());
    const int y0 = entiere.haut + 20;
    const Feuille f = PremiereFeuille(page, y0);
    ASSERT_GE(f.gauche, 0) << "a sheet on the desk";
    const int largeurPage = f.droite - f.gauche + 1;
    // The pane's left edge: where the desk starts along that row.
    int paneGauche = 0;
    while (paneGauche < page.width && !Bureau(page.At(paneGauche, y0)))
        paneGauche++;
    ASSERT_LT(paneGauche, f.gauche);
    // The paper's left margin, to the outline of its printable area.
    int contour = f.gauche + 1;
    while (contour < f.droite && !Marge(page.At(contour, y0)))
        contour++;
    const int margeGauche = contour - (f.gauche + 1);
    ASSERT_GT(margeGauche, 0) << "the printable area's outline on the sheet";
    // Down a column near the sheet's left edge: the desk above its top,
    // then the sheet as far as it shows.
    const int x = f.gauche + 4;
    int haut = y0, bas = y0;
    while (haut > 0 && DeLaFeuille(page.At(x, haut - 1)))
        haut--;
    while (bas + 1 < page.height && DeLaFeuille(page.At(x, bas + 1)))
        bas++;
    EXPECT_TRUE(haut > 0 && Bureau(page.At(x, haut - 1))) << "the desk above the page";
    EXPECT_TRUE(Bureau(page.At(f.gauche - 1, y0)) && Bureau(page.At(f.droite + 1, y0)))
        << "the desk left and right of the page";
    const int hauteurPage = bas - haut + 1;
    // A4 or Letter: its height shows whole when it is 1.29 times its width
    // or more.
    EXPECT_GE(hauteurPage * 100, largeurPage * 129)
        << "the whole page shows: " << largeurPage << " x " << hauteurPage << " from " << f.gauche << "," << haut;
    EXPECT_LE(hauteurPage * 100, largeurPage * 142);

    Touche("ctrl+shift+w");
    const ScreenImage large = Ecran();
    CaptureFenetre(fenetre_, "AjustePage-2-fit-width");
    const int y = (haut + bas) / 2;
    // Along that row: the sheet from the pane's left to its right edge,
    // then at most a strip of desk before the scroll bar.
    int gaucheVue = 0;
    while (gaucheVue < large.width && !Blanc(large.At(gaucheVue, y)))
        gaucheVue++;
    int droite = gaucheVue;
    while (droite + 1 < large.width && !Bureau(large.At(droite + 1, y)))
        droite++;
    int finBureau = droite + 1;
    while (finBureau < large.width && Bureau(large.At(finBureau, y)))
        finBureau++;
    ASSERT_LT(gaucheVue, large.width / 4) << "the sheet starts at the pane's left";
    // The sheet from its left edge: its paper from the pane's first
    // column, and no desk left over on the right.
    EXPECT_LE(gaucheVue - paneGauche, 2) << "paper from the pane's left edge";
    // Its left margin as wide as on the whole page, at the new scale: the
    // sheet's left edge shows.
    int contourLarge = gaucheVue;
    while (contourLarge < droite && !Marge(large.At(contourLarge, y)))
        contourLarge++;
    const int margeAttendue = margeGauche * (droite - gaucheVue + 1) / largeurPage;
    EXPECT_NEAR(contourLarge - gaucheVue, margeAttendue, 4)
        << "the printable area's left outline at column " << contourLarge << ", the paper from " << gaucheVue;
    EXPECT_LE(finBureau - (droite + 1), 2) << "desk right of a sheet fitted to the pane's width: columns "
                                           << droite + 1 << " to " << finBureau - 1;
    EXPECT_GT(droite - gaucheVue, largeurPage * 2) << "a wider page than the whole one";
    EXPECT_GE((droite - gaucheVue) * 100, (finBureau - gaucheVue) * 92) << "the sheet takes the pane's width";
    // Too tall now for the pane: no desk above and below it down the
    // middle of the sheet.
    const int xm = (gaucheVue + droite) / 2;
    EXPECT_FALSE(Bureau(large.At(xm, haut + 2)) && Bureau(large.At(xm, bas - 2)))
        << "the page is taller than the pane";
}

}  // namespace ajuste_page_program_test
