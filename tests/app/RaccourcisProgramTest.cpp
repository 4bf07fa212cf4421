// The keyboard shortcut editor in the whole program, driven with xdotool
// only: Settings > Keyboard Shortcuts..., a click on the zoom tool's row,
// Alt+Shift+Z pressed, OK. Its Keyboards... button shows the icon grid of
// the keyboard files. The settings folder's "default.kbd" then holds
// the binding, the keys choose the zoom tool at once (a click on the score
// widens its bars), and they still do after the program is started again.
#include "ChildProcess.h"
#include "MenuPanneauTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace raccourcis_program_test {

namespace {

using namespace programme;

// Settings is the tenth title of the bar, Keyboard Shortcuts... the fourth
// text line of its menu.
const size_t kTitreReglages = 9;
const int kLigneRaccourcis = 3;
// The editor's rows: the zoom tool (-919) is the 25th id of the command
// table, under the first two section headers; rows are 14 pixels high.
const int kLigneZoom = 24, kHauteurLigne = 14;
// Where OK lies from the list's frame: the dialog's items are placed from
// its layout (list at 10,10; OK from 390,490 to 460,510).
const int kDxOK = 415, kDyOK = 490;
const char kTouches[] = "alt+shift+z";
// The Keyboards... button from the list's frame (item 9, from 460,370 to
// 480,470).
const int kDxClaviers = 410, kDyClaviers = 460;

// The file grid's top edge: the first row with a dark run of 520 pixels
// (the grid draws a line along its top, 540 wide; the editor's list frame
// is 460).
bool HautGrille(const ScreenImage &image, int *x, int *y)
{
    for (int v = 40; v < image.height; v++) {
        int suite = 0;
        for (int h = 0; h < image.width; h++) {
            const uint8_t *p = image.At(h, v);
            suite = std::max({p[0], p[1], p[2]}) < 90 ? suite + 1 : 0;
            if (suite >= 520) {
                *x = h - suite + 1;
                *y = v;
                return true;
            }
        }
    }
    return false;
}

// The top-left corner of the editor's list: the first row, from the top,
// of an outline (dark, or the theme's grey frame) over 400 columns in a
// row with the list's white just below it (the list's frame; the empty
// program shows no other such line).
bool CadreListe(const ScreenImage &image, int *x, int *y) { return CadreListeLarge(image, 400, x, y); }

// Ink of a staff line or bar line, anti-aliased ones included: a line
// that falls between two pixel rows (a line spacing of a fraction of a
// pixel, as at any zoom but the standard steps) is two grey rows, not one
// dark row.
bool Encre(const uint8_t *p) { return std::max({p[0], p[1], p[2]}) < 200; }

int DixiemesEncres(const ScreenImage &image, int x0, int x1, int y)
{
    if (y < 0 || y >= image.height || x1 <= x0)
        return 0;
    int n = 0;
    for (int x = x0; x < x1 && x < image.width; x++)
        n += Encre(image.At(x, y));
    return n * 10 / (x1 - x0);
}

// The staff lines across the columns [x0, x1) from row `haut` down, each
// the middle row of a band of ink at most three rows high with clear rows
// around it.
std::vector<int> LignesLissees(const ScreenImage &image, int x0, int x1, int haut)
{
    std::vector<int> lignes;
    for (int y = std::max(haut, 2); y < image.height; y++) {
        if (DixiemesEncres(image, x0, x1, y) < 9)
            continue;
        int fin = y;
        while (fin + 1 < image.height && DixiemesEncres(image, x0, x1, fin + 1) >= 9)
            fin++;
        if (fin - y <= 2 && DixiemesEncres(image, x0, x1, y - 2) <= 1 && DixiemesEncres(image, x0, x1, fin + 2) <= 1)
            lignes.push_back((y + fin) / 2);
        y = fin;
    }
    return lignes;
}

// The columns inked over the whole height of the staff, grouped: bar
// lines (and the clef's and metre's strokes when they reach that far).
std::vector<int> BarresPortee(const ScreenImage &image, const std::vector<int> &lignes)
{
    std::vector<int> barres;
    for (int c = 0; lignes.size() == 5 && c < image.width; c++) {
        bool colonne = true;
        for (int y = lignes[0]; y <= lignes[4] && colonne; y++)
            colonne = Encre(image.At(c, y));
        if (colonne && (barres.empty() || c > barres.back() + 2))
            barres.push_back(c);
    }
    return barres;
}

// The width of the staff's second bar, 0 when the staff shows no two
// whole bars. The staff is looked for from a little above where its top
// line was (the ruler above it has lines of its own).
int LargeurMesure(unsigned long fenetre, int haut)
{
    const ScreenImage image = EcranFenetre(fenetre);
    const std::vector<int> lignes = LignesLissees(image, 200, 500, haut);
    const std::vector<int> barres = BarresPortee(image, lignes);
    return barres.size() >= 3 ? barres[2] - barres[1] : 0;
}

class RaccourcisProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1280, 1024, &home_, &bin_));
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override { Arrete(); }
    void Lance()
    {
        SansDocumentAuDemarrage();
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));
    }
    // The map is on disk from OK on: the program need not end cleanly.
    void Arrete()
    {
        if (p_.Pid() > 0 && p_.Running()) {
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }
    void Clic(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y),
                    "click", "1"});
        programme::ReponseProgramme(p_, x_);
    }
    void Touches(const char *touches)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "600", "700"});
        programme::XdotoolPuisRepos(p_, x_, {"key", touches}, 300, 20000);
    }
    // A new score, the shortcut, a click in its second bar: true when the
    // bar grew (the zoom tool was chosen and zoomed in).
    void ZoomParRaccourci(const std::string &etape)
    {
        const std::vector<int> lignes = NouvellePartitionClavier(fenetre_);
        ASSERT_EQ(lignes.size(), 5u) << etape << ": a new score shows one staff";
        const int haut = lignes[0] - 10;
        const int avant = LargeurMesure(fenetre_, haut);
        ASSERT_GT(avant, 20) << etape;
        const std::vector<int> barres = BarresPortee(EcranFenetre(fenetre_), lignes);
        ASSERT_GE(barres.size(), 3u);
        Touches(kTouches);
        Clic((barres[1] + barres[2]) / 2, lignes[2]);
        int apres = avant;
        for (int essai = 0; essai < 50 && apres * 100 < avant * 105; essai++, usleep(200000))
            apres = LargeurMesure(fenetre_, haut);
        CaptureFenetre(fenetre_, "RaccourcisProgramme-" + etape);
        EXPECT_GE(apres * 100, avant * 105) << etape << ": the bar was " << avant << " pixels, now " << apres;
    }

    // Settings > Keyboard Shortcuts...: the top-left corner of its list.
    void OuvreEditeur(int *x, int *y)
    {
        ScreenImage image;
        const PanneauMenu menu = OuvreMenuTitre(fenetre_, kTitreReglages, [this](int h, int v) { Clic(h, v); }, &image);
        ASSERT_GT(menu.bas - menu.haut, 60) << "the Settings menu opens";
        // A pane still sliding in shows only its first rows.
        std::vector<std::pair<int, int>> lignes = LignesPanneau(image, menu);
        for (int essai = 0; essai < 25 && lignes.size() <= (size_t)kLigneRaccourcis; essai++) {
            usleep(200000);
            lignes = LignesPanneau(EcranFenetre(fenetre_), menu);
        }
        ASSERT_GT(lignes.size(), (size_t)kLigneRaccourcis);
        Clic((menu.gauche + menu.droite) / 2, (lignes[kLigneRaccourcis].first + lignes[kLigneRaccourcis].second) / 2);
        bool trouve = false;
        for (int essai = 0; essai < 50 && !trouve; essai++, usleep(200000))
            trouve = CadreListe(EcranFenetre(fenetre_), x, y);
        CaptureFenetre(fenetre_, "RaccourcisProgramme-editor");
        ASSERT_TRUE(trouve) << "the shortcut editor shows its list";
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_;
};

} // namespace

