// The staff kind dialog in the whole program, under its own X server with
// a window manager: the first staff's pop-up menu opens it, "Drums" and
// OK make the staff a drum staff in the saved score and leave the second
// staff as it was; Cancel leaves the file as it was.
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ChildProcess.h"
#include "MenuPanneauTestSupport.h"
#include "ModeleTestSupport.h"
#include "PartitionVideTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "TypesPortees.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace type_portee_program_test {

namespace {

using namespace programme;

// Dialog 1006's content and its "Drums" radio button (item 7).
enum { kLargeurDialogue = 420, kHauteurDialogue = 320 };
const int kBatterieH = 60, kBatterieV = 120;
// "Staff Kind..." is the fourteenth text line of the staff's menu.
const size_t kLigneTypePortee = 13;

// The staves' kinds in the saved score, and the second staff's name.
std::vector<int> Types(const std::string &chemin)
{
    std::vector<int> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    for (int16_t k = 0; k < (*doc->partitionCourante)->nbPortees; k++)
        v.push_back((int)(*GetPortee(doc->partitionCourante, k))->type);
    LibereDocumentNatif(doc);
    return v;
}

// The staff's menu button: the green disc of the button column at the
// window's left, above the staff's top line (the next staff's buttons are
// below it); (-1, -1) when it does not show.
std::pair<int, int> BoutonMenuPortee(const ScreenImage &image, const std::vector<int> &l)
{
    return BoutonMenuPorteeEntre(image, l[0] - 80, l[0]);
}

class TypePorteeProgramme : public ProgrammeSurPartition {
protected:
    std::vector<int> lignes_;
    void Lance()
    {
        SansDocumentAuDemarrage();
        ASSERT_NO_FATAL_FAILURE(LanceSurFichier(10, &lignes_));
        Repos(0, 1000, 30000);
    }
    // The first staff's pop-up menu, "Staff Kind...", and the dialog's
    // content origin once it shows.
    bool OuvreTypePortee(int *h, int *v)
    {
        Souris(800, 700);
        Repos(0);
        const ScreenImage avant = EcranFenetre(fenetre_);
        const std::pair<int, int> bouton = BoutonMenuPortee(avant, lignes_);
        if (bouton.first < 0) {
            ADD_FAILURE() << "no menu button beside the staff";
            return false;
        }
        Clic(bouton.first, bouton.second);
        PanneauMenu pane;
        std::vector<std::pair<int, int>> lignes;
        ScreenImage image;
        for (int essai = 0; essai < 50 && lignes.size() <= kLigneTypePortee; essai++, usleep(200000)) {
            image = EcranFenetre(fenetre_);
            pane = PanneauPopup(image, bouton.first, bouton.second);
            lignes = LignesPanneau(image, pane);
        }
        WritePngArtifact("TypePortee-1-menu", image.width, image.height, image.rgb);
        if (lignes.size() <= kLigneTypePortee)
            return false;
        Clic(pane.gauche + 30, (lignes[kLigneTypePortee].first + lignes[kLigneTypePortee].second) / 2);
        return AttendDialogueApparu(avant, kLargeurDialogue, kHauteurDialogue, h, v, 80, 100);
    }
};

} // namespace

TEST_F(TypePorteeProgramme, DrumsChosenForTheFirstStaffReachTheSavedScore)
{
    ASSERT_TRUE(EcritPartitionQuatreQuatre(fichier_, 4, 2));
    ASSERT_EQ(Types(fichier_), (std::vector<int>{kPorteeStandard, kPorteeStandard}));
    const std::string avant = LitFichier(fichier_);
    ASSERT_NO_FATAL_FAILURE(Lance());

    // Drums chosen, then Cancel: nothing to save.
    int h = 0, v = 0;
    ASSERT_TRUE(OuvreTypePortee(&h, &v)) << "the staff's menu opens the staff kind dialog";
    Capture("TypePortee-2-dialog");
    Clic(h + kBatterieH, v + kBatterieV);
    Touche("Escape");
    Repos(0, 300);
    const std::string annule = Sauve(avant);
    EXPECT_TRUE(annule == avant) << "Cancel changes nothing";

    ASSERT_TRUE(OuvreTypePortee(&h, &v));
    Clic(h + kBatterieH, v + kBatterieV);
    Capture("TypePortee-3-drums");
    Touche("Return");
    Repos(0, 500);
    const std::string sauve = Sauve(avant);
    ASSERT_TRUE(sauve != avant) << "saved";
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);
    EXPECT_EQ(Types(fichier_), (std::vector<int>{kPorteeBatterie, kPorteeStandard}));
}

}  // namespace type_portee_program_test
