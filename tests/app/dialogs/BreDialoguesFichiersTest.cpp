// The open and save dialogs over a scripted selector: the folder each kind
// starts in, the folder recorded after a good reply and not after a
// cancel, also in the next run, the filters built from extension lists,
// the audio export's formats, the multiple-file, file-by-path and folder
// choosers, and the selector's settings file.
#include "BreDialoguesFichiers.h"

#include "BreChemins.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BrePalettes.h"
#include "../preferences/InstallationTestSupport.h"

#include "Paths.h"
#include "Resources.h"
#include "StandardFile.h"
#include "WinterSelector.h"
#include "WinterSelectorPrefs.h"
#include "WinterSelectorScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace bre_dialogues_fichiers_test {

using namespace installation;

namespace {

// What the selector was handed and what it answers.
struct Script {
    // False stands for a cancel, and SetUp puts it back, so a test that sets nothing sees the
    // dialog cancelled.
    bool valide = false;
    std::string dossier, nom;
    // Index of the chosen filter entry, counted from 0: 3 is the fourth entry.
    int16_t entree = 0;
    // Handed:
    int appels = 0;
    std::string depart, titre;
} gScript;

// Takes the place of the selector's core. It notes where the dialog would start and its title,
// then answers at once from gScript. The file filter is ignored, so tests that depend on filtering
// use the scripted core of Choisisseurs instead.
Boolean Selecteur(SelectorRequest *r, SelectorFileFilterProc)
{
    gScript.appels++;
    // Saves and opens have separate default folders. The one that counts is read here, during the
    // call, because that is when the dialog code under test has set it.
    const int32_t defaut = r->saveMode ? TeloGetDefaultPathPut() : TeloGetDefaultPathGet();
    const char *d = TeloFindPathNameFromID(defaut);
    gScript.depart = d ? d : "";
    gScript.titre = r->title;
    // On a cancel the request's folder, name and filter index are left as they came. The start
    // folder and title are already noted, so a test can check them after a cancel too.
    r->result = gScript.valide;
    if (gScript.valide) {
        snprintf(r->folderPath, sizeof r->folderPath, "%s", gScript.dossier.c_str());
        snprintf(r->fileName, sizeof r->fileName, "%s", gScript.nom.c_str());
        r->filterIndex = gScript.entree;
    }
    return r->result;
}

// Gives an empty string when the folder has no path, so a comparison with a real start folder then
// fails instead of reading a buffer nobody filled.
std::string CheminDe(int16_t dossier)
{
    char c[kTeloMaxFolderPath + 1] = "";
    return GetCheminDossier(dossier, c, sizeof c) ? std::string(c) : std::string();
}

const OSType kParo = TELO_FOURCC('P', 'A', 'R', 'O');

// Each test begins with the folder table forgotten, a blank script and the selector's core
// replaced. The core is global, so TearDown has to take it out again for the tests that follow.
struct DialoguesFichiers : ::testing::Test {
    std::string ailleurs;
    void SetUp() override
    {
        Demarre(Racine());
        // Drops the folders recorded by an earlier test. Otherwise a dialog could start where that
        // test last went and not in the kind's own folder.
        OublieChemins();
        SelectorSetCore(Selecteur);
        gScript = Script();
        // The trailing slash matters: the tests build the expected paths by simply appending the
        // file name.
        ailleurs = TestPath("ailleurs/");
        Dossier(ailleurs);
    }
    void TearDown() override { SelectorSetCore(nullptr); }
};

} // namespace

