// The model chooser on its own X server: the list of the installation's
// models, the last defined model kept out of it, a tempo prepared on one
// model and kept when another is chosen, and the last defined model written
// on OK. The user's part is played by the dialog loop's idle hook, which
// selects rows and presses buttons one loop turn at a time.
#include "BreChoixModele.h"
#include "BreDossiers.h"
#include "BreModelesPortees.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDemandes.h"
#include "BreDialogue.h"
#include "BreDialogueCle.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreModeles.h"
#include "Collections.h"
#include "DialogTestSupport.h"
#include "Dialogs.h"
#include "Events.h"
#include "BreListes.h"
#include "BreMenuDurees.h"
#include "BreMesureCourte.h"
#include "MainWindowTestSupport.h"
#include "MenuItems.h"
#include "Menus.h"
#include "MetriquesPortee.h"
#include "BreDialogueReglagesGraphiques.h"
#include "BreChampsEdition.h"
#include "BreDialogueTempoMarque.h"
#include "PorteeTempo.h"
#include "Preferences.h"
#include "Portees.h"
#include "BreRessources.h"
#include "TeloTypes.h"
#include "Paths.h"
#include "Resources.h"
#include "ArithmetiqueMesures.h"
#include "MesuresPortee.h"
#include "TablesMesures.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace bre_choix_modele_test {

namespace {

bool EcritModele(const std::string &chemin, const char *titre, int16_t numerateur, bool coupure = false)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = doc ? NouvellePartition(doc) : nullptr;
    if (!partition)
        return false;
    AjouteMesuresTableCourante(partition, 4);
    (*partition)->nbMesures = 4;
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    for (int i = 0; i < 4; i++)
        InitSignatureMesure(&t[i].signature, numerateur, 4);
    t[1].optionsBarre[0] = coupure ? 1 : 0;
    RenumeroteMesures(partition);
    PorteeHdl portee = CreePortee(partition, kPorteeStandard, 1, 1);
    AppliqueHauteurParDefautPortee(portee);
    snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "%s", titre);
    const bool ok = portee && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// The steps of the user, one a loop turn; each gets the dialog and the list.
std::vector<std::function<void(DialogPtr, ListHandle)>> gEtapes;
size_t gEtape;

void ChoisitDureeMesureCourte();
void TigesLarges();

// The items the clef, key and time dialog is given in turn, the last
// ending it: with the tonic free to follow, the sharp buttons of C (27)
// and F (42) choose D major.
std::vector<int16_t> gItemsCle;
const std::vector<int16_t> kReMajeur = {27, 42, 1};

// The bar-duration dialog and the numeric prompts answer what the test
// put here, in turn.
std::vector<int32_t> gReponses;

// The numeric prompt: its text, then the next answer typed and OK, or
// Cancel when none is left.
std::vector<std::string> gInvites;
// The tempo dialog: 90 typed as the tempo (in quarter notes), then OK.
int32_t gToursTempo;
void RepondTempo(DialogPtr dialogue)
{
    if (gToursTempo++ == 0)
        SetTexteChampEdition(dialogue, 6, "90");
    else
        SetChoixDialogueForce(1, 0);
}

void RepondInvite(DialogPtr dialogue)
{
    char invite[256] = "";
    GetTexteItemUTF(dialogue, 4, invite);
    gInvites.push_back(invite);
    if (gReponses.empty()) {
        SetChoixDialogueForce(2, 0);
        return;
    }
    SetTexteLongItem(dialogue, 3, std::to_string(gReponses.front()).c_str());
    gReponses.erase(gReponses.begin());
    SetChoixDialogueForce(1, 0);
}

