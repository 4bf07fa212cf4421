// The user palettes and the palette launcher in the whole program, as a
// person uses them with the mouse and keyboard only (xdotool): Windows >
// User Palettes > New User Palette..., the sharp Ctrl-dragged from the
// accidentals palette into it, the shortcut clicked before a note is
// entered, the layout saved at the exit with the shortcut and the shortcut
// back after a restart, drawn like the sharp; then Windows > Palette
// Launcher, where a press on the accidentals' cell pops up a copy of the
// palette and a release on its flat chooses the flat.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "MenuPanneauTestSupport.h"
#include "PartitionVideTestSupport.h"
#include "Portees.h"
#include "PalettesProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace palettes_utilisateur_program_test {

namespace {

using namespace programme;

// The Windows menu is the seventh title of the bar; its visible text lines:
// Dock, Panes, Palette Commands, User Palettes, Video Tutorials, Jukebox,
// Palette Launcher, ..., Accidentals.
const size_t kTitreFenetres = 6;
enum { kLignePalettesUser = 3, kLigneLanceur = 6, kLigneEdite = 7, kLigneDuree = 13, kLigneAlteration = 14 };
// The accidentals palette at its shipped place, its buttons 28 x 38 from
// its content's corner (the drag bar is the window's frame); the first
// user palette at its first place, its shortcut area its whole content.
const int kAlterationX = 308, kAlterationY = 101;
const int kUserX = 128, kUserY = 128;
const int kLargeur = 28, kHauteur = 38;
// The quarter note of the note-values palette, open at its shipped place.
const int kNoireX = 308 + 10 + 4 * 28 + 14, kNoireY = 21 + 19;

class PalettesUtilisateurProgramme : public PaletteProgramme {
protected:
    PanneauMenu MenuFenetres(ScreenImage *image)
    {
        return OuvreMenuTitre(fenetre_, kTitreFenetres, [this](int x, int y) { Clic(x, y); }, image);
    }
    // Windows > the item on a text line.
    void Fenetres(size_t ligne)
    {
        ScreenImage image;
        PanneauMenu p = MenuFenetres(&image);
        ASSERT_GT(p.bas - p.haut, 100) << "the Windows menu does not open";
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
        ASSERT_GT(lignes.size(), ligne);
        SourisRepos(p.gauche + 30, (lignes[ligne].first + lignes[ligne].second) / 2);
        Xdotool({"click", "1"});
    }
    // Windows > User Palettes > its first item, New User Palette...
    void NouvellePaletteUser()
    {
        ScreenImage image;
        PanneauMenu p = MenuFenetres(&image);
        ASSERT_GT(p.bas - p.haut, 100) << "the Windows menu does not open";
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
        ASSERT_GT(lignes.size(), (size_t)kLignePalettesUser);
        const int y = (lignes[kLignePalettesUser].first + lignes[kLignePalettesUser].second) / 2;
        SourisRepos(p.gauche + 30, y);
        SourisRepos(p.gauche + 40, y);
        int dessous = 0;
        const ScreenImage avant = image;
        for (int essai = 0; essai < 10 && dessous < 20; essai++, usleep(300000)) {
            image = EcranFenetre(fenetre_);
            dessous = TrouvePanneauMenu(avant, image, p.droite + 8, y).bas - y;
        }
        ASSERT_GE(dessous, 20) << "the user palettes submenu does not open";
        Capture("PalettesUtilisateur-menu");
        // Along the parent's item into the submenu; its first item is level
        // with it.
        SourisRepos(p.droite + 20, y);
        Xdotool({"click", "1"});
    }
    // Clicks on the staff's middle line, saves and waits for the file.
    void EntreEtSauve(const std::string &fichier)
    {
        Clic(300, lignes_[2]);
        SourisRepos(800, 700);
        const std::string avant = LitFichier(fichier);
        RunXdotool({"key", "ctrl+s"});
        std::string apres = LitFichier(fichier);
        for (int essai = 0; essai < 100 && apres == avant; essai++, usleep(100000))
            apres = LitFichier(fichier);
    }
};

// The spellings of the first staff's notes in a saved score.
std::vector<int> Orthographes(const std::string &chemin)
{
    std::vector<int> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
        if (e.hauteur >= 0)
            v.push_back(e.orthographe & 7);
    }
    LibereDocumentNatif(doc);
    return v;
}

