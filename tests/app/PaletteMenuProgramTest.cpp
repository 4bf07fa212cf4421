// The menu command palette in the whole program, driven with xdotool only:
// with no document only New, Open, the two option switches and Reset
// Palettes are enabled, and New's button makes a score that enables the
// document's buttons; a score opened with the palette shown, a note
// entered from the note-values palette enables the Undo button; a
// shift-click on the Save button runs nothing, a plain click saves the
// score as File > Save does.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "PalettesProgrammeTestSupport.h"
#include "PartitionVideTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace palette_menu_program_test {

namespace {

using namespace programme;

// Where the test opens the palettes (content's top-left corner, global).
// The menu palette's buttons are 28 x 28 in two rows of fifteen, right of
// its drag bar, 10 pixels wide; the window shows its content 10 pixels
// left of the place the layout gives.
const int kDureeX = 700, kDureeY = 300;
const int kMenuX = 600, kMenuY = 500, kMenuL = 430, kMenuH = 56;
int CentreX(int item) { return kMenuX + (item - 2) % 15 * 28 + 14; }
int CentreY(int item) { return kMenuY + (item - 2) / 15 * 28 + 14; }

class PaletteMenuProgramme : public PaletteProgramme {
protected:
    // The pixels of a button of the menu palette.
    std::vector<uint8_t> Bouton(int item)
    {
        ScreenImage image;
        std::vector<uint8_t> v;
        if (!CaptureWindow(fenetre_, image))
            return v;
        for (int y = CentreY(item) - 10; y < CentreY(item) + 10; y++)
            for (int x = CentreX(item) - 10; x < CentreX(item) + 10; x++)
                v.insert(v.end(), image.At(x, y), image.At(x, y) + 3);
        return v;
    }
};

// How many pixels of two captures of a button differ clearly (the grey
// veil of a disabled button over its picture, not a shade of antialiasing).
int Differents(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b)
{
    if (a.size() != b.size())
        return (int)std::max(a.size(), b.size()) / 3;
    int n = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3) {
        int d = 0;
        for (size_t c = 0; c < 3; c++)
            d = std::max(d, std::abs((int)a[i + c] - (int)b[i + c]));
        n += d > 40;
    }
    return n;
}

int Notes(const std::string &chemin)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return -1;
    int n = 0;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    for (int32_t i = 0; i < (*p)->nbElements; i++)
        n += ((const EltPortee *)*(*p)->elements)[i].hauteur >= 0;
    LibereDocumentNatif(doc);
    return n;
}

} // namespace

// One table over the thirty buttons: which of them change when New's
// button has made a score (the ones that need only an unprotected
// document); the others keep their look, enabled or not.
TEST_F(PaletteMenuProgramme, WithoutADocumentOnlyFiveButtonsWorkAndNewEnablesTheDocumentsOnes)
{
    SansDocumentAuDemarrage();
    ASSERT_TRUE(p_.Start(programme_, {"brevano"}, environnement_));
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, kDemarrageMs)) << p_.Stderr();
    fenetre_ = FenetreProgramme(100);
    ASSERT_NE(fenetre_, 0u);
    ASSERT_EQ(Quitte(), 0);
    disposition_ = Cherche(home_, "Palettes.cfg");
    ASSERT_FALSE(disposition_.empty());
    const std::string texte = OuvreBloc(LitFichier(disposition_), "Menu", kMenuX, kMenuY, kMenuL, kMenuH);
    std::ofstream(disposition_) << texte;
    ASSERT_EQ(CleBloc(LitFichier(disposition_), "Menu", "Open"), 1);
    ASSERT_TRUE(p_.Start(programme_, {"brevano"}, environnement_));
    ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, kDemarrageMs)) << p_.Stderr();
    fenetre_ = FenetreProgramme(100);
    ASSERT_NE(fenetre_, 0u);
    Souris(1200, 1100);
    Repos(ActiviteProcessus(p_.Pid()).ns, 300);
    Capture("PaletteMenu-no-document");
    std::vector<std::vector<uint8_t>> avant;
    for (int item = 2; item <= 31; item++)
        avant.push_back(Bouton(item));
    ASSERT_FALSE(avant[0].empty());

    // New: the new-score dialog; Return takes its default model.
    Clic(CentreX(2), CentreY(2));
    programme::ReponseProgramme(p_, x_);
    Capture("PaletteMenu-new");
    RunXdotool({"key", "Return"});
    Souris(1200, 1100);
    std::string changes;
    for (int essai = 0; essai < 60; essai++, usleep(200000)) {
        changes.clear();
        for (int item = 2; item <= 31; item++)
            if (Differents(Bouton(item), avant[(size_t)(item - 2)]) > 20)
                changes += std::to_string(item) + " ";
        if (changes == "4 5 6 26 29 ")
            break;
    }
    Capture("PaletteMenu-new-score");
    EXPECT_EQ(changes, "4 5 6 26 29 ") << "buttons whose look changed when the score was made";
    ASSERT_EQ(Quitte(), 0);
}

TEST_F(PaletteMenuProgramme, TheSaveButtonSavesTheScoreAndAShiftClickRunsNothing)
{
    const std::string fichier = dossier_ + "/m.zel";
    ASSERT_TRUE(EcritPartitionUnePortee(fichier));
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalettes(
        "m.zel", {{"Duree", kDureeX, kDureeY, 262, 76}, {"Menu", kMenuX, kMenuY, kMenuL, kMenuH}}));
    Souris(1200, 1000);
    Repos(ActiviteProcessus(p_.Pid()).ns);
    Capture("PaletteMenu-open");
    const std::vector<uint8_t> annulerEteint = Bouton(7);
    ASSERT_FALSE(annulerEteint.empty());

    Clic(kDureeX + 10 + 5 * 28 + 14, kDureeY + 19); // the eighth
    Clic(300, lignes_[2]);
    Souris(1200, 1000);
    Repos(ActiviteProcessus(p_.Pid()).ns);
    Capture("PaletteMenu-entered");
    // Undo follows the menu bar: enabled once there is something to undo.
    std::vector<uint8_t> annuler = Bouton(7);
    for (int essai = 0; essai < 50 && annuler == annulerEteint; essai++, usleep(100000))
        annuler = Bouton(7);
    EXPECT_NE(annuler, annulerEteint) << "the Undo button did not change when a note was entered";

    const std::string avant = LitFichier(fichier);
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(CentreX(5)),
                std::to_string(CentreY(5)), "keydown", "shift", "click", "1", "keyup", "shift"});
    Repos(ActiviteProcessus(p_.Pid()).ns, 500);
    programme::ReponseProgramme(p_, x_);
    EXPECT_EQ(LitFichier(fichier), avant) << "a shift-click saved";

    Clic(CentreX(5), CentreY(5));
    std::string apres = LitFichier(fichier);
    for (int essai = 0; essai < 100 && apres == avant; essai++, usleep(100000))
        apres = LitFichier(fichier);
    Capture("PaletteMenu-saved");
    EXPECT_NE(apres, avant) << "the Save button wrote nothing";
    EXPECT_EQ(Notes(fichier), 1);
    ASSERT_EQ(Quitte(), 0);
}

}  // namespace palette_menu_program_test