void JoueEtape(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    // The steps are the chooser's; a dialog it opens answers on its own.
    if (contexte->idDialogue == kDialogueModelesPortees)
        return;
    if (contexte->idDialogue == kDialogueMesureCourte) {
        ChoisitDureeMesureCourte();
        return;
    }
    if (contexte->idDialogue == kDialogueDemandeTexte) {
        RepondInvite(contexte->dialogue);
        return;
    }
    if (contexte->idDialogue == kDialogueTempoMarque) {
        RepondTempo(contexte->dialogue);
        return;
    }
    if (contexte->idDialogue == kDialogueReglagesGraphiques) {
        TigesLarges();
        return;
    }
    if (contexte->idDialogue == kDialogueCleArmure) {
        if (gItemsCle.empty()) {
            SetChoixDialogueForce(2, 0);
            return;
        }
        SetChoixDialogueForce(gItemsCle.front(), 0);
        gItemsCle.erase(gItemsCle.begin());
        return;
    }
    DialogPtr dialogue = nullptr;
    ListHandle liste = nullptr;
    for (int32_t i = 0; i < GetNbListesOuvertes(); i++)
        GetListeOuverte(i, &dialogue, &liste);
    if (gEtape < gEtapes.size())
        gEtapes[gEtape++](contexte->dialogue, liste);
    else
        SetChoixDialogueForce(2, 0); // a script that ran out cancels
}


// The shortened-bar dialog takes the next answer from its duration pop-up.
void ChoisitDureeMesureCourte()
{
    if (gReponses.empty()) {
        SetChoixDialogueForce(2, 0);
        return;
    }
    SetMenuDurees(gReponses.front());
    gReponses.erase(gReponses.begin());
    SetChoixDialogueForce(1, 0);
}

// The graphic setup dialog, opened on its stems page, widens the stems
// with the stem thickness slider, then OK.
void TigesLarges()
{
    for (EntreeReglageGraphique *e = TableReglagesGraphiques; e->item; e++)
        if (e->page == 4 && e->item == 11 && e->controle) {
            SetControl32BitValue(e->controle, 7);
            ActionPotardReglage(e->controle, 0);
            SetChoixDialogueForce(1, 0);
            return;
        }
    SetChoixDialogueForce(2, 0);
}

// Staves... opens the staff models wizard, answered through the dialog
// kit's forced choices: Add (the first model, "Bass", is chosen), then OK.
void AjouteBasseParAssistant()
{
    InstalleChoixForce(
        [](DialogPtr, intptr_t) {
            SetChoixDialogueForce(7, 0);
            InstalleChoixForce([](DialogPtr, intptr_t) {}, kDialogueModelesPortees, 1, 0, 0);
        },
        0, 0, kDialogueModelesPortees, 0);
    SetChoixDialogueForce(6, 0);
}

// Alert 214 answers what the test put here, and counts its showings.
int16_t gReponse214 = 3;
int gNb214 = 0;

int16_t RepondAlerte(int16_t genre, int16_t id, const char *)
{
    if (genre == kReponseAlerteRessource && id == kAlerteStavesAjoutees) {
        gNb214++;
        return gReponse214;
    }
    return 1;
}

