// The rhythm patterns dialog in the whole program, under its own X server
// with a window manager: Score > Rhythm Patterns... on a score without
// patterns, two drum models of the installation imported as patterns, one
// deleted, the other renamed over its list cell, OK and Ctrl+S: the saved
// score holds the renamed pattern only, named by the new rhythm range.
#include "BREPOBJ.h"
#include "BreBandes.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "MenuPanneauTestSupport.h"
#include "ModeleTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "SGSTRYTH.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace rythmes_program_test {

namespace {

using namespace programme;

const size_t kTitrePartition = 4;
// "Rhythm Patterns..." is the thirteenth text line of the Score menu.
const size_t kLigneRythmes = 12;
// Dialog 1045 and the drum model chooser 1149 (content sizes), and the
// centres of dialog 1045's buttons.
enum { kLargeurRythmes = 540, kHauteurRythmes = 360, kLargeurChoix = 375, kHauteurChoix = 360 };
const int kRenommeH = 340, kRenommeV = 55, kSupprimeH = 340, kSupprimeV = 115;
const int kModeleH = 467, kModeleV = 55, kOKH = 487, kOKV = 335;

bool EcritPartition(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PartitionHdl p = PartitionDocumentQuatreQuatre(doc, 4, 2);
    doc->partitionCourante = p;
    const bool ok = p && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// The saved score's pattern names and the values its rhythm ranges name.
struct Rythmes {
    std::vector<std::string> noms;
    std::vector<int> plages;
};
Rythmes Lit(const std::string &chemin)
{
    Rythmes r;
    // The native reader alone: the program's opening keeps no rhythm
    // material (it says so when such a score is saved again).
    if (!OpenFile(chemin.c_str(), "rb")) {
        CloseFile();
        return r;
    }
    SDoc *doc = AlloueDocument();
    const bool lu = doc && ChargeDocument(doc, false, false, false) != 0;
    CloseFile();
    if (!lu) {
        LibereDocumentNatif(doc);
        return r;
    }
    PartitionHdl p = doc->partitionCourante;
    for (int16_t k = 0; (*p)->rythmesGuitare && k < (*p)->nbRythmesGuitare; k++)
        r.noms.push_back(((const RythmeGuitare *)*(*p)->rythmesGuitare)[k].nom);
    BandeHdl b = (*p)->rythmeSecondaire;
    for (int16_t k = 0; b && k < (*b)->nbPlages; k++)
        r.plages.push_back(GetPlagesBande(b)[k].valeur);
    LibereDocumentNatif(doc);
    return r;
}

class RythmesProgramme : public ProgrammeSurPartition {
protected:
    std::vector<int> lignes_;
    // Waits for a dialog of that size to appear over `avant`; its content
    // origin.
    bool Apparu(const ScreenImage &avant, int largeur, int hauteur, int *h, int *v)
    {
        for (int k = 0; k < 100; k++, usleep(150000)) {
            const ScreenImage apres = EcranFenetre(fenetre_);
            if (OrigineDialogueApparu(avant, apres, largeur, hauteur, h, v)) {
                Repos(0, 200);
                return true;
            }
        }
        return false;
    }
    // The drum model chooser from item 16, the model `bas` rows below the
    // first row chosen with the arrow keys, then Return.
    void ImporteModele(int h, int v, int bas, const std::string &etape)
    {
        const ScreenImage avant = EcranFenetre(fenetre_);
        Clic(h + kModeleH, v + kModeleV);
        int ch = 0, cv = 0;
        ASSERT_TRUE(Apparu(avant, kLargeurChoix, kHauteurChoix, &ch, &cv)) << etape << ": the drum models show";
        Touche("Home");
        for (int k = 0; k < bas; k++)
            Touche("Down");
        Capture("Rythmes-" + etape);
        Touche("Return");
        Repos(0, 500);
    }
};

} // namespace

TEST_F(RythmesProgramme, TwoImportedPatternsOneDeletedOneRenamedReachTheSavedScore)
{
    ASSERT_TRUE(EcritPartition(fichier_));
    const std::string avant = LitFichier(fichier_);
    SansDocumentAuDemarrage();
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(10, &lignes_));
    Repos(0, 1000, 30000);

    ScreenImage image;
    const PanneauMenu menu = OuvreMenuTitre(fenetre_, kTitrePartition, [this](int h, int v) { Clic(h, v); }, &image);
    ASSERT_GT(menu.bas - menu.haut, 60) << "the Score menu opens";
    std::vector<std::pair<int, int>> items = LignesPanneau(image, menu);
    ASSERT_GT(items.size(), kLigneRythmes);
    Souris(800, 1100);
    const ScreenImage fond = EcranFenetre(fenetre_);
    Clic(menu.gauche + 30, (items[kLigneRythmes].first + items[kLigneRythmes].second) / 2);
    int h = 0, v = 0;
    // The menu pane goes as the dialog comes: the dialog is found against
    // the window as it was before the pane opened.
    ASSERT_TRUE(Apparu(fond, kLargeurRythmes, kHauteurRythmes, &h, &v)) << "the rhythm patterns dialog opens";
    Capture("Rythmes-1-dialog");

    // The installation's models, listed by name: Rock, Shuffle, Waltz.
    ASSERT_NO_FATAL_FAILURE(ImporteModele(h, v, 1, "2-first-model"));
    ASSERT_NO_FATAL_FAILURE(ImporteModele(h, v, 2, "3-second-model"));
    Capture("Rythmes-4-two-patterns");
    // The second, selected, goes; the row above it is selected then.
    Clic(h + kSupprimeH, v + kSupprimeV);
    Clic(h + kRenommeH, v + kRenommeV);
    Xdotool({"type", "--delay", "50", "Samba"}, 300);
    Touche("Return");
    Capture("Rythmes-5-renamed");
    Clic(h + kOKH, v + kOKV);
    Repos(0, 500);
    const std::string sauve = Sauve(avant);
    ASSERT_TRUE(sauve != avant) << "saved";
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);
    const Rythmes r = Lit(fichier_);
    EXPECT_EQ(r.noms, (std::vector<std::string>{"Samba"}));
    EXPECT_EQ(r.plages, (std::vector<int>{0})) << "the new range names the pattern";
}

}  // namespace rythmes_program_test
