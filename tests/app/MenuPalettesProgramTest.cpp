// The Windows menu of the whole program as a person uses it, with the mouse
// only (xdotool): the transport palette is chosen there, shows at its place
// in the shipped layout, plays the score from its play button into a file
// device, and its item gets a check mark; Show All Palettes and Hide All
// Palettes of the palette commands open and close the palettes, and the
// layout file follows.
#include "ArithmetiqueMesures.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ConfigMateriel.h"
#include "LectureTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "PalettesProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unistd.h>
#include <vector>

namespace menu_palettes_program_test {

namespace {

using namespace programme;

// The transport palette's place in the shipped layout (window coordinates:
// the program's screen is its window) and the centre of its play button.
const int kJoueX = 564, kJoueY = 21, kJoueL = 346, kJoueH = 42;
const int kJouerX = kJoueX + 26, kJouerY = kJoueY + 21;
// The place of the edit-tools palette, open in the shipped layout.
const int kEditeX = 16, kEditeY = 21, kEditeL = 288, kEditeH = 42;
// The Windows menu is the seventh title of the bar.
const size_t kTitreFenetres = 6;

// Whether a text line carries a check mark: ink in the pane's right margin
// (where the mark is drawn), outside the text's columns.
bool Coche(const ScreenImage &image, const PanneauMenu &p, const std::pair<int, int> &ligne)
{
    int n = 0;
    for (int y = ligne.first; y <= ligne.second; y++)
        for (int x = p.droite - 18; x < p.droite - 4; x++)
            n += Dark(image.At(x, y));
    return n >= 4;
}

// How many pixels of the rectangle show a palette's light grey face.
int PixelsPalette(const ScreenImage &image, int x, int y, int l, int h)
{
    int n = 0;
    for (int v = y + 2; v < y + h - 2 && v < image.height; v++)
        for (int u = x + 2; u < x + l - 2 && u < image.width; u++) {
            const uint8_t *c = image.At(u, v);
            n += c[0] >= 200 && c[1] >= 200 && c[2] >= 200;
        }
    return n;
}

class MenuPalettesProgramme : public PaletteProgramme {
protected:
    // An xdotool command, then the program's answer to it: it, its display
    // server and its window manager at rest (see AttendRepos), for at least
    // `auMoinsMs` and at most five seconds.
    // The pointer moved, then the program's answer to it.
    void Souris(int x, int y) { SourisRepos(x, y); }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PaletteProgramme::SetUp());
        brut_ = home_ + "/heard.raw";
        EcritFichier(home_ + "/.asoundrc", kAsoundrcMuet + PeripheriqueFichier(brut_));
        ASSERT_TRUE(SetNomSortiePCM("brevfichier"));
        ASSERT_TRUE(SauveConfigMateriel());
        // Two bars of 4/4 at 120: four seconds of quarter notes.
        DocumentLecture d(2, 1, 120);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        std::vector<ElementTest> notes;
        for (int i = 0; i < 8; i++)
            notes.push_back({(int8_t)(60 + (i % 2) * 7), kTicksNoire, 0});
        AjouteNotes(d.Portee(0), notes);
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, (dossier_ + "/deux.zel").c_str(), kVersionFormatPlusRecente,
                                             false));
        ASSERT_NO_FATAL_FAILURE(Lance("deux.zel"));
    }

    // Pulls down the Windows menu with a click on its title; its pane.
    PanneauMenu OuvreMenuFenetres(ScreenImage *image)
    {
        return OuvreMenuTitre(fenetre_, kTitreFenetres, [this](int x, int y) { Clic(x, y); }, image);
    }

    // The device's file as 10 ms windows of mean absolute level.
    std::vector<double> Niveaux()
    {
        const std::string octets = LitFichier(brut_);
        std::vector<double> v;
        const size_t fenetre = 441 * 4;
        for (size_t k = 0; k + fenetre <= octets.size(); k += fenetre) {
            double somme = 0;
            for (size_t i = k; i < k + fenetre; i += 2)
                somme += std::fabs((double)(int16_t)((uint8_t)octets[i] | (uint8_t)octets[i + 1] << 8));
            v.push_back(somme / (double)(fenetre / 2));
        }
        return v;
    }
    // Seconds from the first sound in the file to the last: windows above a
    // twentieth of the loudest.
    double SecondesSon()
    {
        const std::vector<double> niveaux = Niveaux();
        const double max = niveaux.empty() ? 0 : *std::max_element(niveaux.begin(), niveaux.end());
        int premier = -1, dernier = -1;
        for (size_t i = 0; i < niveaux.size(); i++)
            if (max > 0 && niveaux[i] > max / 20) {
                dernier = (int)i;
                if (premier < 0)
                    premier = (int)i;
            }
        return premier < 0 ? 0 : (dernier + 1 - premier) * 0.01;
    }

    std::string brut_;
};