TEST(FiltresFichiers, ExtensionListsBecomeOneFilterEntry)
{
    const struct {
        // The entry's shape is a bar, the list itself as label, a bar, the patterns joined by
        // semicolons, and a closing bar. "mus" has a single pattern and so gets no semicolon.
        const char *liste, *filtre;
    } cas[] = {{"mid,kar", "|mid,kar|*.mid;*.kar|"}, {"mus", "|mus|*.mus|"}, {"mus,zel,mu3,zea", "|mus,zel,mu3,zea|*.mus;*.zel;*.mu3;*.zea|"}};
    for (const auto &c : cas) {
        char f[256];
        ASSERT_TRUE(ConstruitFiltreFichiers(c.liste, f, sizeof f));
        EXPECT_STREQ(f, c.filtre);
    }
    // The whole filter for "mid,kar" takes 21 characters and a terminator, so 12 bytes cannot hold
    // it. The "x" put in beforehand shows that the failed call empties the buffer and does not
    // merely leave it alone.
    char court[12] = "x";
    EXPECT_FALSE(ConstruitFiltreFichiers("mid,kar", court, sizeof court));
    EXPECT_STREQ(court, "") << "a filter cut short is never handed on";
    // Every pattern of the audio export names files: "*.mp3", not "(*.mp3)".
    EXPECT_NE(strstr(kFiltreExportAudio, "Mpeg (*.mp3)|*.mp3|"), nullptr);
    EXPECT_EQ(strstr(kFiltreExportAudio, "|(*"), nullptr);
}

TEST_F(DialoguesFichiers, AnOpenStartsInTheKindsFolderAndRecordsTheChoice)
{
    char nom[777] = "";
    gScript.valide = true;
    gScript.dossier = ailleurs;
    gScript.nom = "chanson.txt";
    ASSERT_TRUE(DialogueOuvrirFichier(nom, sizeof nom, "txt", nullptr, kParo));
    EXPECT_EQ(gScript.depart, CheminDe(kDosParoles));
    EXPECT_EQ(std::string(nom), ailleurs + "chanson.txt");

    // The next open of that kind starts where the user went, a cancel
    // changes nothing.
    gScript.valide = false;
    // The buffer still holds the path from the first open. The cancel must empty it, unlike
    // DialogueChoixFichierChemin, which keeps the caller's path.
    EXPECT_FALSE(DialogueOuvrirFichier(nom, sizeof nom, "txt", nullptr, kParo));
    EXPECT_EQ(gScript.depart, ailleurs);
    EXPECT_STREQ(nom, "");
    // Folders are compared by number: registering the same path again has to give the number
    // already recorded for the kind.
    EXPECT_EQ(GetDossierTypeDocument(kParo), RegisterFolderPath(ailleurs.c_str()));

    // A path longer than the caller's buffer is no answer.
    gScript.valide = true;
    // The folder name and file name alone, "ailleurs/chanson.txt", take 20 characters, more than
    // the 15 that fit here with the terminator.
    char petit[16];
    EXPECT_FALSE(DialogueOuvrirFichier(petit, sizeof petit, "txt", nullptr, kParo));
}

// An open with an extension list is titled with the kit's prompt naming
// them (a page object's Choose... once came up titled with a password
// warning); without a list the selector gets no prompt.
TEST_F(DialoguesFichiers, AnOpenIsTitledWithThePromptNamingItsExtensions)
{
    // The prompt comes from a resource file in the build folder. Without the variable the current
    // folder is tried, and the assertion below prints the path if nothing opens there.
    const char *build = getenv("BREVANO_BINARY_DIR");
    const std::string chaines = std::string(build ? build : ".") + "/Rsrc/EnglishStrings.rsr";
    const int16_t kit = OpenResFile(chaines.c_str());
    ASSERT_GT(kit, 0) << chaines;
    char nom[777] = "";
    // The script is still blank, so the dialog is cancelled. That is enough here, since the title
    // is noted before the answer is given.
    ASSERT_FALSE(DialogueOuvrirFichier(nom, sizeof nom, "mus,zel", nullptr, kParo));
    EXPECT_EQ(gScript.titre, "ICON:drive,Choose a file (mus,zel)");
    ASSERT_FALSE(DialogueOuvrirFichier(nom, sizeof nom, "", nullptr, kParo));
    EXPECT_EQ(gScript.titre.find("password"), std::string::npos) << gScript.titre;
    // A percent sign left in the title would mean a prompt whose placeholder was never filled in.
    EXPECT_EQ(gScript.titre.find("%"), std::string::npos) << gScript.titre;
    CloseResFile(kit);
}