// Whether a pixel is ink: dark on every channel.
bool Encre(const ScreenImage &image, int x, int y)
{
    const uint8_t *c = image.At(x, y);
    return c[0] < 100 && c[1] < 100 && c[2] < 100;
}

} // namespace

TEST_F(PalettesUtilisateurProgramme, AShortcutMadeByACtrlDragActsComesBackAndTheLauncherPicksFromACopy)
{
    const std::string fichier = dossier_ + "/a.zel";
    ASSERT_TRUE(EcritPartitionUnePortee(fichier));
    ASSERT_NO_FATAL_FAILURE(Lance("a.zel"));
    ASSERT_NO_FATAL_FAILURE(NouvellePaletteUser());
    ASSERT_NO_FATAL_FAILURE(Fenetres(kLigneAlteration));
    Capture("PalettesUtilisateur-ouvertes");

    // Ctrl-drag of the sharp, dropped 2 pixels from the area's corner.
    const int pressX = kAlterationX + 14, pressY = kAlterationY + 19;
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(pressX), std::to_string(pressY)});
    RunXdotool({"keydown", "ctrl", "mousedown", "1"});
    for (int pas = 1; pas <= 8; pas++) {
        const int x = pressX + (kUserX + 2 + 14 - pressX) * pas / 8, y = pressY + (kUserY + 2 + 19 - pressY) * pas / 8;
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)});
        usleep(80000);
    }
    usleep(300000);
    Xdotool({"mouseup", "1", "keyup", "ctrl"});
    Capture("PalettesUtilisateur-raccourci");

    // The shortcut chooses the sharp; a note entered is spelled sharp.
    Clic(kNoireX, kNoireY);
    Clic(kUserX + kLargeur / 2, kUserY + kHauteur / 2);
    EntreEtSauve(fichier);
    const std::vector<int> orthographes = Orthographes(fichier);
    ASSERT_EQ(orthographes.size(), 1u);
    EXPECT_EQ(orthographes[0], 1) << "the note is not spelled sharp";
    ASSERT_EQ(Quitte(), 0);
    const std::string disposition = LitFichier(Cherche(home_, "Palettes.cfg"));
    for (const char *ligne : {"\n\t DebutPaletteUser 0 ", "\n\t \t \t FenCible 6003 ", "\n\t \t \t ItemCible 2 ",
                              "\n\t \t \t Aire 0 0 28 38 "})
        EXPECT_NE(disposition.find(ligne), std::string::npos) << ligne << " missing from\n" << disposition;

    // After a restart the shortcut shows as the sharp shows in its palette
    // (where the layout keeps both).
    const int ux = CleBloc(disposition, "Custom_0", "Posx"), uy = CleBloc(disposition, "Custom_0", "Poxy");
    const int ax = CleBloc(disposition, "Alteration", "Posx"), ay = CleBloc(disposition, "Alteration", "Poxy");
    ASSERT_NO_FATAL_FAILURE(Lance("a.zel"));
    programme::ReponseProgramme(p_, x_);
    ScreenImage image = EcranFenetre(fenetre_);
    Capture("PalettesUtilisateur-apres");
    int encre = 0, differents = 0;
    for (int y = 1; y < kHauteur - 1; y++)
        for (int x = 1; x < kLargeur - 1; x++) {
            const bool a = Encre(image, ux + x, uy + y);
            const bool b = Encre(image, ax + x, ay + y);
            encre += a;
            differents += a != b;
        }
    EXPECT_GT(encre, 20) << "no sharp in the user palette after the restart";
    // The palettes are translucent over different things: a few edge
    // pixels may cross the threshold; a glyph moved by one pixel would not.
    EXPECT_LE(differents, encre / 5) << "the shortcut does not draw like the sharp: " << ux << "," << uy << " " << ax << "," << ay;

    // The launcher, with the accidentals palette closed (and the palettes
    // in front of the launcher's place too): a press on its cell shows a
    // copy below the cell; the release on the copy's flat chooses the flat.
    ASSERT_NO_FATAL_FAILURE(Fenetres(kLigneAlteration));
    ASSERT_NO_FATAL_FAILURE(Fenetres(kLigneEdite));
    ASSERT_NO_FATAL_FAILURE(Fenetres(kLigneDuree));
    ASSERT_NO_FATAL_FAILURE(Fenetres(kLigneLanceur));
    Capture("PalettesUtilisateur-lanceur");
    ASSERT_EQ(Quitte(), 0);
    std::string texte = LitFichier(Cherche(home_, "Palettes.cfg"));
    ASSERT_EQ(CleBloc(texte, "MasterV2", "Open"), 1) << "the launcher does not open";
    EXPECT_EQ(CleBloc(texte, "Alteration", "Open"), 0);
    const int lx = CleBloc(texte, "MasterV2", "Posx"), ly = CleBloc(texte, "MasterV2", "Poxy");
    EXPECT_EQ(CleBloc(texte, "MasterV2", "Taillex") - lx, 442) << "a strip of 21 cells";
    EXPECT_EQ(CleBloc(texte, "MasterV2", "Tailley") - ly, 24);

    ASSERT_NO_FATAL_FAILURE(Lance("a.zel"));
    const int celluleX = lx + 1 + 21 * 5 + 10, celluleY = ly + 12;
    const int copieX = celluleX - 178 / 2, copieY = ly + 22;
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(celluleX), std::to_string(celluleY),
                "mousedown", "1"});
    usleep(800000);
    Capture("PalettesUtilisateur-copie");
    const ScreenImage copie = EcranFenetre(fenetre_);
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(celluleX),
                std::to_string(copieY + 5)});
    usleep(300000);
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(copieX + 28 + 14),
                std::to_string(copieY + 19)});
    usleep(400000);
    Xdotool({"mouseup", "1"});
    int encreCopie = 0;
    for (int y = copieY + 2; y < copieY + 36; y++)
        for (int x = copieX + 2; x < copieX + 5 * 28; x++)
            encreCopie += Encre(copie, x, y);
    EXPECT_GT(encreCopie, 60) << "no copy of the accidentals shows below its cell";
    ASSERT_EQ(Quitte(), 0);
    texte = LitFichier(Cherche(home_, "Palettes.cfg"));
    EXPECT_EQ(CleBloc(texte, "Alteration", "Alteration"), 3) << "the flat is not chosen";
    EXPECT_EQ(CleBloc(texte, "Alteration", "Open"), 0) << "the accidentals palette opened";
}

