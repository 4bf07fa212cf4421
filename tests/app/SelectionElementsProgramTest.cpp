// Selected elements in the whole program, under its own X server with a
// window manager, driven only by xdotool: with the modify tool a
// Shift-click selects one note and a Shift-drag from the staff beside the
// notes bands two others; the selected notes show in the selection colour
// and the others stay black, and Clear takes exactly the selected notes
// out of the saved score; Paste over a selected note puts the copy in its
// place.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ColorManager.h"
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
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace selection_elements_program_test {

namespace {

using namespace programme;

// Each note of the fixture carries its own velocity, so that the saved
// score tells which notes are left.
const int kVelocites[4] = {31, 52, 73, 94};

class SelectionElementsProgramme : public ProgrammeSurPartition {
protected:
    void Lance()
    {
        ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes_));
        Souris(300, 60);
    }
    // The modify tool: the edit palette's second button.
    void OutilModifie() { BoutonPaletteEdite(2); }
    // The centres of the four heads on the A4 row (the space between the
    // second and third lines from the top): the last four runs of ink on
    // that row before the staff lines end.
    bool Tetes(const ScreenImage &image, std::vector<int> *x)
    {
        int debut = 0;
        while (debut < image.width && !Sombre(image.At(debut, lignes_[2])))
            debut++;
        int fin = debut;
        for (int c = debut; c < image.width; c++)
            if (Sombre(image.At(c, lignes_[0])) && Sombre(image.At(c, lignes_[4])))
                fin = c;
        const int y = Rangee();
        return QuatreDerniersTraits(image, y, debut + 2, fin - 2,
                                    [](const uint8_t *p) { return Sombre(p) || EncreColoree(p); }, x);
    }
    int Rangee() const { return (lignes_[2] + lignes_[3]) / 2; }
    // How many pixels around a head are in a colour.
    int Couleur(const ScreenImage &image, int x)
    {
        int n = 0;
        for (int v = Rangee() - 3; v <= Rangee() + 3; v++)
            for (int u = x - 5; u <= x + 5; u++)
                n += EncreColoree(image.At(u, v));
        return n;
    }
    // Which heads show in a colour, e.g. "1011".
    std::string Colorees(const std::vector<int> &x, const std::string &nom)
    {
        const ScreenImage image = EcranFenetre(fenetre_);
        WritePngArtifact(nom, image.width, image.height, image.rgb);
        std::string s;
        for (int h : x)
            s += Couleur(image, h) >= 8 ? '1' : '0';
        return s;
    }
    // Shift held: the button pressed at a, held past the double-click
    // time, moved to b in steps and released there.
    void BandeShift(int xa, int ya, int xb, int yb)
    {
        const std::string w = std::to_string(fenetre_);
        std::vector<std::string> args = {"keydown", "shift", "mousemove", "--window", w, std::to_string(xa),
                                         std::to_string(ya), "mousedown", "1", "sleep", "1.2"};
        for (int k = 1; k <= 4; k++)
            for (const std::string &s :
                 {std::string("mousemove"), std::string("--window"), w, std::to_string(xa + (xb - xa) * k / 4),
                  std::to_string(ya + (yb - ya) * k / 4), std::string("sleep"), std::string("0.3")})
                args.push_back(s);
        for (const char *s : {"sleep", "0.5", "mouseup", "1", "keyup", "shift"})
            args.push_back(s);
        RunXdotool(args);
        programme::ReponseProgramme(p_, x_);
    }

    // A Shift-click on the head centred at column x of the A4 row.
    void ClicShift(int x)
    {
        programme::XdotoolPuisRepos(
            p_, x_, {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(Rangee())},
            300, 20000);
        programme::XdotoolPuisRepos(p_, x_, {"keydown", "shift", "click", "1", "keyup", "shift"}, 300, 20000);
    }

    std::vector<int> lignes_;
};

} // namespace

