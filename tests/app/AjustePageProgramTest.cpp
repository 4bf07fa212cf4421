// Fit page and fit width through the real program, with the mouse and the
// keyboard only: a 96-bar tune opened from an ABC file lays out on several
// pages; in page view Ctrl+Shift+F shows the first page whole, the desk
// around it on every side, and Ctrl+Shift+W makes the page as wide as the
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

// The first page's sheet on the desk: along the row and the column through
// a point of the sheet, the runs of non-desk pixels that hold it.
struct Feuille {
    int gauche = -1, droite = -1, haut = -1, bas = -1;
    bool deskGauche = false, deskDroite = false, deskHaut = false, deskBas = false;
};

Feuille FeuilleAutour(const ScreenImage &image, int x, int y)
{
    Feuille f;
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || Bureau(image.At(x, y)))
        return f;
    int g = x, d = x, h = y, b = y;
    while (g > 0 && !Bureau(image.At(g - 1, y)))
        g--;
    while (d + 1 < image.width && !Bureau(image.At(d + 1, y)))
        d++;
    while (h > 0 && !Bureau(image.At(x, h - 1)))
        h--;
    while (b + 1 < image.height && !Bureau(image.At(x, b + 1)))
        b++;
    f.gauche = g;
    f.droite = d;
    f.haut = h;
    f.bas = b;
    f.deskGauche = g > 0 && Bureau(image.At(g - 1, y));
    f.deskDroite = d + 1 < image.width && Bureau(image.At(d + 1, y));
    f.deskHaut = h > 0 && Bureau(image.At(x, h - 1));
    f.deskBas = b + 1 < image.height && Bureau(image.At(x, b + 1));
    return f;
}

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
    const Feuille f = FeuilleAutour(page, (entiere.gauche + entiere.droite) / 2, entiere.haut + 20);
    EXPECT_TRUE(f.deskGauche && f.deskDroite && f.deskHaut && f.deskBas)
        << "the desk on every side of the first page: " << f.gauche << "," << f.haut << " - " << f.droite << ","
        << f.bas;
    const int largeurPage = f.droite - f.gauche, hauteurPage = f.bas - f.haut;
    EXPECT_GT(hauteurPage, largeurPage) << "an upright sheet";
    // The pane: the desk's extent down the column left of the sheet.
    int haut = f.haut, bas = f.bas;
    while (haut > 0 && Bureau(page.At(f.gauche - 2, haut - 1)))
        haut--;
    while (bas + 1 < page.height && Bureau(page.At(f.gauche - 2, bas + 1)))
        bas++;
    EXPECT_GE(hauteurPage * 100, (bas - haut) * 90) << "the page takes the pane's height";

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
    EXPECT_GT(droite - gaucheVue, largeurPage * 2) << "a wider page than the whole one";
    EXPECT_GE((droite - gaucheVue) * 100, (finBureau - gaucheVue) * 92) << "the sheet takes the pane's width";
    // Too tall now for the pane: no desk above and below it down the
    // middle of the sheet.
    const int xm = (gaucheVue + droite) / 2;
    EXPECT_FALSE(Bureau(large.At(xm, haut + 2)) && Bureau(large.At(xm, bas - 2)))
        << "the page is taller than the pane";
}

}  // namespace ajuste_page_program_test