class ChoixModele : public ::testing::Test {
protected:
    XvfbDisplay x;
    std::string installation;
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(1024, 768));
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        dialogtest::RegisterDefinitions({23, 17, 18, 62});
        SysEvtMask = everyEvent;
        InitMenus();
        for (int16_t id = 1000; id <= 1012; id++) {
            MenuHandle m = NewMenu(id, "M");
            AppendMenuItemUTF(m, "item");
            _InsertMenu(m, 0);
        }
        const char *bin = getenv("BREVANO_BINARY_DIR");
        ASSERT_GT(OpenResFile((std::string(bin ? bin : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
        FlushEvents(everyEvent, 0);
        SetValeurDialogueCourant(5);
        installation = std::string(getenv("TMPDIR")) + "/installation/";
        ASSERT_EQ(mkdir(installation.c_str(), 0755), 0);
        ASSERT_EQ(mkdir((installation + "Models").c_str(), 0755), 0);
        FixeDossierInstallation(installation.c_str());
        ASSERT_TRUE(EcritModele(installation + "Models/Common.zel", "$1Common time\r$P20\r", 4, true));
        ASSERT_TRUE(EcritModele(installation + "Models/Waltz.zel", "$1Waltz\r$P10\r", 3));
        // One staff model for the staff models wizard.
        ASSERT_EQ(mkdir((installation + "Staves").c_str(), 0755), 0);
        ASSERT_TRUE(EcritModele(installation + "Staves/Bass.zel", "Bass", 4));
        gToursTempo = 0;
        // The graphic setup opens on its fourth page offered, stems and beams.
        SetOngletReglagesGraphiques(3);
        ProcIdleDialogue = JoueEtape;
        gEtape = 0;
        gNb214 = 0;
        SetProcReponseAlerte(RepondAlerte);
    }
    void TearDown() override
    {
        SetProcReponseAlerte(nullptr);
        ProcIdleDialogue = nullptr;
        gEtapes.clear();
        gReponses.clear();
        gItemsCle.clear();
        gInvites.clear();
    }
    std::string DernierModele()
    {
        char dossier[kTailleCheminModele], nom[64];
        EXPECT_TRUE(GetCheminDossier(kDosModelesUtilisateur, dossier, sizeof dossier));
        GetNomDernierModele(nom, sizeof nom);
        return std::string(dossier) + nom;
    }
};

} // namespace

// Rows: 0 "Common time" (order 20), 1 "Waltz" (the two areas' top folders
// have no rows of their own).
TEST_F(ChoixModele, ATempoSetOnOneModelGoesWithTheModelFinallyChosen)
{
    int16_t premiere = -1;
    bool apercu = false;
    gEtapes = {
        [&](DialogPtr dialogue, ListHandle liste) {
            // No model defined yet: the first model is offered and previewed.
            premiere = GetLigneSelectionnee(liste);
            apercu = EstItemActif(dialogue, 7);
        },
        [](DialogPtr, ListHandle) { SetChoixDialogueForce(7, 0); },
        [](DialogPtr, ListHandle liste) { SelectLigneAuto(liste, 1); },
        [](DialogPtr, ListHandle) { SetChoixDialogueForce(1, 0); },
    };
    char chemin[1024];
    Boolean depuisInstallation = false;
    ASSERT_TRUE(DialogueChoixModele(chemin, sizeof chemin, 1, &depuisInstallation, nullptr));
    EXPECT_EQ(premiere, 0);
    EXPECT_TRUE(apercu);
    EXPECT_EQ(std::string(chemin), installation + "Models/Waltz.zel");
    EXPECT_TRUE(depuisInstallation);

    // The previewed Waltz, at the tempo set on the other model, is kept.
    SDoc *dernier = OuvreDocumentNatifChemin(DernierModele().c_str());
    ASSERT_NE(dernier, nullptr);
    EXPECT_EQ((*dernier->partitionCourante)->tempo, 90);
    SignatureMesure s;
    GetSignatureMesure(dernier->partitionCourante, 0, &s);
    EXPECT_EQ(s.numerateur, 3);
    EXPECT_STREQ(dernier->natif.titres[0].texte, "$P32767\r$Tivane\r");
    LibereDocumentNatif(dernier);

    // The new score made from the path gets the pending tempo too.
    SDoc *doc = AlloueDocument();
    ASSERT_TRUE(ChargeModeleDocument(doc, chemin, 1, depuisInstallation));
    EXPECT_EQ((*doc->partitionCourante)->tempo, 90);
    EXPECT_EQ(GetSurchargesModele()->tempoFixe, 0) << "forgotten once the score is made";
    LibereDocumentNatif(doc);
}

TEST_F(ChoixModele, TheModelLastConfirmedIsSelectedAgainAndCancelForgetsThePendingTempo)
{
    // A first run confirms Common time.
    gEtapes = {
        [](DialogPtr, ListHandle liste) { SelectLigneAuto(liste, 0); },
        [](DialogPtr, ListHandle) { SetChoixDialogueForce(1, 0); },
    };
    char chemin[1024];
    ASSERT_TRUE(DialogueChoixModele(chemin, sizeof chemin, 1, nullptr, nullptr));
    struct stat etat;
    ASSERT_EQ(stat(DernierModele().c_str(), &etat), 0);
    ASSERT_NE(GetDossierReglages(), nullptr);
    std::ifstream cfg(std::string(GetDossierReglages()) + "Modeles.cfg");
    const std::string contenu((std::istreambuf_iterator<char>(cfg)), std::istreambuf_iterator<char>());
    EXPECT_NE(contenu.find("\nLast \"Common.zel\" "), std::string::npos) << contenu;

    // The last defined model is not a row of its own: the model confirmed,
    // kept in the list state file, stands for it. A tempo set and then
    // cancelled is forgotten.
    int16_t lignes = -1, selection = -1;
    gEtape = 0;
    gEtapes = {
        [&](DialogPtr, ListHandle liste) {
            lignes = GetNbLignesListe(liste);
            selection = GetLigneSelectionnee(liste);
        },
        [](DialogPtr, ListHandle liste) { SelectLigneAuto(liste, 1); },
        [](DialogPtr, ListHandle) { SetChoixDialogueForce(7, 0); },
        [](DialogPtr, ListHandle) { SetChoixDialogueForce(2, 0); },
    };
    EXPECT_FALSE(DialogueChoixModele(chemin, sizeof chemin, 1, nullptr, nullptr));
    EXPECT_EQ(lignes, 2);
    EXPECT_EQ(selection, 0) << "Common time, confirmed before";
    EXPECT_EQ(GetSurchargesModele()->tempoFixe, 0);
}

// The marks dialog in the user's models folder: the previous names and K
// come back, the order typed is bounded, Cancel changes nothing.
TEST_F(ChoixModele, TheMarksDialogRestoresTheNamesAndBoundsTheOrder)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = NouvellePartition(doc);
    NouvellePortee(partition, kPorteeStandard);
    snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "$0Trio\r$1Three\r$P7\r$K0\r");
    char modeles[kTailleCheminModele];
    ASSERT_TRUE(GetCheminDossier(kDosModelesUtilisateur, modeles, sizeof modeles));
    ASSERT_EQ(FixeChemin(0, modeles), noErr);

    std::string anglais;
    gEtapes = {
        [&](DialogPtr dialogue, ListHandle) {
            char texte[256] = "";
            GetTexteItemUTF(dialogue, 4, texte);
            anglais = texte;
            SetLongItem(dialogue, 11, 12000);
            SetTexteLongItem(dialogue, 6, "Drei");
        },
        [](DialogPtr, ListHandle) { SetChoixDialogueForce(1, 0); },
    };
    ASSERT_TRUE(DialogueMarquesModele(doc));
    EXPECT_EQ(anglais, "Three");
    EXPECT_STREQ(doc->natif.titres[0].texte, "$0Trio\r$1Three\r$3Drei\r$P9999\r$K0\r$Tivane\r");

    gEtape = 0;
    gEtapes = {[](DialogPtr, ListHandle) { SetChoixDialogueForce(2, 0); }};
    EXPECT_FALSE(DialogueMarquesModele(doc));
    EXPECT_STREQ(doc->natif.titres[0].texte, "$0Trio\r$1Three\r$3Drei\r$P9999\r$K0\r$Tivane\r");
    LibereDocumentNatif(doc);
}