TEST_F(RaccourcisProgramme, AShortcutSetInTheEditorWorksAfterOkAndAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(OuvreEditeur(&x, &y));
    Clic(x + 40, y + 1 + kLigneZoom * kHauteurLigne + kHauteurLigne / 2);
    programme::XdotoolPuisRepos(p_, x_, {"key", kTouches}, 300, 20000);
    CaptureFenetre(fenetre_, "RaccourcisProgramme-assigned");
    Clic(x + kDxOK, y + kDyOK);

    std::string carte;
    for (int essai = 0; essai < 50 && carte.find("Clavier 6 ") == std::string::npos; essai++, usleep(200000)) {
        const std::string chemin = Cherche(home_ + "/.config", "default.kbd");
        carte = chemin.empty() ? "" : LitFichier(chemin);
    }
    // -919 is command 82; Z is key 6; Alt and Shift are 0x0800 and 0x0200.
    EXPECT_NE(carte.find("Commande \"Zoom Tool\" \n\t \t Modifiers 2560 \n\t \t Midi -1 \n\t \t Clavier 6 "),
              std::string::npos)
        << carte;

    ASSERT_NO_FATAL_FAILURE(ZoomParRaccourci("after-ok"));
    Arrete();

    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(ZoomParRaccourci("after-restart"));
}

// Escape leaves the editor as Cancel does: the list goes and a binding
// made meanwhile is not kept.
TEST_F(RaccourcisProgramme, EscapeCancelsTheEditor)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(OuvreEditeur(&x, &y));
    Clic(x + 40, y + 1 + kLigneZoom * kHauteurLigne + kHauteurLigne / 2);
    programme::XdotoolPuisRepos(p_, x_, {"key", kTouches}, 300, 20000);
    RunXdotool({"key", "Escape"});
    bool ouvert = true;
    for (int essai = 0; essai < 50 && ouvert; essai++, usleep(200000)) {
        int h = 0, v = 0;
        ouvert = CadreListe(EcranFenetre(fenetre_), &h, &v);
    }
    CaptureFenetre(fenetre_, "RaccourcisProgramme-escape");
    EXPECT_FALSE(ouvert) << "Escape closes the shortcut editor";
    const std::string chemin = Cherche(home_ + "/.config", "default.kbd");
    EXPECT_EQ((chemin.empty() ? "" : LitFichier(chemin)).find("Clavier 6 "), std::string::npos)
        << "the binding made before Escape is not saved";
}

