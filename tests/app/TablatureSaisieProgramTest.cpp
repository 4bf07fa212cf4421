// A guitarist enters a note on a tablature written by another program as
// MusicXML: File > Open (Ctrl+O) on the TAB part, Windows > Tablature, fret
// 3 in the palette, a click on the A string in the second bar, then Ctrl+S
// under a new name. The saved score holds a C3 (48) on the A string at fret
// 3 in the second bar, and the window shows "3" on that line there; the
// note's pop-up menu then moves it to the next free string. Driven with
// xdotool only.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreTablature.h"
#include "ChildProcess.h"
#include "MenuPanneauTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "TablatureProgrammeTestSupport.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tablature_saisie_program_test {

namespace {

using namespace programme;

// The Windows menu is the seventh title; Tablature its 21st text line.
const size_t kTitreFenetres = 6, kLigneTablature = 20;
// The palette's fret 3 (item 7), from its top left corner.
const int kCase3X = 164, kCase3Y = 14;

// The bar lines: columns dark from the first string to the last.
std::vector<int> Barres(const ScreenImage &image, const std::vector<int> &lignes)
{
    std::vector<int> x;
    for (int c = 0; c < image.width; c++) {
        bool plein = true;
        for (int y = lignes[0]; y <= lignes[5] && plein; y++)
            plein = Sombre(image.At(c, y));
        if (plein && (x.empty() || c > x.back() + 2))
            x.push_back(c);
    }
    return x;
}

// Ink off the line within half a spacing of row y, in the columns [x0, x1).
int EncreSurLigne(const ScreenImage &image, int y, int x0, int x1, int demi)
{
    int n = 0;
    for (int c = x0; c < x1; c++)
        for (int r = y - demi; r <= y + demi; r++)
            n += std::abs(r - y) > 1 && Sombre(image.At(c, r));
    return n;
}

class TablatureSaisieProgramme : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x_, 1280, 1024, &home_, &bin_));
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        TueProgrammeActif(p_, fenetre_, "TablatureSaisie-end");
    }
    // A key, a click: each followed by the program's whole answer to it
    // (see AttendRepos), at least 300 ms, so that two clicks in one place
    // never make a double click.
    void Touche(const std::string &touche) { XdotoolPuisRepos(p_, x_, {"key", touche}, 300, 20000); }
    void Clic(int x, int y)
    {
        XdotoolPuisRepos(
            p_, x_,
            {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y), "click", "1"},
            300, 20000);
    }
    // The program's whole answer to what was sent before, to its end.
    void Reponse() { AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, 300, 20000); }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_;
};

} // namespace