TEST_F(DialoguesFichiers, ASaveInTheCurrentFolderLeavesTheOtherKindsAlone)
{
    const std::string ici = TestPath("ici/");
    Dossier(ici);
    // The current folder belongs to the whole process, so this moves it away from wherever an
    // earlier test left it and makes the expected start known.
    ASSERT_EQ(chdir(ici.c_str()), 0);
    char nom[777] = "micro.tun";
    gScript.valide = true;
    gScript.dossier = ailleurs;
    gScript.nom = "micro.tun";
    ASSERT_TRUE(DialogueEnregistrerSous(nom, sizeof nom, kTypeDocumentCourant));
    EXPECT_EQ(gScript.depart, ici) << "'CURE' saves start in the current folder";
    EXPECT_EQ(std::string(nom), ailleurs + "micro.tun");

    // The first save left a full path in the buffer, and a proposed full path decides the start
    // folder by itself. A bare name is put back so that the kind decides. Starting in the lyrics
    // folder then shows that the 'CURE' save to "ailleurs" was not recorded for this kind.
    snprintf(nom, sizeof nom, "%s", "paroles.txt");
    ASSERT_TRUE(DialogueEnregistrerSous(nom, sizeof nom, kParo));
    EXPECT_EQ(gScript.depart, CheminDe(kDosParoles));

    // A proposed full path starts the dialog in its own folder.
    snprintf(nom, sizeof nom, "%sdoc.mus", ici.c_str());
    ASSERT_TRUE(DialogueEnregistrerSous(nom, sizeof nom, TELO_FOURCC('S', 'A', 'V', 'E')));
    EXPECT_EQ(gScript.depart, ici);
}

TEST_F(DialoguesFichiers, TheAudioExportAnswersTheFormatsTypeAndExtension)
{
    char nom[777] = "";
    gScript.valide = true;
    gScript.dossier = ailleurs;
    gScript.nom = "Export";
    gScript.entree = 3; // the fourth entry, raw samples
    EXPECT_EQ(DialogueExportAudio(nom, sizeof nom), 18);
    EXPECT_EQ(gScript.depart, CheminDe(kDosExportMusique));
    // The scripted name has no extension, so the dialog must add the one of the chosen type:
    // "Export" becomes "Export." followed by the extension of type 18.
    const std::string attendu = ailleurs + "Export." + GetExtensionType(18);
    EXPECT_EQ(std::string(nom), attendu);
    gScript.entree = 0;
    EXPECT_EQ(DialogueExportAudio(nom, sizeof nom), 15);
    gScript.valide = false;
    // A cancel needs a value that is no file type, here -1, since the answer is otherwise the type
    // itself.
    EXPECT_EQ(DialogueExportAudio(nom, sizeof nom), -1);
}

TEST_F(DialoguesFichiers, TheNextRunStartsInTheFolderLastUsed)
{
    char nom[777] = "";
    gScript.valide = true;
    gScript.dossier = ailleurs;
    gScript.nom = "chanson.txt";
    ASSERT_TRUE(DialogueOuvrirFichier(nom, sizeof nom, "txt", nullptr, kParo));
    // The table must be written before it is forgotten below, or the second open would have
    // nothing to read back.
    ASSERT_EQ(EcritChemins(), noErr);
    // A new run: the table is read again from the settings folder.
    OublieChemins();
    // Moves the current folder away from "ailleurs", so a start there can come from the saved
    // table alone.
    ASSERT_EQ(chdir("/"), 0);
    gScript.valide = false;
    EXPECT_FALSE(DialogueOuvrirFichier(nom, sizeof nom, "txt", nullptr, kParo));
    EXPECT_EQ(gScript.depart, ailleurs);
}