// Step entry's rest key, as shipped, is one a desktop leaves to the program:
// Alt+Space opens the window manager's window menu. With the selection
// tool, a click in the second bar's empty time (the caret, no note) and
// Alt+Period enter a rest, which the saved score holds.
TEST_F(RaccourcisProgramme, TheShippedRestKeyReachesTheProgramUnderAWindowManager)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    const std::vector<int> lignes = NouvellePartitionClavier(fenetre_);
    ASSERT_EQ(lignes.size(), 5u) << "a new score shows one staff";
    const std::string disposition = LitFichier(bin_ + "/Data/Palettes.cfg");
    const int px = CleBloc(disposition, "Edite", "Posx"), py = CleBloc(disposition, "Edite", "Poxy");
    ASSERT_GE(px, 0);
    ASSERT_GE(py, 0);
    Clic(px + 15 + 3 * 32, py + 19); // the selection tool
    const std::vector<int> barres = BarresPortee(EcranFenetre(fenetre_), lignes);
    ASSERT_GE(barres.size(), 3u);
    Clic((barres[1] + barres[2]) / 2, lignes[2]);
    programme::XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), "600", "700"}, 300, 20000);
    const ScreenImage vide = EcranFenetre(fenetre_);
    RunXdotool({"key", "alt+period"});
    EXPECT_TRUE(AttendChangement(fenetre_, vide, 40, 10)) << "Alt+Period drew a rest";
    CaptureFenetre(fenetre_, "RaccourcisProgramme-rest");

    // Saved under a name typed in the file selector.
    const ScreenImage avant = EcranFenetre(fenetre_);
    RunXdotool({"key", "ctrl+s"});
    ASSERT_TRUE(AttendChangement(fenetre_, avant)) << "the file selector shows";
    RunXdotool({"key", "ctrl+a"});
    RunXdotool({"type", "--delay", "60", "repos"});
    RunXdotool({"key", "Return"});
    const std::string chemin = home_ + "/Zelvor Documents/Music/repos.zel";
    struct stat etat;
    for (int essai = 0; essai < 50 && stat(chemin.c_str(), &etat) != 0; essai++)
        usleep(200000);
    ASSERT_EQ(stat(chemin.c_str(), &etat), 0) << "the score was saved";
    programme::ReponseProgramme(p_, x_);
    const std::vector<EltPortee> v = ElementsSauves(chemin);
    ASSERT_EQ(v.size(), 1u) << "one element entered";
    EXPECT_EQ(v[0].hauteur, -1) << "a rest";
}


// Keyboards... opens the grid of keyboard files with the installed
// default.kbd in its first cell; a click selects it (its name goes bold,
// OK comes on) and OK loads it and closes the grid, the editor staying.
TEST_F(RaccourcisProgramme, KeyboardsShowsTheGridOfKeyboardFiles)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(OuvreEditeur(&x, &y));
    Clic(x + kDxClaviers, y + kDyClaviers);
    int gx = 0, gy = 0;
    bool grille = false;
    for (int essai = 0; essai < 50 && !grille; essai++, usleep(200000))
        grille = HautGrille(EcranFenetre(fenetre_), &gx, &gy);
    CaptureFenetre(fenetre_, "RaccourcisProgramme-grid");
    ASSERT_TRUE(grille) << "the grid of keyboard files opens";
    // The first cell: its icon 8 to 40 pixels below the top, 48 to 80 in.
    const ScreenImage image = EcranFenetre(fenetre_);
    int encre = 0;
    for (int v = gy + 8; v < gy + 40; v++)
        for (int h = gx + 48; h < gx + 80; h++)
            encre += Encre(image.At(h, v));
    EXPECT_GT(encre, 20) << "the keyboard file's icon in the first cell";
    Clic(gx + 64, gy + 20);
    programme::ReponseProgramme(p_, x_);
    CaptureFenetre(fenetre_, "RaccourcisProgramme-grid-selected");
    // OK: 16 pixels below the grid (item 3 ends at 314, OK from 326,470 to
    // 346,550 of the dialog; the grid's top at 10).
    Clic(gx - 10 + 510, gy - 10 + 336);
    bool ferme = false;
    for (int essai = 0; essai < 50 && !ferme; essai++, usleep(200000)) {
        int h = 0, v = 0;
        ferme = !HautGrille(EcranFenetre(fenetre_), &h, &v);
    }
    CaptureFenetre(fenetre_, "RaccourcisProgramme-grid-ok");
    EXPECT_TRUE(ferme) << "OK closes the grid";
    int h = 0, v = 0;
    EXPECT_TRUE(CadreListe(EcranFenetre(fenetre_), &h, &v)) << "the editor stays";
    RunXdotool({"key", "Escape"});
}

}  // namespace raccourcis_program_test
