// The menu command palette in the whole program, driven with xdotool only:
// a score opened with the palette shown, a note entered from the
// note-values palette enables the Undo button; a shift-click on the Save
// button runs nothing, a plain click saves the score as File > Save does.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "PalettesProgrammeTestSupport.h"
#include "PartitionVideTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace palette_menu_program_test {

namespace {

using namespace programme;

// Where the test opens the palettes (content's top-left corner, global).
// The menu palette's buttons are 28 x 28 in two rows of fifteen, from 10
// pixels right of its drag bar.
const int kDureeX = 700, kDureeY = 300;
const int kMenuX = 600, kMenuY = 500, kMenuL = 430, kMenuH = 56;
int CentreX(int item) { return kMenuX + 10 + (item - 2) % 15 * 28 + 14; }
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
        for (int y = CentreY(item) - 12; y < CentreY(item) + 12; y++)
            for (int x = CentreX(item) - 12; x < CentreX(item) + 12; x++)
                v.insert(v.end(), image.At(x, y), image.At(x, y) + 3);
        return v;
    }
};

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
    usleep(1000000);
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
