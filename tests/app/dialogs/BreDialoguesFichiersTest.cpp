// The open and save dialogs over a scripted selector: the folder each kind
// starts in, the folder recorded after a good reply and not after a
// cancel, the filters built from extension lists, and the audio export's
// formats.
#include "BreDialoguesFichiers.h"

#include "BreChemins.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "../preferences/InstallationTestSupport.h"

#include "Paths.h"
#include "StandardFile.h"
#include "WinterSelector.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace bre_dialogues_fichiers_test {

using namespace installation;

namespace {

// What the selector was handed and what it answers.
struct Script {
    bool valide = false;
    std::string dossier, nom;
    int16_t entree = 0;
    // Handed:
    int appels = 0;
    std::string depart;
} gScript;

Boolean Selecteur(SelectorRequest *r, SelectorFileFilterProc)
{
    gScript.appels++;
    const int32_t defaut = r->saveMode ? TeloGetDefaultPathPut() : TeloGetDefaultPathGet();
    const char *d = TeloFindPathNameFromID(defaut);
    gScript.depart = d ? d : "";
    r->result = gScript.valide;
    if (gScript.valide) {
        snprintf(r->folderPath, sizeof r->folderPath, "%s", gScript.dossier.c_str());
        snprintf(r->fileName, sizeof r->fileName, "%s", gScript.nom.c_str());
        r->filterIndex = gScript.entree;
    }
    return r->result;
}

std::string CheminDe(int16_t dossier)
{
    char c[kTeloMaxFolderPath + 1] = "";
    return GetCheminDossier(dossier, c, sizeof c) ? std::string(c) : std::string();
}

const OSType kParo = TELO_FOURCC('P', 'A', 'R', 'O');

struct DialoguesFichiers : ::testing::Test {
    std::string ailleurs;
    void SetUp() override
    {
        Demarre(Racine());
        OublieChemins();
        SelectorSetCore(Selecteur);
        gScript = Script();
        ailleurs = TestPath("ailleurs/");
        Dossier(ailleurs);
    }
    void TearDown() override { SelectorSetCore(nullptr); }
};

} // namespace

TEST(FiltresFichiers, ExtensionListsBecomeOneFilterEntry)
{
    const struct {
        const char *liste, *filtre;
    } cas[] = {{"mid,kar", "|mid,kar|*.mid;*.kar|"}, {"mus", "|mus|*.mus|"}, {"mus,zel,mu3,zea", "|mus,zel,mu3,zea|*.mus;*.zel;*.mu3;*.zea|"}};
    for (const auto &c : cas) {
        char f[256];
        ASSERT_TRUE(ConstruitFiltreFichiers(c.liste, f, sizeof f));
        EXPECT_STREQ(f, c.filtre);
    }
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
    EXPECT_FALSE(DialogueOuvrirFichier(nom, sizeof nom, "txt", nullptr, kParo));
    EXPECT_EQ(gScript.depart, ailleurs);
    EXPECT_STREQ(nom, "");
    EXPECT_EQ(GetDossierTypeDocument(kParo), RegisterFolderPath(ailleurs.c_str()));

    // A path longer than the caller's buffer is no answer.
    gScript.valide = true;
    char petit[16];
    EXPECT_FALSE(DialogueOuvrirFichier(petit, sizeof petit, "txt", nullptr, kParo));
}

TEST_F(DialoguesFichiers, ASaveInTheCurrentFolderLeavesTheOtherKindsAlone)
{
    const std::string ici = TestPath("ici/");
    Dossier(ici);
    ASSERT_EQ(chdir(ici.c_str()), 0);
    char nom[777] = "micro.tun";
    gScript.valide = true;
    gScript.dossier = ailleurs;
    gScript.nom = "micro.tun";
    ASSERT_TRUE(DialogueEnregistrerSous(nom, sizeof nom, kTypeDocumentCourant));
    EXPECT_EQ(gScript.depart, ici) << "'CURE' saves start in the current folder";
    EXPECT_EQ(std::string(nom), ailleurs + "micro.tun");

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
    const std::string attendu = ailleurs + "Export." + GetExtensionType(18);
    EXPECT_EQ(std::string(nom), attendu);
    gScript.entree = 0;
    EXPECT_EQ(DialogueExportAudio(nom, sizeof nom), 15);
    gScript.valide = false;
    EXPECT_EQ(DialogueExportAudio(nom, sizeof nom), -1);
}

}  // namespace bre_dialogues_fichiers_test
