// The Paths page of the preferences dialog on the test's own display, its
// buttons pressed by the dialog loop's hook and the folder chooser's answer
// given by a stand-in selector core: OK writes the chosen documents folder
// and makes its tree, Cancel gives every choice back, and the temporary
// folder's radio button moves the live temporary files at once.
#include "BrePagePaths.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDialoguePreferences.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "DialoguesApplicationTestSupport.h"
#include "Folders.h"
#include "InstallationTestSupport.h"
#include "Paths.h"
#include "Preferences.h"
#include "WinterSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bre_page_paths_test {

namespace {

using namespace installation;

std::vector<int16_t> gItems; // forced one per loop turn, then Cancel
size_t gTour;
std::string gChoisi;     // the folder the chooser answers, "" cancels
int gChoix;              // folder choosers run

void Pilote(ContexteDialogue *, int16_t *, Point *, EventRecord *)
{
    SetChoixDialogueForce(gTour < gItems.size() ? gItems[gTour] : 2, 0);
    gTour++;
}

Boolean Choisit(SelectorRequest *r, SelectorFileFilterProc)
{
    gChoix++;
    r->result = r->folderMode && !gChoisi.empty();
    if (r->result)
        snprintf(r->folderPath, sizeof r->folderPath, "%s", gChoisi.c_str());
    return r->result;
}

std::string PathUserEcrit()
{
    int16_t volume = 0;
    int32_t ref = 0;
    char c[kTeloMaxFolderPath + 1];
    if (FindFolder(kUserDomain, TELO_FOURCC('p', 'r', 'e', 'f'), true, &volume, &ref) != noErr || !TeloGetNomChemin(ref, c))
        return "?";
    std::string s = c;
    if (s.back() != '/')
        s += "/";
    std::vector<unsigned char> octets = LitOctets(s + "PathUser.cfg");
    return std::string(octets.begin(), std::find(octets.begin(), octets.end(), 0));
}

struct PagePaths : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        Demarre(Racine());
        InitPreferencesValeurs(&Prefs);
        gItems.clear();
        gTour = 0;
        gChoisi.clear();
        gChoix = 0;
        ProcIdleDialogue = Pilote;
        SelectorSetCore(Choisit);
    }
    void TearDown() override
    {
        SelectorSetCore(nullptr);
        DialoguesApplication::TearDown();
    }
};

} // namespace

TEST_F(PagePaths, TheDocumentsFolderChosenIsWrittenOnOkAndGivenBackOnCancel)
{
    const std::string mien = TestPath("mine/");
    Dossier(mien);
    gChoisi = mien;
    const struct {
        int16_t fin;
        std::string ecrit;
        bool arbre;
    } cas[] = {{2, "", false}, {1, mien, true}};
    for (const auto &c : cas) {
        gTour = 0;
        gItems = {0, kItemPathsChoixDocuments, c.fin};
        OuvrePreferencesPage("Paths");
        EXPECT_EQ(gChoix, 1) << "the chooser did not run once";
        gChoix = 0;
        EXPECT_EQ(std::string(gPathUser), c.ecrit) << "ended with item " << c.fin;
        EXPECT_EQ(PathUserEcrit(), c.ecrit) << "ended with item " << c.fin;
        EXPECT_EQ(EstDossier(mien + "Zelvor Documents/Music"), c.arbre) << "ended with item " << c.fin;
    }
}

int16_t RepondReset(int16_t, int16_t id, const char *) { return id == kAlerteDossiersStandard ? 1 : 2; }

// Standard Folders, once confirmed, empties the choices and writes them at
// once: a Cancel after it does not bring the old documents folder back.
TEST_F(PagePaths, StandardFoldersEmptiesTheChoicesForGoodOnceConfirmed)
{
    const std::string mien = TestPath("mine/");
    Dossier(mien);
    gChoisi = mien;
    gItems = {0, kItemPathsChoixDocuments, 1};
    OuvrePreferencesPage("Paths");
    ASSERT_EQ(PathUserEcrit(), mien);
    SetProcReponseAlerte(RepondReset);
    gTour = 0;
    gItems = {0, kItemPathsDefauts, 2};
    OuvrePreferencesPage("Paths");
    SetProcReponseAlerte(nullptr);
    EXPECT_EQ(PathUserEcrit(), "");
    EXPECT_STREQ(gPathUser, "");
    EXPECT_EQ(Prefs.dossierTmpStd, 1);
}

TEST_F(PagePaths, TheTemporaryFolderButtonMovesTheLiveFilesAndOkKeepsTheChoice)
{
    const int16_t i = TempNew("Pg", 0);
    TempWrite("bytes", 1, 5, i);
    const std::string dossier = TestPath("tmp-chosen/");
    gChoisi = dossier;
    // The user's-folder radio with no folder yet asks for one, then moves.
    gItems = {0, kItemPathsTempUtilisateur, 1};
    OuvrePreferencesPage("Paths");
    EXPECT_EQ(gChoix, 1);
    EXPECT_STREQ(TempGetDossier(), dossier.c_str());
    char nom[800];
    TempGetNom(i, nom);
    EXPECT_EQ(std::string(nom).rfind(dossier, 0), 0u) << nom;
    EXPECT_STREQ(Prefs.nomDossierTemp, dossier.c_str());
    EXPECT_EQ(Prefs.dossierTmpStd, 0);
    // Cancel after choosing another folder puts the preference back.
    gTour = 0;
    gChoisi = TestPath("other/");
    gItems = {0, kItemPathsChoixTemp, 2};
    OuvrePreferencesPage("Paths");
    EXPECT_STREQ(Prefs.nomDossierTemp, dossier.c_str());
    TempDisposeAll();
}

}  // namespace bre_page_paths_test