// The visible text lines of the Windows menu, in order: Dock, Panes,
// Palette Commands, User Palettes, Video Tutorials, Jukebox, Palette
// Launcher, Edit Tools, Transport, ...
enum { kLigneCommandes = 2, kLigneEdite = 7, kLigneTransport = 8 };

} // namespace

TEST_F(MenuPalettesProgramme, TheTransportChosenInTheWindowsMenuShowsPlaysAndIsChecked)
{
    ScreenImage image = EcranFenetre(fenetre_);
    ASSERT_LT(PixelsPalette(image, kJoueX, kJoueY, kJoueL, kJoueH), kJoueL * kJoueH / 4)
        << "the transport palette shows before it is chosen";

    PanneauMenu p = OuvreMenuFenetres(&image);
    Capture("MenuPalettes-menu");
    ASSERT_GT(p.bas - p.haut, 100) << "the Windows menu does not open " << p.gauche << "," << p.haut << " "
                                   << p.droite << "," << p.bas;
    std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
    ASSERT_GT(lignes.size(), (size_t)kLigneTransport + 10) << "the Windows menu lists too few items";
    EXPECT_TRUE(Coche(image, p, lignes[kLigneEdite])) << "the shown edit tools are not checked";
    EXPECT_FALSE(Coche(image, p, lignes[kLigneTransport])) << "the hidden transport is checked";

    Souris(p.gauche + 30, (lignes[kLigneTransport].first + lignes[kLigneTransport].second) / 2);
    RunXdotool({"click", "1"});
    int pixels = 0;
    for (int essai = 0; essai < 20 && pixels < kJoueL * kJoueH / 2; essai++, usleep(250000))
        pixels = PixelsPalette(EcranFenetre(fenetre_), kJoueX, kJoueY, kJoueL, kJoueH);
    Capture("MenuPalettes-transport");
    ASSERT_GE(pixels, kJoueL * kJoueH / 2) << "the transport palette does not show at its place";

    // Its play button plays the score into the file.
    ClicSansRepos(kJouerX, kJouerY);
    double secondes = 0;
    for (int essai = 0; essai < 40 && secondes < 3.5; essai++, usleep(500000))
        secondes = SecondesSon();
    EXPECT_GE(secondes, 3.5) << "the play button played " << secondes << " s";

    // The menu now checks it. The score may still be playing, and the
    // program does not rest while it plays: the title's click gets a fixed
    // pause, and the pane is waited for as it shows.
    p = OuvreMenuTitre(fenetre_, kTitreFenetres, [this](int x, int y) { ClicSansRepos(x, y); }, &image);
    ASSERT_GT(p.bas - p.haut, 100);
    Capture("MenuPalettes-checked");
    lignes = LignesPanneau(image, p);
    ASSERT_GT(lignes.size(), (size_t)kLigneTransport);
    EXPECT_TRUE(Coche(image, p, lignes[kLigneTransport])) << "the shown transport is not checked";
    RunXdotool({"key", "Escape"});
    usleep(300000);
    ASSERT_EQ(Quitte(), 0);
    EXPECT_EQ(CleBloc(LitFichier(Cherche(home_, "Palettes.cfg")), "Joue", "Open"), 1);
}