// An upbeat as long as a whole bar is dropped, a shorter one kept; 10 bars
// asked with 0 bars per line extend the model and remove its forced line
// break.
TEST_F(ChoixModele, TheUpbeatAndTheBarsPreparedShapeTheLastDefinedModel)
{
    int32_t leveeEntiere = -1, leveeCourte = -1;
    int16_t parLigne = 0;
    gEtapes = {
        [](DialogPtr, ListHandle liste) { SelectLigneAuto(liste, 0); },
        [](DialogPtr, ListHandle) {
            gReponses = {4 * 40320};
            SetChoixDialogueForce(11, 0);
        },
        [&](DialogPtr, ListHandle) {
            leveeEntiere = GetSurchargesModele()->levee;
            gReponses = {40320};
            SetChoixDialogueForce(11, 0);
        },
        [&](DialogPtr, ListHandle) {
            leveeCourte = GetSurchargesModele()->levee;
            gReponses = {10, 0};
            SetChoixDialogueForce(15, 0);
        },
        [&](DialogPtr, ListHandle) {
            parLigne = GetSurchargesModele()->mesuresParLigne;
            SetChoixDialogueForce(1, 0);
        },
    };
    char chemin[1024];
    ASSERT_TRUE(DialogueChoixModele(chemin, sizeof chemin, 1, nullptr, nullptr));
    EXPECT_EQ(leveeEntiere, 0);
    EXPECT_EQ(leveeCourte, 40320);
    EXPECT_EQ(parLigne, 0) << "-1 asked, made 0 once applied to the preview";
    EXPECT_EQ(gInvites, (std::vector<std::string>{GetChaineApp(kStrNombreMesures), GetChaineApp(kStrMesuresParLigne)}));

    SDoc *dernier = OuvreDocumentNatifChemin(DernierModele().c_str());
    ASSERT_NE(dernier, nullptr);
    PartitionHdl partition = dernier->partitionCourante;
    ASSERT_EQ((*partition)->nbMesures, 10);
    EXPECT_EQ(GetDureeMesure(partition, 0), 40320) << "a quarter-note upbeat";
    EXPECT_EQ(GetDureeMesure(partition, 1), 4 * 40320);
    const EltMesure *t = (const EltMesure *)*(*partition)->tablesMesures[0];
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(t[i].optionsBarre[0], 0) << "bar " << i;
    LibereDocumentNatif(dernier);

    // The score made from the chosen model, whose second bar forces a line
    // break, has the same shape: the previews already applied the changes,
    // and the break is still removed.
    SDoc *doc = AlloueDocument();
    ASSERT_TRUE(ChargeModeleDocument(doc, chemin, 1, 1));
    partition = doc->partitionCourante;
    ASSERT_EQ((*partition)->nbMesures, 10);
    EXPECT_EQ(GetDureeMesure(partition, 0), 40320);
    t = (const EltMesure *)*(*partition)->tablesMesures[0];
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(t[i].optionsBarre[0], 0) << "made score, bar " << i;
    EXPECT_EQ(GetSurchargesModele()->nbMesures, 0) << "forgotten once the score is made";
    LibereDocumentNatif(doc);
}

