// The folder table: the installation root, the user's documents tree made
// on the first start, the settings folder and PathUser.cfg.
#include "BreDossiers.h"

#include "Folders.h"
#include "InstallationTestSupport.h"
#include "Paths.h"
#include "WinterSysErrorBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_dossiers_test {

namespace {

using namespace installation;

std::vector<std::string> gBoites;
void RetientBoite(const char *texte) { gBoites.push_back(texte); }

std::string Chemin(int16_t dossier)
{
    char c[kTeloMaxFolderPath + 1];
    return GetCheminDossier(dossier, c, sizeof c) ? c : "";
}

std::string DossierSysteme(OSType genre)
{
    int16_t volume = 0;
    int32_t ref = 0;
    char c[kTeloMaxFolderPath + 1];
    if (FindFolder(kUserDomain, genre, true, &volume, &ref) != noErr || !TeloGetNomChemin(ref, c))
        return "";
    std::string s = c;
    return s.back() == '/' ? s : s + "/";
}

class Dossiers : public ::testing::Test {
protected:
    void SetUp() override { WinterSysSetErrorBoxProc(RetientBoite); }
    void TearDown() override { WinterSysSetErrorBoxProc(nullptr); }
};

// A first start in a fresh HOME: the root is the application folder (it
// holds Wtelo/ and Fonts/), and the whole documents tree is made, the
// settings mirroring the installation's model tree without its files.
TEST_F(Dossiers, FirstStartMakesTheUserTree)
{
    const std::string r = Racine();
    Dossier(r + "Models/Solo");
    Dossier(r + "Models/Solo/Strings");
    Dossier(r + "Models/Piano");
    EcritOctets(r + "Models/Piano/Grand.zel", {1, 2, 3});
    char message[256] = "x";
    Demarre(r, message);
    EXPECT_STREQ(message, "");
    EXPECT_TRUE(gBoites.empty());
    EXPECT_EQ(GetDossierInstallation(), r);
    EXPECT_EQ(Chemin(kDosRsrc), r + "Rsrc/");

    const std::string z = DossierSysteme(TELO_FOURCC('d', 'o', 'c', 's')) + "Zelvor Documents/";
    EXPECT_EQ(Chemin(kDosZelvorDocuments), z);
    for (const char *d : {"Music", "Icons", "Sounds", "Video", "Export/Graphics Export", "Export/Music Export",
                          "Export/Lyrics"})
        EXPECT_TRUE(EstDossier(z + d)) << d;
    int n = 0;
    for (const char *d : {"Accordions", "Fonts", "Chords", "History", "Engraver", "MidiMap", "Modes", "FXs",
                          "Keyboards", "Necks", "Models", "Staves", "Pattern Bank", "Organs", "Palettes",
                          "Drum Bank", "Voices", "Rules", "Instruments", "Extra"})
        n += EstDossier(z + "Settings/" + d);
    EXPECT_EQ(n, 20);
    EXPECT_TRUE(EstDossier(z + "Settings/Models/Solo/Strings"));
    EXPECT_TRUE(EstDossier(z + "Settings/Models/Piano"));
    EXPECT_FALSE(FichierExiste((z + "Settings/Models/Piano/Grand.zel").c_str()));

    // The operations make their folder current; the models test follows.
    ASSERT_EQ(FixeDossierSons(), noErr);
    char courant[kTeloMaxFolderPath + 1];
    ASSERT_TRUE(TeloGetCurrentDir(courant, sizeof courant));
    EXPECT_EQ(std::string(courant) + (courant[strlen(courant) - 1] == '/' ? "" : "/"), z + "Sounds/");
    EXPECT_FALSE(EstDansDossierModeles());
    ASSERT_EQ(chdir((z + "Settings/Models/Piano").c_str()), 0);
    EXPECT_TRUE(EstDansDossierModeles());
}

// A missing required folder is reported at once and named in the message
// the shell shows later; the root stands in for it.
TEST_F(Dossiers, MissingRequiredFolderLeavesAMessage)
{
    const std::string r = Racine({"Staves"});
    char message[256] = "";
    Demarre(r, message);
    EXPECT_STREQ(message, "Can't find folder 'Staves/', please reinstall the application.");
    ASSERT_EQ(gBoites.size(), 1u);
    EXPECT_NE(gBoites[0].find("'Staves/'"), std::string::npos);
    EXPECT_EQ(Chemin(kDosPorteesInstall), r);
}

// An older settings folder alone takes the new name, with its files.
TEST_F(Dossiers, LoneSonaPrefBecomesZelvor)
{
    const std::string pref = DossierSysteme(TELO_FOURCC('p', 'r', 'e', 'f'));
    ASSERT_FALSE(pref.empty());
    Dossier(pref + "SonaPref");
    EcritOctets(pref + "SonaPref/GENERAL.CFG", {'o', 'k'});
    Demarre(Racine());
    EXPECT_EQ(std::string(GetDossierReglages()), pref + "Zelvor/");
    EXPECT_EQ(LitOctets(pref + "Zelvor/GENERAL.CFG"), (std::vector<unsigned char>{'o', 'k'}));
    EXPECT_FALSE(EstDossier(pref + "SonaPref"));
}

// PathUser.cfg: a folder that still exists is the documents folder; a gone
// one, or a file without terminator, falls back on the system's documents
// folder. Writing an empty choice deletes the file.
TEST_F(Dossiers, PathUserChoosesTheDocumentsFolder)
{
    const std::string pref = DossierSysteme(TELO_FOURCC('p', 'r', 'e', 'f'));
    const std::string docs = DossierSysteme(TELO_FOURCC('d', 'o', 'c', 's'));
    const std::string mien = TestPath("mine/");
    Dossier(mien);
    const std::string long511(600, 'A');
    const struct {
        std::string contenu;
        std::string attendu;
    } cas[] = {
        {mien, mien},
        {TestPath("gone/"), docs},
        {long511.substr(0, 512), docs},
    };
    Demarre(Racine());
    for (const auto &c : cas) {
        EcritOctets(pref + "PathUser.cfg", std::vector<unsigned char>(c.contenu.begin(), c.contenu.end()));
        LitPathUser();
        EXPECT_EQ(Chemin(kDosDocuments), c.attendu) << c.contenu.substr(0, 40);
        EXPECT_TRUE(EstDossier(c.attendu + "Zelvor Documents/Settings/Extra"));
        EXPECT_EQ(strlen(gPathUser), std::min<size_t>(c.contenu.size(), 511));
    }
    gPathUser[0] = 0;
    EXPECT_EQ(EcritPathUser(), noErr);
    EXPECT_FALSE(FichierExiste((pref + "PathUser.cfg").c_str()));
}

// The removable-drive form: the volume name becomes "%s" and back; a path
// holding other "%" signs is text, never a format.
TEST_F(Dossiers, RemovableDrivePathsRoundTrip)
{
    FixeCleUSB(true, "/media/KEY");
    char chemin[kTaillePathUser] = "/media/KEY/Sounds %n %d/base";
    AnonymisePathForUSBDevice(chemin);
    EXPECT_STREQ(chemin, "%s/Sounds %n %d/base");
    FixeCleUSB(true, "/media/OTHER");
    ConvertPathToCurrentUSBDevice(chemin);
    EXPECT_STREQ(chemin, "/media/OTHER/Sounds %n %d/base");
    FixeCleUSB(false, "");
    strcpy(chemin, "/media/OTHER/x");
    AnonymisePathForUSBDevice(chemin);
    EXPECT_STREQ(chemin, "/media/OTHER/x");
}

} // namespace

}  // namespace bre_dossiers_test