TEST_F(MenuPalettesProgramme, ShowAllAndHideAllPalettesOpenAndCloseThem)
{
    // Windows > Palette Commands > the given command (its text line in the
    // submenu: Hide Palettes for Now, Show Hidden Palettes, Show All
    // Palettes, Hide All Palettes, ...).
    auto commande = [&](size_t ligneCommande) {
        ScreenImage image;
        PanneauMenu p = OuvreMenuFenetres(&image);
        ASSERT_GT(p.bas - p.haut, 100) << "the Windows menu does not open";
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
        ASSERT_GT(lignes.size(), (size_t)kLigneCommandes);
        const int y = (lignes[kLigneCommandes].first + lignes[kLigneCommandes].second) / 2;
        Souris(p.gauche + 30, y);
        Souris(p.gauche + 40, y);
        // The submenu opens at the right of the pane, its first item level
        // with Palette Commands; its text lines from there down.
        int dessous = 0;
        const ScreenImage avantSousMenu = image;
        for (int essai = 0; essai < 10 && dessous < 40; essai++, usleep(300000)) {
            image = EcranFenetre(fenetre_);
            const PanneauMenu colonne = TrouvePanneauMenu(avantSousMenu, image, p.droite + 8, y);
            dessous = colonne.bas - y;
        }
        ASSERT_GE(dessous, 40) << "the palette commands do not open";
        AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0); // drawn whole
        image = EcranFenetre(fenetre_);
        Capture("MenuPalettes-commandes");
        PanneauMenu s;
        s.gauche = p.droite + 1;
        s.droite = p.droite + 100;
        s.haut = lignes[kLigneCommandes].first - 3;
        s.bas = y + dessous;
        const std::vector<std::pair<int, int>> sous = LignesPanneau(image, s);
        ASSERT_GT(sous.size(), ligneCommande) << s.gauche << "," << s.haut << " " << s.droite << "," << s.bas;
        const int v = (sous[ligneCommande].first + sous[ligneCommande].second) / 2;
        // Along the parent's item into the submenu, then down to the command.
        Souris(s.gauche + 20, y);
        Souris(s.gauche + 20, v);
        Xdotool({"click", "1"});
    };
    auto montrees = [&](int minimum) {
        int transport = 0, edite = 0;
        for (int essai = 0; essai < 20; essai++, usleep(250000)) {
            const ScreenImage image = EcranFenetre(fenetre_);
            transport = PixelsPalette(image, kJoueX, kJoueY, kJoueL, kJoueH);
            edite = PixelsPalette(image, kEditeX, kEditeY, kEditeL, kEditeH);
            if ((minimum > 0) == (transport >= minimum && edite >= minimum))
                break;
        }
        return std::make_pair(transport, edite);
    };

    ASSERT_NO_FATAL_FAILURE(commande(2)); // Show All Palettes
    auto vus = montrees(kJoueL * kJoueH / 2);
    Capture("MenuPalettes-toutes");
    EXPECT_GE(vus.first, kJoueL * kJoueH / 2) << "Show All Palettes leaves the transport hidden";
    EXPECT_GE(vus.second, kEditeL * kEditeH / 2) << "Show All Palettes hides the edit tools";

    ASSERT_NO_FATAL_FAILURE(commande(3)); // Hide All Palettes
    vus = montrees(0);
    Capture("MenuPalettes-aucune");
    EXPECT_LT(vus.first, kJoueL * kJoueH / 4) << "Hide All Palettes leaves the transport";
    EXPECT_LT(vus.second, kEditeL * kEditeH / 4) << "Hide All Palettes leaves the edit tools";

    ASSERT_EQ(Quitte(), 0);
    const std::string disposition = LitFichier(Cherche(home_, "Palettes.cfg"));
    EXPECT_EQ(CleBloc(disposition, "Joue", "Open"), 0);
    EXPECT_EQ(CleBloc(disposition, "Edite", "Open"), 0);
}

// The insertion palettes of the Windows menu open from it: Rests,
// Accidentals and Clefs are enabled, each chosen shows as checked, and the
// exit keeps them open in the layout.
TEST_F(MenuPalettesProgramme, TheRestsAccidentalsAndClefsOpenFromTheWindowsMenu)
{
    // Their text lines in the menu (greyed lines count too).
    const struct {
        size_t ligne;
        const char *bloc;
    } palettes[] = {{12, "Silence"}, {14, "Alteration"}, {24, "Clef"}};
    for (const auto &pal : palettes) {
        SCOPED_TRACE(pal.bloc);
        ScreenImage image;
        PanneauMenu p = OuvreMenuFenetres(&image);
        ASSERT_GT(p.bas - p.haut, 100) << "the Windows menu does not open";
        std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
        ASSERT_GT(lignes.size(), pal.ligne);
        EXPECT_FALSE(Coche(image, p, lignes[pal.ligne])) << "checked before it is chosen";
        Souris(p.gauche + 30, (lignes[pal.ligne].first + lignes[pal.ligne].second) / 2);
        Xdotool({"click", "1"});

        p = OuvreMenuFenetres(&image);
        ASSERT_GT(p.bas - p.haut, 100);
        lignes = LignesPanneau(image, p);
        ASSERT_GT(lignes.size(), pal.ligne);
        EXPECT_TRUE(Coche(image, p, lignes[pal.ligne])) << "the opened palette is not checked";
        Xdotool({"key", "Escape"});
    }
    Capture("MenuPalettes-insertion");
    ASSERT_EQ(Quitte(), 0);
    const std::string disposition = LitFichier(Cherche(home_, "Palettes.cfg"));
    for (const auto &pal : palettes)
        EXPECT_EQ(CleBloc(disposition, pal.bloc, "Open"), 1) << pal.bloc;
}

}  // namespace menu_palettes_program_test