// Staves added through the staff-models dialog on one model: choosing
// another model asks alert 214. "Previous Model" selects the first model
// again with its staves; "Keep the Staves" shows the second model with the
// added staff after its own, and that is the model kept and created.
TEST_F(ChoixModele, StavesAddedOnOneModelGoWithTheNextWhenTheUserKeepsThem)
{
    int16_t ligneApresRetour = -1, porteesApresRetour = -1, porteesWaltz = -1;
    gEtapes = {
        [](DialogPtr, ListHandle liste) { SelectLigneAuto(liste, 0); },
        [](DialogPtr, ListHandle) { AjouteBasseParAssistant(); },
        [](DialogPtr, ListHandle liste) {
            gReponse214 = 1;
            SelectLigneAuto(liste, 1);
        },
        [&](DialogPtr, ListHandle liste) {
            ligneApresRetour = GetLigneSelectionnee(liste);
            porteesApresRetour = GetSurchargesModele()->partitionGardee
                                     ? (*GetSurchargesModele()->partitionGardee)->nbPortees
                                     : -1;
            gReponse214 = 2;
            SelectLigneAuto(liste, 1);
        },
        [&](DialogPtr, ListHandle) {
            porteesWaltz = GetSurchargesModele()->partitionGardee
                               ? (*GetSurchargesModele()->partitionGardee)->nbPortees
                               : -1;
            SetChoixDialogueForce(1, 0);
        },
    };
    char chemin[1024];
    ASSERT_TRUE(DialogueChoixModele(chemin, sizeof chemin, 1, nullptr, nullptr));
    EXPECT_EQ(gNb214, 2);
    EXPECT_EQ(ligneApresRetour, 0) << "back on Common time";
    EXPECT_EQ(porteesApresRetour, 2) << "with its added staff";
    EXPECT_EQ(porteesWaltz, 2) << "the Waltz with the staff carried over";
    EXPECT_EQ(std::string(chemin), installation + "Models/Waltz.zel");

    SDoc *dernier = OuvreDocumentNatifChemin(DernierModele().c_str());
    ASSERT_NE(dernier, nullptr);
    PartitionHdl partition = dernier->partitionCourante;
    ASSERT_EQ((*partition)->nbPortees, 2);
    EXPECT_FALSE(PorteeDeModele((*partition)->portees[0]));
    EXPECT_TRUE(PorteeDeModele((*partition)->portees[1]));
    SignatureMesure s;
    GetSignatureMesure(partition, 0, &s);
    EXPECT_EQ(s.numerateur, 3) << "the Waltz's own bars";
    LibereDocumentNatif(dernier);

    // The score made from the chosen path gets the added staff too.
    SDoc *doc = AlloueDocument();
    ASSERT_TRUE(ChargeModeleDocument(doc, chemin, 1, true));
    ASSERT_EQ((*doc->partitionCourante)->nbPortees, 2);
    EXPECT_FALSE(PorteeDeModele((*doc->partitionCourante)->portees[1])) << "the staff model stays with the model";
    EXPECT_EQ(GetSurchargesModele()->partitionGardee, nullptr) << "forgotten once the score is made";
    LibereDocumentNatif(doc);
}

