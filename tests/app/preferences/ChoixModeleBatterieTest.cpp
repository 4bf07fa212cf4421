// The drum model chooser on the test's display with the program's
// resources, over an installation folder of the test's own: the default
// pattern file is not among the rows, a model chosen while listening is
// played, listening switched off stops it at once, and a folder row
// selected plays nothing.
#include "BreChoixPredefinis.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreListes.h"
#include "BreModelesListe.h"
#include "BreModelesListeUI.h"
#include "BrePlayKit.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "ResourceFileFixtures.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>

namespace choix_modele_batterie_test {

using namespace etapes_dialogue;

namespace {

// Saves a score of one bar with a single drum staff at the full path given. The folder has to
// exist already, which is why SetUp creates the folders first.
void EcritModele(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl p = PartitionDocumentQuatreQuatre(doc, 1, 1);
    doc->partitionCourante = p;
    InstalleTypePortee((*p)->portees[0], kPorteeBatterie);
    EXPECT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false));
    LibereDocumentNatif(doc);
}

// File names now in the chooser's list, as a set, so the tests do not depend on row order. With no
// list open the result is empty.
std::set<std::string> Lignes()
{
    std::set<std::string> v;
    const ListeFichiers *l = GetListeChoixPredefini();
    for (int16_t k = 0; l && k < GetNbFichiersListeModeles(l); k++)
        v.insert(GetFichierModele(l, k)->nomFichier);
    return v;
}

// Builds a small installation with a Drum Bank folder and a subfolder, then points the program at
// it. Listening is switched on from the start, so the first hit on checkbox 4 turns it off.
struct ChoixModeleBatterieTest : DialoguesApplication {
    std::string installation;
    Boolean automatiques = false;
    void SetUp() override
    {
        // The preview plays through a sound card that takes everything.
        const char *home = getenv("HOME");
        ASSERT_NE(home, nullptr);
        // Written before the base SetUp, so that ALSA finds the null device as its default when
        // sound is first opened.
        std::ofstream(std::string(home) + "/.asoundrc") << "pcm.!default { type null }\nctl.!default { type hw card 0 }\n";
        DialoguesApplication::SetUp();
        automatiques = SetAlertesAutomatiques(true);
        ASSERT_TRUE(UseScratchFolders());
        installation = TestPath("install/");
        // mkdir makes one level at a time, so parents come first.
        ASSERT_EQ(mkdir(installation.c_str(), 0755), 0);
        ASSERT_EQ(mkdir((installation + "Drum Bank").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((installation + "Drum Bank/Latin").c_str(), 0755), 0);
        // The first two names differ only in case. The test expects just the exact
        // "DefaultDrumPattern.zel" to be hidden and the lower-case one to stay listed, so the name
        // is compared with case.
        for (const char *nom : {"DefaultDrumPattern.zel", "defaultdrumpattern.zel", "Rock.zel", "Latin/Salsa.zel"})
            EcritModele(installation + "Drum Bank/" + nom);
        FixeDossierInstallation(installation.c_str());
        gEtapes.clear();
        gEtape = 0;
        gTours = 0;
        ProcIdleDialogue = JoueEtape;
        SetEcouteModeleBatterie(true);
    }
    void TearDown() override
    {
        SetAlertesAutomatiques(automatiques);
        DialoguesApplication::TearDown();
    }
};

// Selects the row of a file, or the first folder row, as a click would.
std::function<bool(DialogPtr)> Selectionne(const char *nom)
{
    // Only the pointer is captured and the step runs later, inside the dialog; the callers pass
    // literals or null, which remain valid until then.
    return [nom](DialogPtr) {
        ListeFichiers *l = GetListeChoixPredefini();
        if (!l)
            return false;
        if (nom) {
            SelectionneFichierParNom(l, nom);
        } else {
            ListHandle liste = GetListeFichiers(l);
            // Walks down the rows and stops at the first whose value reaches kValeurLigneDossier,
            // the values from there up marking folders.
            for (int16_t ligne = 0; liste && ligne < (*liste)->dataBounds.bottom; ligne++)
                if (GetValeurLigneModeles(l, ligne) >= kValeurLigneDossier) {
                    DeselectToutesLignes(liste);
                    SelectLigne(liste, ligne);
                    break;
                }
        }
        // Selecting a row from code does not tell the dialog, so the list's item 3 is hit
        // afterwards, as a click would do.
        return Choisit(3);
    };
}

} // namespace

TEST_F(ChoixModeleBatterieTest, TheDefaultPatternIsHiddenAndListeningFollowsTheCheckbox)
{
    std::set<std::string> lignes;
    bool joue = false, arreteApresEcouteCoupee = false, rienSurDossier = false;
    // The steps write to the locals above by reference, which holds because the dialog runs to its
    // end inside this test. Each hit is checked in the following step, once the dialog has handled
    // it.
    gEtapes = {[&](DialogPtr) {
                   lignes = Lignes();
                   return true;
               },
               Selectionne("Rock.zel"),
               [&](DialogPtr) {
                   joue = GetApercuModeleBatterie() != nullptr;
                   return Choisit(4);
               },
               [&](DialogPtr) {
                   // Both are needed: the preview score must be gone and the transport must have
                   // stopped too.
                   arreteApresEcouteCoupee = GetApercuModeleBatterie() == nullptr && !EstEnLecture();
                   return true;
               },
               Selectionne(nullptr), [](DialogPtr) { return Choisit(4); },
               [&](DialogPtr) {
                   // Checkbox 4 was hit again just before, so listening is on here and the silence
                   // comes from the folder row, not from the switch.
                   rienSurDossier = GetApercuModeleBatterie() == nullptr;
                   return true;
               },
               Selectionne("Rock.zel"), [](DialogPtr) { return Choisit(1); }};
    char chemin[1200];
    EXPECT_TRUE(DialogueChoixModeleBatterie(chemin, sizeof chemin));
    EXPECT_EQ(std::string(chemin), installation + "Drum Bank/Rock.zel");
    // Salsa.zel shows that subfolders are listed too, under the bare file name.
    EXPECT_EQ(lignes, (std::set<std::string>{"defaultdrumpattern.zel", "Rock.zel", "Salsa.zel"}));
    EXPECT_TRUE(joue) << "the model chosen while listening plays";
    EXPECT_TRUE(arreteApresEcouteCoupee) << "listening off stops it at once";
    EXPECT_TRUE(rienSurDossier) << "a folder row plays nothing";
    // Two hits on checkbox 4 bring the setting back to on, and it outlives the dialog.
    EXPECT_TRUE(GetEcouteModeleBatterie());
    EXPECT_EQ(GetApercuModeleBatterie(), nullptr) << "the preview goes with the dialog";
}

}  // namespace choix_modele_batterie_test
