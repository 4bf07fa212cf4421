/*
 * Takes sound bases through their life on disk: built in a scratch installation, copied to the
 * user's folder, opened, refreshed, closed and deleted. Tests that install by name call
 * RecenseBasesSon first, while FermeBaseSon is called without it and picks a base itself. Results
 * are read back from shared state and from the files, so the folders are prepared before a base is
 * touched. The last two tests cover the file that stores the path of the user's base folder.
 */
#include "BaseSonTestSupport.h"
#include "BreAlertes.h"
#include "BreFiles.h"
#include "ListeSonsBase.h"

#include <fcntl.h>
#include <ftw.h>
#include <gtest/gtest.h>

namespace base_son_test {

namespace
{

int Retire(const char *chemin, const struct stat *, int, struct FTW *) { return remove(chemin); }
// FTW_DEPTH visits a folder's contents before the folder itself, which remove needs because it
// refuses a folder that isn't empty. FTW_PHYS keeps the walk from following symbolic links out of
// the tree.
void SupprimeArbre(const std::string &chemin) { nftw(chemin.c_str(), Retire, 16, FTW_DEPTH | FTW_PHYS); }

std::string DossierUtilisateur() { return std::string(GetDossierReglages()) + "REDedor/"; }
bool Existe(const std::string &chemin) { return access(chemin.c_str(), F_OK) == 0; }

TEST(BaseSon, BaseOnlyInTheInstallationIsCopiedThenOpened)
{
    PrepareDossiersBase();
    ASSERT_TRUE(CreeBaseFixture("Fix", "2.0.0", {Son(7300)}, {Son(20036)}));
    RecenseBasesSon();
    ASSERT_EQ(GetNbBasesDisponibles(), 1);
    EXPECT_STREQ(GetBaseDisponible(0).affichage, "Fix");
    EXPECT_EQ(GetBaseDisponible(0).edition, kEditionAutre);
    ASSERT_TRUE(InstalleBase("Fix.sdb"));
    for (const char *f : {"GMParams.rsr", "Fix.sdb/Fix.rsr", "Fix.sdb/Sons.rsr", "Fix.sdb/Kits.rsl"})
        EXPECT_TRUE(Existe(DossierUtilisateur() + f)) << f;
    EXPECT_EQ(GetEtatProgression().etendue, 3);
    EXPECT_EQ(GetEtatProgression().legende, kChaineInstallationBase);
    EXPECT_STREQ(GetNomFichierBaseSon(), "Fix.sdb");
    char description[600];
    EXPECT_STREQ(GetDescriptionBaseSon(description), "Fix.sdb (Vers 2.0.0)");
    EXPECT_GE(ChercheSonBase(7300), 0);
    int32_t version = 0;
    // GetEditionFichierBase gets a bare name, so the current folder decides which copy is read:
    // here the user's, not the installation's.
    ASSERT_EQ(chdir(DossierUtilisateur().c_str()), 0);
    EXPECT_EQ(GetEditionFichierBase("Fix.sdb", &version), kEditionAutre);
    EXPECT_EQ(version, ValeurVersion("2.0.0"));
    EXPECT_EQ(GetEditionFichierBase("Absent.sdb", &version), -1);
}

TEST(BaseSon, UserCopyIsRefreshedOnlyByANewerInstallation)
{
    PrepareDossiersBase();
    ASSERT_TRUE(CreeBaseFixture("Fix", "2.0.0", {Son(7300)}));
    RecenseBasesSon();
    ASSERT_TRUE(InstalleBase("Fix.sdb"));
    int ouvertures = GetEtatProgression().nbOuvertures;
    ASSERT_TRUE(InstalleBase("Fix.sdb")); // same version: nothing copied
    EXPECT_EQ(GetEtatProgression().nbOuvertures, ouvertures);
    // A later installation: a newer version in a newer file.
    std::string principal = DossierFixtures() + "REDedor/Fix.sdb/Fix.rsr";
    ASSERT_TRUE(EcritFichierRessources(principal, {Version("2.0.1")}));
    // The modification time is set 60 seconds ahead, because a file rewritten within the same
    // second could look no newer than the user's copy. UTIME_OMIT leaves the access time alone.
    struct timespec apres[2] = {{0, UTIME_OMIT}, {time(nullptr) + 60, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, principal.c_str(), apres, 0), 0);
    ASSERT_TRUE(InstalleBase("Fix.sdb"));
    EXPECT_EQ(GetEtatProgression().nbOuvertures, ouvertures + 1);
    int32_t version = 0;
    ASSERT_EQ(chdir(DossierUtilisateur().c_str()), 0);
    GetEditionFichierBase("Fix.sdb", &version);
    EXPECT_EQ(version, ValeurVersion("2.0.1"));
}

TEST(BaseSon, VersionValuesOrderLettersAndBuilds)
{
    // The three numbers are base-30 digits, and 900 = 30 * 30 leaves room for letter and build.
    // For 9.8.1: 9 * 30 + 8 = 278, 278 * 30 + 1 = 8341, times 900 = 7506900. Then b3 gives 7506934
    // and b alone 7506960, so a numbered build sorts before its bare letter.
    const int32_t base = ((9 * 30 + 8) * 30 + 1) * 900;
    EXPECT_EQ(ValeurVersion("9.8.1"), base);
    EXPECT_EQ(ValeurVersion("9.8.1b3"), base + 34);
    EXPECT_EQ(ValeurVersion("9.8.1b"), base + 60);
    EXPECT_LT(ValeurVersion("1.2.3a2"), ValeurVersion("1.2.3a"));
}

TEST(BaseSon, ConfiguredBaseThatIsMissingWarnsOnceAndIsForgotten)
{
    PrepareDossiersBase();
    ASSERT_TRUE(CreeBaseFixture("Fix", "2.0.0", {Son(7300)}));
    FILE *f = OuvreFichierPrefs("SoundBase.cfg", "w");
    ASSERT_NE(f, nullptr);
    fputs("Gone.sdb", f);
    fclose(f);
    RemetAZeroRapportsErreurs();
    ASSERT_TRUE(FermeBaseSon());
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_STREQ(GetDernierRapportErreur(), "The sound base 'Gone.sdb' can't be used. I switch to another sound base.");
    EXPECT_FALSE(Existe(std::string(GetDossierReglages()) + "SoundBase.cfg"));
    EXPECT_STREQ(GetNomFichierBaseSon(), "Fix.sdb");
    // The setting is gone by now, so a second call has nothing to warn about and the count stays
    // at 1.
    ASSERT_TRUE(FermeBaseSon());
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
}

TEST(BaseSon, NoUsableBaseLeavesItNotInited)
{
    PrepareDossiersBase();
    // Expects that no base has been opened yet in this process, as the name lives in shared state.
    EXPECT_STREQ(GetNomFichierBaseSon(), "<Not inited>");
    RemetAZeroRapportsErreurs();
    EXPECT_FALSE(FermeBaseSon());
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_FALSE(EstBaseSonInitialisee());
    char description[600];
    EXPECT_STREQ(GetDescriptionBaseSon(description), "<Not inited> (Vers )");
    EXPECT_FALSE(UtiliseFichierSon(7300));
}

TEST(BaseSon, ClosingShowsNotInitedWithTheLastVersion)
{
    PrepareDossiersBase();
    ASSERT_TRUE(CreeBaseFixture("Fix", "2.0.0", {Son(7300)}));
    ASSERT_TRUE(FermeBaseSon());
    // Remove the base: the next choice fails and the state stays closed.
    SupprimeArbre(DossierFixtures() + "REDedor/Fix.sdb");
    // Both copies have to go: a base left in the installation would be copied to the user's folder
    // again and opened.
    SupprimeArbre(DossierUtilisateur() + "Fix.sdb");
    EXPECT_FALSE(FermeBaseSon());
    EXPECT_STREQ(GetNomFichierBaseSon(), "<Not inited>");
    EXPECT_EQ(GetNbSonsBase(), 0);
}

TEST(BaseSon, DeletingTheBaseRemovesOnlyTheUsersCopyOfIt)
{
    PrepareDossiersBase();
    ASSERT_TRUE(CreeBaseFixture("Fix", "2.0.0", {Son(7300)}, {Son(20036)}));
    ASSERT_TRUE(FermeBaseSon());
    // Another base's main file and a render cache file in the user folder.
    ASSERT_TRUE(EcritFichierRessources(DossierUtilisateur() + "Cobalt.rsr", {Version("1.0.0")}));
    // This file and the next were not copied from the installation, yet they belong to Fix: one
    // lies in its folder, the other carries its name before the dash. Cobalt.rsr does neither and
    // must survive.
    ASSERT_TRUE(WriteFileBytes(DossierUtilisateur() + "Fix.sdb/00100.rsd", "x", 1));
    ASSERT_TRUE(WriteFileBytes(DossierUtilisateur() + "Cache/Fix-7300.tmp", "x", 1));
    SupprimeFichiersBase();
    for (const char *f :
         {"Fix.sdb/Fix.rsr", "Fix.sdb/Sons.rsr", "Fix.sdb/Kits.rsl", "Fix.sdb/00100.rsd", "Cache/Fix-7300.tmp"})
        EXPECT_FALSE(Existe(DossierUtilisateur() + f)) << f;
    EXPECT_TRUE(Existe(DossierUtilisateur() + "Cobalt.rsr"));
    for (const char *f : {"Fix.rsr", "Sons.rsr", "Kits.rsl"})
        EXPECT_TRUE(Existe(DossierFixtures() + "REDedor/Fix.sdb/" + f)) << f;
    char nom[300];
    GetNomFichierCacheRendu(7300, nom);
    EXPECT_STREQ(nom, "Fix-7300.tmp");
}

TEST(BaseSon, PathBaseFileIsReadAsAtMost780Bytes)
{
    UseScratchFolders();
    // The file holds no zero byte, so the length of 780 comes from where the reader ends the
    // string, not from the data.
    std::vector<unsigned char> plein(kTaillePathBase, 'a');
    ASSERT_TRUE(WriteFileBytes(std::string(GetDossierReglages()) + "PathBase.cfg", plein.data(), plein.size()));
    InitCheminDigitUser();
    EXPECT_EQ(strlen(GetCheminDigitUser()), 780u);
    char chemin[1024];
    ASSERT_TRUE(TeloGetNomChemin(GetDossierBaseSonUtilisateur(), chemin));
    // The long path names no folder, so the user's default folder is expected. Its last slash is
    // cut off because the returned path may lack one.
    EXPECT_EQ(std::string(chemin).find(DossierUtilisateur().substr(0, DossierUtilisateur().size() - 1)), 0u) << chemin;
}

TEST(BaseSon, PathBaseFileRoundTripsAndAnEmptyPathDeletesIt)
{
    UseScratchFolders();
    std::string dossier = TestPath("mesbases/");
    mkdir(dossier.c_str(), 0700);
    snprintf(GetCheminDigitUser(), kTaillePathBase, "%s", dossier.c_str());
    SauveCheminDigitUser();
    std::string cfg = std::string(GetDossierReglages()) + "PathBase.cfg";
    // The whole buffer is written, whatever the length of the path in it.
    EXPECT_EQ(ReadFileBytes(cfg).size(), (size_t)kTaillePathBase);
    InitCheminDigitUser();
    char chemin[1024];
    ASSERT_TRUE(TeloGetNomChemin(GetDossierBaseSonUtilisateur(), chemin));
    EXPECT_EQ(std::string(chemin).substr(0, dossier.size() - 1), dossier.substr(0, dossier.size() - 1));
    GetCheminDigitUser()[0] = 0;
    SauveCheminDigitUser();
    EXPECT_FALSE(Existe(cfg));
}

} // namespace

}  // namespace base_son_test