namespace {

// The temporary stream closes at the end of the statement, so the file is complete on disk before
// the next step looks for it.
void Fichier(const std::string &chemin) { std::ofstream(chemin) << "x"; }

// Copies a list of paths that ends with a null pointer. A null list gives an empty vector, so a
// cancelled or empty choice can be compared like any other. The list stays the caller's to free,
// and the copies outlive it.
std::vector<std::string> Chemins(Ptr *liste)
{
    std::vector<std::string> v;
    for (Ptr *p = liste; p && *p; p++)
        v.push_back(*p);
    return v;
}

// The chooser's procedure: every file but those named "cache".
Boolean SaufCache(const char *chemin) { return strstr(chemin, "/cache.") == nullptr; }

// Lets a test check that a dialog has put the current folder back. It is empty if the folder
// cannot be named.
std::string Courant()
{
    char c[kTeloMaxFolderPath + 1] = "";
    return GetNomCheminCourant(c) ? std::string(c) : std::string();
}

// The real selector's model driven by a script.
struct Choisisseurs : DialoguesFichiers {
    std::string sons;
    void SetUp() override
    {
        // The base goes first because it installs its own core. The scripted one set on the next
        // line must come after it to stay in force.
        DialoguesFichiers::SetUp();
        SelectorSetCore(SelectorScriptedCore);
        sons = TestPath("sons/");
        Dossier(sons);
        Dossier(sons + "sous/");
        // Two plain choices, one file outside the "sf2" list, and one that SaufCache refuses.
        // "d.sf2" exists in the subfolder and not here, so finding it proves which folder a dialog
        // was in.
        for (const char *n : {"a.sf2", "b.sf2", "c.wav", "cache.sf2"})
            Fichier(sons + n);
        Fichier(sons + "sous/d.sf2");
    }
    void TearDown() override
    {
        // The step arrays are locals of the test bodies and are gone by now, so the script is
        // cleared before the core is taken out.
        SelectorSetScript(nullptr, 0);
        DialoguesFichiers::TearDown();
    }
};

} // namespace