// A graphic setup confirmed on one model survives the preview's rebuild,
// which otherwise resets it to the preferences, and goes with the model
// chosen, as does a key; staves added and then left behind (alert answer
// 3) do not.
TEST_F(ChoixModele, AGraphicSetupAndAKeyGoWithTheModelChosenAndLeftStavesDoNot)
{
    gEtapes = {
        [](DialogPtr, ListHandle liste) { SelectLigneAuto(liste, 0); },
        [](DialogPtr, ListHandle) { SetChoixDialogueForce(24, 0); },
        [](DialogPtr, ListHandle) {
            Prefs.NoteBaseArmatureGelee = 0;
            gItemsCle = kReMajeur;
            SetChoixDialogueForce(8, 0);
        },
        [](DialogPtr, ListHandle) { AjouteBasseParAssistant(); },
        [](DialogPtr, ListHandle liste) {
            gReponse214 = 3;
            SelectLigneAuto(liste, 1);
        },
        [](DialogPtr, ListHandle) { SetChoixDialogueForce(1, 0); },
    };
    char chemin[1024];
    ASSERT_TRUE(DialogueChoixModele(chemin, sizeof chemin, 1, nullptr, nullptr));
    EXPECT_EQ(gNb214, 1);
    SDoc *doc = AlloueDocument();
    ASSERT_TRUE(ChargeModeleDocument(doc, chemin, 1, true));
    PartitionHdl partition = doc->partitionCourante;
    EXPECT_EQ((*partition)->reglagesGraphiques.ReglagesNotes[1], 7);
    ASSERT_EQ((*partition)->nbPortees, 1);
    Tonalite cle;
    GetTonalitePortee((*partition)->portees[0], 0, &cle);
    EXPECT_EQ(cle.alterations[0], 1);
    EXPECT_EQ(cle.alterations[3], 1);
    EXPECT_EQ(cle.alterations[4], 0);
    GetTonalitePortee((*partition)->portees[0], 3, &cle);
    EXPECT_EQ(cle.alterations[3], 1) << "to the last bar";
    LibereDocumentNatif(doc);
}

// OK on a folder row chooses nothing and keeps no last defined model.
TEST_F(ChoixModele, OKOnAFolderRowChoosesNothing)
{
    // A sub-folder of the installation's models: its row comes after the
    // two models.
    ASSERT_EQ(mkdir((installation + "Models/Solo").c_str(), 0755), 0);
    ASSERT_TRUE(EcritModele(installation + "Models/Solo/Trio.zel", "$1Trio\r", 4));
    gEtapes = {
        [](DialogPtr, ListHandle liste) { SelectLigneAuto(liste, 2); },
        [](DialogPtr, ListHandle) { SetChoixDialogueForce(1, 0); },
    };
    char chemin[1024] = "unchanged";
    EXPECT_FALSE(DialogueChoixModele(chemin, sizeof chemin, 1, nullptr, nullptr));
    EXPECT_STREQ(chemin, "");
    struct stat etat;
    EXPECT_NE(stat(DernierModele().c_str(), &etat), 0);
}

// The models the build installs are English whatever texts wrote them:
// each staff carries its own name.
TEST(ModelesInstalles, EachStaffOfTheInstalledModelsIsNamedByItsNumber)
{
    const char *bin = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(bin, nullptr);
    const struct {
        const char *fichier;
        int portees;
    } modeles[] = {{"Single staff.zel", 1}, {"Piano.zel", 2}, {"String quartet.zel", 4}};
    for (const auto &m : modeles) {
        SDoc *doc = OuvreDocumentNatifChemin((std::string(bin) + "/Models/" + m.fichier).c_str());
        ASSERT_NE(doc, nullptr) << m.fichier;
        PartitionHdl partition = doc->partitionCourante;
        ASSERT_EQ((*partition)->nbPortees, m.portees) << m.fichier;
        for (int i = 0; i < m.portees; i++)
            EXPECT_EQ(std::string((*GetPortee(partition, (int16_t)i))->nom), "Staff " + std::to_string(i + 1))
                << m.fichier << " staff " << i;
        LibereDocumentNatif(doc);
    }
}

}  // namespace bre_choix_modele_test