// A click on a cell of the launcher (pressed and let go at once, without
// moving) opens that cell's palette; a press held there only pops its copy
// up (the test above).
TEST_F(PalettesUtilisateurProgramme, AClickOnALauncherCellOpensItsPalette)
{
    ASSERT_TRUE(EcritPartitionUnePortee(dossier_ + "/a.zel"));
    ASSERT_NO_FATAL_FAILURE(Lance("a.zel"));
    ASSERT_NO_FATAL_FAILURE(Fenetres(kLigneLanceur));
    ASSERT_EQ(Quitte(), 0);
    std::string texte = LitFichier(Cherche(home_, "Palettes.cfg"));
    ASSERT_EQ(CleBloc(texte, "MasterV2", "Open"), 1) << "the launcher does not open";
    ASSERT_EQ(CleBloc(texte, "Alteration", "Open"), 0);
    const int lx = CleBloc(texte, "MasterV2", "Posx"), ly = CleBloc(texte, "MasterV2", "Poxy");

    ASSERT_NO_FATAL_FAILURE(Lance("a.zel"));
    // The sixth cell: the accidentals.
    const int celluleX = lx + 1 + 21 * 5 + 10, celluleY = ly + 12;
    programme::XdotoolPuisRepos(
        p_, x_, {"mousemove", "--window", std::to_string(fenetre_), std::to_string(celluleX), std::to_string(celluleY)},
        300, 20000);
    Xdotool({"click", "1"}, 500);
    Capture("PalettesUtilisateur-clic-lanceur");
    ASSERT_EQ(Quitte(), 0);
    texte = LitFichier(Cherche(home_, "Palettes.cfg"));
    EXPECT_EQ(CleBloc(texte, "Alteration", "Open"), 1) << "a click on its cell leaves the accidentals closed";
}

}  // namespace palettes_utilisateur_program_test