TEST_F(Choisisseurs, SeveralFilesComeBackWithTheirFullPaths)
{
    // The kind's folder is where the chooser starts.
    ASSERT_EQ(chdir(sons.c_str()), 0);
    // Records the current folder for the kind, hence the move into "sons" just before. The move to
    // "/" after it makes sure the chooser starts from the record and not from the current folder.
    MemoriseDossierTypeDocument(kParo);
    ASSERT_EQ(chdir("/"), 0);
    const SelectorScriptStep pas[] = {{kSelectorStepSelect, "a.sf2", 0, nullptr, nullptr},
                                      {kSelectorStepAddSelect, "b.sf2", 0, nullptr, nullptr},
                                      {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
    SelectorSetScript(pas, 3);
    Ptr *liste = DialogueChoixFichier("sf2", nullptr, kParo);
    ASSERT_NE(liste, nullptr);
    std::vector<std::string> v = Chemins(liste);
    // Sorted because the order in which the chooser lists the files is not part of what is tested.
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<std::string>{sons + "a.sf2", sons + "b.sf2"}));
    LibereListeFichiers(liste);

    // Files outside the list, or refused by the caller's procedure, are not
    // there to choose: selecting them chooses nothing.
    const struct {
        const char *nom;
        const char *extensions;
        ProcChoixFichier procedure;
        // Whether the file can be chosen. An empty list and a null one both let "c.wav" through,
        // and the two "cache.sf2" rows differ just in the procedure, so the refusal comes from it.
        bool choisi;
    } cas[] = {{"c.wav", "sf2", nullptr, false},
               {"c.wav", "", nullptr, true},
               {"c.wav", nullptr, nullptr, true},
               {"cache.sf2", "sf2", SaufCache, false},
               {"cache.sf2", "sf2", nullptr, true}};
    for (const auto &c : cas) {
        const SelectorScriptStep un[] = {{kSelectorStepSelect, c.nom, 0, nullptr, nullptr},
                                         {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
        SelectorSetScript(un, 2);
        liste = DialogueChoixFichier(c.extensions, c.procedure, kParo);
        // With nothing chosen the expected vector is empty, which Chemins gives for a null list as
        // well as for one without entries.
        EXPECT_EQ(Chemins(liste), c.choisi ? std::vector<std::string>{sons + c.nom} : std::vector<std::string>{})
            << c.nom << " with " << (c.extensions ? c.extensions : "(null)");
        LibereListeFichiers(liste);
    }
}

TEST_F(Choisisseurs, ChoosingFilesInAnotherFolderRecordsNothing)
{
    // Taken before any dialog, so the comparisons below catch a change made by either the choice
    // or the cancel.
    const int32_t avant = GetDossierTypeDocument(kParo);
    const SelectorScriptStep pas[] = {{kSelectorStepEnter, "sous", 0, nullptr, nullptr},
                                      {kSelectorStepSelect, "d.sf2", 0, nullptr, nullptr},
                                      {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
    ASSERT_EQ(chdir(sons.c_str()), 0);
    SelectorSetScript(pas, 3);
    Ptr *liste = DialogueChoixFichier("sf2", nullptr, kTypeDocumentCourant);
    EXPECT_EQ(Chemins(liste), std::vector<std::string>{sons + "sous/d.sf2"});
    LibereListeFichiers(liste);
    EXPECT_EQ(GetDossierTypeDocument(kParo), avant);
    // 0 means no folder is recorded: 'CURE' stands for the current folder and must not gain a
    // record of its own, even after a choice in "sous".
    EXPECT_EQ(GetDossierTypeDocument(kTypeDocumentCourant), 0);

    const SelectorScriptStep annule[] = {{kSelectorStepSelect, "a.sf2", 0, nullptr, nullptr},
                                         {kSelectorStepCancel, nullptr, 0, nullptr, nullptr}};
    SelectorSetScript(annule, 2);
    EXPECT_EQ(DialogueChoixFichier("sf2", nullptr, kParo), nullptr);
    EXPECT_EQ(GetDossierTypeDocument(kParo), avant);
}

TEST_F(Choisisseurs, AFileByPathStartsInItsFolderAndLeavesTheCurrentOne)
{
    const std::string ici = TestPath("ici/");
    Dossier(ici);
    ASSERT_EQ(chdir(ici.c_str()), 0);
    // The script picks a name where the dialog started: only the path's
    // folder holds it.
    const SelectorScriptStep pas[] = {{kSelectorStepSelect, "d.sf2", 0, nullptr, nullptr},
                                      {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
    SelectorSetScript(pas, 2);
    char chemin[777];
    // The fixture creates no "ancien.sf2": the dialog needs the path for its folder, not for the
    // file.
    snprintf(chemin, sizeof chemin, "%ssous/ancien.sf2", sons.c_str());
    ASSERT_TRUE(DialogueChoixFichierChemin(chemin, sizeof chemin, "sf2"));
    EXPECT_EQ(std::string(chemin), sons + "sous/d.sf2");
    EXPECT_EQ(Courant(), ici);

    // Cancelled, or a path too long for the caller: the caller's path stays.
    const SelectorScriptStep annule[] = {{kSelectorStepCancel, nullptr, 0, nullptr, nullptr}};
    SelectorSetScript(annule, 1);
    EXPECT_FALSE(DialogueChoixFichierChemin(chemin, sizeof chemin, "sf2"));
    EXPECT_EQ(std::string(chemin), sons + "sous/d.sf2");
    SelectorSetScript(pas, 2);
    char court[16] = "garde";
    EXPECT_FALSE(DialogueChoixFichierChemin(court, sizeof court, "sf2"));
    EXPECT_STREQ(court, "garde");
    EXPECT_EQ(Courant(), ici);
}

TEST_F(Choisisseurs, AFolderIsChosenFromTheGivenOne)
{
    // "sous" is entered relative to the start, so ending in "sons/sous/" also proves that the
    // dialog began in the folder given.
    const SelectorScriptStep pas[] = {{kSelectorStepEnter, "sous", 0, nullptr, nullptr},
                                      {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
    SelectorSetScript(pas, 2);
    char chemin[777];
    snprintf(chemin, sizeof chemin, "%s", sons.c_str());
    ASSERT_TRUE(DialogueChoixDossier(chemin, sizeof chemin));
    EXPECT_EQ(std::string(chemin), sons + "sous/");

    const SelectorScriptStep annule[] = {{kSelectorStepEnter, "..", 0, nullptr, nullptr},
                                         {kSelectorStepCancel, nullptr, 0, nullptr, nullptr}};
    SelectorSetScript(annule, 2);
    EXPECT_FALSE(DialogueChoixDossier(chemin, sizeof chemin));
    EXPECT_EQ(std::string(chemin), sons + "sous/");
    // A buffer that holds the start but not the choice keeps the start.
    SelectorSetScript(pas, 2);
    // Exactly the length of the start path plus its terminator. The choice adds "sous/", five
    // characters more, so it cannot fit, and the start must survive whole rather than be cut or
    // half overwritten.
    std::vector<char> juste(sons.begin(), sons.end());
    juste.push_back(0);
    EXPECT_FALSE(DialogueChoixDossier(juste.data(), juste.size()));
    EXPECT_EQ(std::string(juste.data()), sons);
}

// Every file dialog hides the palettes while it is up and gives them back
// as they were, after a choice or a cancel.
TEST_F(Choisisseurs, ThePalettesAreHiddenWhileADialogIsUpAndComeBackAsTheyWere)
{
    // Static so that the lambda below can write it without a capture. A lambda with a capture
    // would not convert to the plain function pointer a script step takes.
    static bool pendant;
    SelectorStepProc note = [](SelectorRequest *, void *) { pendant = GetPalettesVisibles(); };
    const SelectorScriptStep annule[] = {{kSelectorStepCall, nullptr, 0, note, nullptr},
                                         {kSelectorStepCancel, nullptr, 0, nullptr, nullptr}};
    const SelectorScriptStep choisit[] = {{kSelectorStepCall, nullptr, 0, note, nullptr},
                                          {kSelectorStepSelect, "a.sf2", 0, nullptr, nullptr},
                                          {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
    // The dialogs given the 'CURE' kind start in the current folder, and "a.sf2" has to be there
    // for the choosing script.
    ASSERT_EQ(chdir(sons.c_str()), 0);
    // One entry for each kind of file dialog, six in all. In the cancelled runs the several-file
    // chooser returns null, so LibereListeFichiers has to accept that too.
    const std::function<void()> dialogues[] = {
        [] {
            char n[777] = "";
            DialogueOuvrirFichier(n, sizeof n, "sf2", nullptr, kTypeDocumentCourant);
        },
        [] {
            char n[777] = "";
            DialogueOuvrirDocument(n, sizeof n, kTypeDocumentCourant);
        },
        [] { LibereListeFichiers(DialogueChoixFichier("sf2", nullptr, kTypeDocumentCourant)); },
        [] {
            char n[777] = "";
            DialogueChoixFichierChemin(n, sizeof n, "sf2");
        },
        [] {
            char n[777] = "";
            DialogueChoixDossier(n, sizeof n);
        },
        [] {
            char n[777] = "a.sf2";
            DialogueEnregistrerSous(n, sizeof n, kTypeDocumentCourant);
        },
    };
    int i = 0;
    for (const auto &dialogue : dialogues) {
        // Each dialog runs four times, with palettes shown or hidden beforehand and cancelled or
        // chosen, 24 runs in all. The hidden case catches a dialog that simply shows the palettes
        // at the end instead of restoring them.
        for (bool visibles : {true, false})
            for (bool choix : {false, true}) {
                SetPalettesActivesDemarrage(visibles);
                // The count must match the array: three steps to choose, two to cancel.
                SelectorSetScript(choix ? choisit : annule, choix ? 3 : 2);
                // Set to true before each run, so a dialog that never reaches the noting step
                // fails the check instead of passing on the value left by the run before.
                pendant = true;
                dialogue();
                EXPECT_FALSE(pendant) << "dialog " << i;
                EXPECT_EQ(GetPalettesVisibles(), visibles) << "dialog " << i << (choix ? " chosen" : " cancelled");
            }
        i++;
    }
}

TEST(ReglagesSelecteur, TheSelectorKeepsItsSettingsInTheSettingsFolder)
{
    // This test has no fixture, so it starts the installation itself. That comes first because the
    // path fixed on the next line lies in the settings folder.
    installation::Demarre(installation::Racine());
    FixeFichierReglagesSelecteur();
    char chemin[1024];
    ASSERT_TRUE(GetSelectorPrefPath(chemin, sizeof chemin));
    // Must stop the test on null, since building a std::string from a null pointer is undefined.
    ASSERT_NE(GetDossierReglages(), nullptr);
    EXPECT_EQ(std::string(chemin), std::string(GetDossierReglages()) + "WinterFSTivaneSetup.txt");
    // Takes the path back out, as it is global and would otherwise carry over into later tests.
    SetSelectorPrefPath(nullptr);
}

}  // namespace bre_dialogues_fichiers_test