TEST_F(SelectionElementsProgramme, ShiftClickAndBandSelectNotesThatClearTakesOut)
{
    ASSERT_TRUE(EcritQuatreLa(fichier_, kVelocites));
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(OutilModifie());
    std::vector<int> x;
    Capture("SelectionElements-start");
    ASSERT_TRUE(Tetes(EcranFenetre(fenetre_), &x)) << "four heads in the first bar";
    ASSERT_EQ(Colorees(x, "SelectionElements-none"), "0000");

    // Shift-click on the first head.
    ClicShift(x[0]);
    EXPECT_EQ(Colorees(x, "SelectionElements-shift-click"), "1000");

    // A band from the space below the heads between the second and the
    // third, up over the staff and past the fourth.
    const int il = (lignes_[4] - lignes_[0]) / 4;
    BandeShift((x[1] + x[2]) / 2, lignes_[3] + il / 2, x[3] + 2 * il, lignes_[0] - 2 * il);
    EXPECT_EQ(Colorees(x, "SelectionElements-band"), "1011");

    // Edit > Clear (Ctrl+Alt+X), then the score saved.
    Touche("ctrl+alt+x", 800000);
    Capture("SelectionElements-cleared");
    const std::string avant = LitFichier(fichier_);
    const std::string apres = Sauve(avant);
    ASSERT_NE(apres, avant) << "the cleared score was saved";
    EXPECT_EQ(VelocitesSauvees(fichier_), (std::vector<int>{kVelocites[1]})) << "only the second note is left";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

// The first note copied, then Edit > Paste with only the third selected:
// the third is replaced by the copy, which stays selected, and the score
// keeps its rhythm and its other notes; Undo brings the third back.
TEST_F(SelectionElementsProgramme, PasteReplacesTheSelectedNoteWithTheCopy)
{
    ASSERT_TRUE(EcritQuatreLa(fichier_, kVelocites));
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(OutilModifie());
    std::vector<int> x;
    ASSERT_TRUE(Tetes(EcranFenetre(fenetre_), &x)) << "four heads in the first bar";

    ClicShift(x[0]);
    ASSERT_EQ(Colorees(x, "SelectionElements-paste-copied"), "1000");
    Touche("ctrl+c", 500000);
    ClicShift(x[0]);
    ClicShift(x[2]);
    ASSERT_EQ(Colorees(x, "SelectionElements-paste-target"), "0010");

    Touche("ctrl+v", 800000);
    std::vector<int> apresCollage;
    ASSERT_TRUE(Tetes(EcranFenetre(fenetre_), &apresCollage)) << "still four heads";
    EXPECT_EQ(Colorees(apresCollage, "SelectionElements-pasted"), "0010") << "the pasted note is selected";
    const std::string avant = LitFichier(fichier_);
    const std::string apres = Sauve(avant);
    ASSERT_NE(apres, avant) << "the pasted score was saved";
    EXPECT_EQ(VelocitesSauvees(fichier_), (std::vector<int>{kVelocites[0], kVelocites[1], kVelocites[0], kVelocites[3]}))
        << "the third note is the first one's copy";
    const std::vector<EltPortee> elements = ElementsSauves(fichier_);
    int notes = 0;
    for (const EltPortee &e : elements) {
        const int hauteur = e.hauteur;
        const uint32_t duree = e.duree, debut = e.debut;
        if (hauteur < 0)
            continue;
        EXPECT_EQ(hauteur, 69) << "an A4";
        EXPECT_EQ(duree, (uint32_t)kTicksNoire) << "a quarter";
        EXPECT_EQ(debut, (uint32_t)(notes * kTicksNoire)) << "note " << notes << " on its beat";
        notes++;
    }
    EXPECT_EQ(notes, 4);

    // Undo gives the replaced note back.
    Touche("ctrl+z", 800000);
    ASSERT_NE(Sauve(apres), apres) << "the undone score was saved";
    EXPECT_EQ(VelocitesSauvees(fichier_), std::vector<int>(kVelocites, kVelocites + 4));
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

// The colour of scattered selections is a preference: set to red in the
// settings file before the start, two Shift-clicked notes show in that red
// and the two others stay black.
TEST_F(SelectionElementsProgramme, SelectedNotesTakeTheScatteredSelectionColourOfThePreferences)
{
    ASSERT_TRUE(TeloInitColorManager());
    const int16_t kRouge = 35;
    RGBColor rouge;
    CvtIndexEnRGB(kRouge, &rouge);
    ASSERT_GT(rouge.red >> 8, 200);
    ASSERT_LT(rouge.green >> 8, 60);
    const std::string reglages = home_ + "/.config/TELOPREF/Zelvor";
    std::error_code e;
    std::filesystem::create_directories(reglages, e);
    ASSERT_TRUE(EcritFichier(reglages + "/GENERAL.CFG",
                             "DebutPref\n CreeDocumentVide false\n CouleurSelectionDiscontinue " +
                                 std::to_string(kRouge) + "\nFinPref\n"));
    ASSERT_TRUE(EcritQuatreLa(fichier_, kVelocites));
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_NO_FATAL_FAILURE(OutilModifie());
    std::vector<int> x;
    ASSERT_TRUE(Tetes(EcranFenetre(fenetre_), &x)) << "four heads in the first bar";
    ClicShift(x[1]);
    ClicShift(x[3]);
    ASSERT_EQ(Colorees(x, "SelectionElements-red"), "0101");
    const ScreenImage image = EcranFenetre(fenetre_);
    for (int k : {1, 3}) {
        int rouges = 0;
        for (int v = Rangee() - 3; v <= Rangee() + 3; v++)
            for (int u = x[k] - 5; u <= x[k] + 5; u++) {
                const uint8_t *p = image.At(u, v);
                rouges += std::abs(p[0] - (rouge.red >> 8)) < 40 && std::abs(p[1] - (rouge.green >> 8)) < 40 &&
                          std::abs(p[2] - (rouge.blue >> 8)) < 40;
            }
        EXPECT_GE(rouges, 8) << "head " << k << " in the preference's red";
    }
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

}  // namespace selection_elements_program_test