TEST_F(TablatureSaisieProgramme, FretThreeClickedOnTheAStringIsSavedAsC3OnThatString)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::string tab = LitFichier(std::string(source) + "/tests/fixtures/musicxml/guitare_tab.musicxml");
    ASSERT_FALSE(tab.empty());
    // An empty second bar to enter the note in, between bar lines: none is
    // drawn past the score's last bar.
    const size_t fin = tab.find("</part>");
    ASSERT_NE(fin, std::string::npos);
    tab.insert(fin, "<measure number=\"2\"></measure>");
    SansDocumentAuDemarrage();
    ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"tabsaisie"}, &fenetre_));
    const std::string dossier = home_ + "/Zelvor Documents/Music";
    RunProgram({"mkdir", "-p", dossier});
    ASSERT_TRUE(EcritFichier(dossier + "/guitare_tab.musicxml", tab));

    Touche("ctrl+o");
    Reponse();
    RunXdotool({"type", "guit"});
    Reponse();
    Touche("Return");
    std::vector<int> lignes;
    for (int essai = 0; essai < 150 && lignes.size() < 6; essai++, usleep(200000))
        lignes = SixLignes(EcranFenetre(fenetre_), 400, true);
    ASSERT_EQ(lignes.size(), 6u) << "the tablature shows";
    ASSERT_TRUE(AttendCalme(fenetre_));

    // Windows > Tablature: the palette shows where the window changed
    // below the menu bar.
    const ScreenImage sansPalette = EcranFenetre(fenetre_);
    const int barre = BarBottom(sansPalette);
    ScreenImage avant;
    PanneauMenu menu = OuvreMenuTitre(fenetre_, kTitreFenetres, [this](int x, int y) { Clic(x, y); }, &avant);
    ASSERT_GT(menu.bas - menu.haut, 100) << "the Windows menu does not open";
    const std::vector<std::pair<int, int>> textes = LignesPanneau(avant, menu);
    ASSERT_GT(textes.size(), kLigneTablature);
    Clic(menu.gauche + 30, (textes[kLigneTablature].first + textes[kLigneTablature].second) / 2);
    Reponse();
    ScreenImage avecPalette = EcranFenetre(fenetre_);
    CaptureFenetre(fenetre_, "TablatureSaisie-1-palette");
    int gauche = avecPalette.width, haut = avecPalette.height;
    // (Not the menu bar, nor where the menu's pane was.)
    for (int y = barre + 1; y < lignes[0] - 30 && y < avecPalette.height; y++)
        for (int x = 0; x < avecPalette.width; x++) {
            if (x >= menu.gauche - 4 && x <= menu.droite + 4)
                continue;
            const uint8_t *a = sansPalette.At(x, y), *b = avecPalette.At(x, y);
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30) {
                gauche = std::min(gauche, x);
                haut = std::min(haut, y);
            }
        }
    ASSERT_LT(gauche, avecPalette.width) << "the tablature palette does not show";
    Clic(gauche + kCase3X, haut + kCase3Y);
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "10", "600"});
    Reponse();

    // The A string, second line from the bottom, in the middle of bar 2.
    ScreenImage image = EcranFenetre(fenetre_);
    lignes = SixLignes(image, 400, true);
    ASSERT_EQ(lignes.size(), 6u);
    const std::vector<int> barres = Barres(image, lignes);
    ASSERT_GE(barres.size(), 3u) << "bar lines";
    const int x1 = barres[1], x2 = barres[2];
    const int demi = (lignes[1] - lignes[0]) / 2;
    ASSERT_EQ(EncreSurLigne(image, lignes[4], x1 + 3, x2 - 3, demi), 0) << "bar 2 starts empty";
    Clic((x1 + x2) / 2, lignes[4]);
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "10", "600"});
    int encre = 0;
    for (int essai = 0; essai < 25 && encre == 0; essai++, usleep(200000)) {
        image = EcranFenetre(fenetre_);
        encre = EncreSurLigne(image, lignes[4], x1 + 3, x2 - 3, demi);
    }
    CaptureFenetre(fenetre_, "TablatureSaisie-2-entered");
    EXPECT_GT(encre, 10) << "a label on the A string in bar 2";
    for (int k : {0, 1, 2, 3, 5})
        EXPECT_EQ(EncreSurLigne(image, lignes[k], x1 + 3, x2 - 3, demi / 2), 0) << "line " << k;

    Touche("ctrl+s");
    Reponse();
    Touche("ctrl+a");
    RunXdotool({"type", "--delay", "60", "entered"});
    Reponse();
    Touche("Return");
    const std::string chemin = dossier + "/entered.zel";
    struct stat etat;
    for (int essai = 0; essai < 75 && stat(chemin.c_str(), &etat) != 0; essai++)
        usleep(200000);
    ASSERT_EQ(stat(chemin.c_str(), &etat), 0) << "the score was saved";
    Reponse();
    const std::string copie = home_ + "/entered-first.zel";
    ASSERT_TRUE(EcritFichier(copie, LitFichier(chemin)));

    // A right click on the "3" pops up the note's menu; its first item moves
    // the note to the next free string that plays C3: the low E, fret 8.
    image = EcranFenetre(fenetre_);
    int gaucheLabel = -1, droiteLabel = -1;
    // (Its first run of inked columns: the rest after it lies near the line
    // too.)
    for (int c = x1 + 3; c < x2 - 3 && (droiteLabel < 0 || c <= droiteLabel + 3); c++)
        if (EncreSurLigne(image, lignes[4], c, c + 1, demi) > 0) {
            if (gaucheLabel < 0)
                gaucheLabel = c;
            droiteLabel = c;
        }
    ASSERT_GE(gaucheLabel, 0) << "the entered label";
    const int xLabel = (gaucheLabel + droiteLabel) / 2;
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(xLabel), std::to_string(lignes[4])});
    Reponse();
    const ScreenImage sansMenu = EcranFenetre(fenetre_);
    RunXdotool({"click", "3"});
    ASSERT_TRUE(AttendChangement(fenetre_, sansMenu)) << "no pop-up menu";
    const ScreenImage avecMenu = EcranFenetre(fenetre_);
    CaptureFenetre(fenetre_, "TablatureSaisie-3-menu");
    const PanneauMenu popup = TrouvePanneauMenu(sansMenu, avecMenu, xLabel, lignes[4]);
    ASSERT_GT(popup.bas - popup.haut, 60) << "the pop-up's pane";
    // The menu opens with the note's fret, "3", under the pointer; above it
    // come "2", "1", "0", the harmonic item, a separator row and the two
    // items of the selection and the next free string, one row each.
    const std::vector<std::pair<int, int>> items = LignesPanneau(avecMenu, popup);
    ASSERT_GE(items.size(), 5u);
    const int rang = items[items.size() - 1].first - items[items.size() - 2].first;
    ASSERT_GE(rang, 8);
    Clic(popup.gauche + 30, lignes[4] - 7 * rang);
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "10", "600"});
    int surMi = 0;
    for (int essai = 0; essai < 25 && surMi == 0; essai++, usleep(200000)) {
        image = EcranFenetre(fenetre_);
        surMi = EncreSurLigne(image, lignes[5], x1 + 3, x2 - 3, demi);
    }
    CaptureFenetre(fenetre_, "TablatureSaisie-4-moved");
    EXPECT_GT(surMi, 10) << "the label moved to the low E string";
    EXPECT_EQ(EncreSurLigne(image, lignes[4], gaucheLabel, droiteLabel + 1, demi / 2), 0) << "and left the A string";
    // Saved again under its name.
    const std::string premier = LitFichier(chemin);
    Touche("ctrl+s");
    for (int essai = 0; essai < 50 && LitFichier(chemin) == premier; essai++)
        usleep(200000);
    Reponse();
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();

    // The notes of bar 2 in a saved file.
    auto mesure2 = [](const std::string &fichier) {
        std::vector<EltPortee> entrees;
        SDoc *doc = OuvreDocumentNatifChemin(fichier.c_str());
        if (!doc)
            return entrees;
        PartitionHdl partition = doc->partitionCourante;
        PorteeHdl p = (*partition)->portees[0];
        const uint32_t debut = GetDebutMesure(partition, 1), fin = GetDebutMesure(partition, 2);
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
            const uint32_t t = GetTempsElement(p, i);
            if (e.hauteur >= 0 && t >= debut && t < fin)
                entrees.push_back(e);
        }
        LibereDocumentNatif(doc);
        return entrees;
    };
    const std::vector<EltPortee> entrees = mesure2(copie);
    ASSERT_EQ(entrees.size(), 1u) << "one note in bar 2";
    EXPECT_EQ(entrees[0].hauteur, 48);
    EXPECT_EQ(GetCordeElement(&entrees[0]), 4) << "the A string";
    EXPECT_EQ(GetCaseElement(&entrees[0]), 3);
    const std::vector<EltPortee> deplacee = mesure2(chemin);
    ASSERT_EQ(deplacee.size(), 1u) << "one note in bar 2 after the move";
    EXPECT_EQ(deplacee[0].hauteur, 48);
    EXPECT_EQ(GetCordeElement(&deplacee[0]), 5) << "the low E string";
    EXPECT_EQ(GetCaseElement(&deplacee[0]), 8);
}

}  // namespace tablature_saisie_program_test
