// Updates and the version check: the order of version texts, the version
// query and its reply as the tests' web server gives it, the three-day
// interval of the automatic check under an injected clock, the per-version
// Updates folder, and data-file copies taken only when they are whole
// replies of the installed file's format.
#include "BreMisesAJour.h"

#include "BreCGI.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "KitAnglaisTestSupport.h"
#include "Paths.h"
#include "WebStubTestSupport.h"
#include "ErreurStandardTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <vector>

namespace bre_mises_a_jour_test {

namespace {

// TMPDIR has to be set before the tests run; a null from getenv cannot make a std::string.
std::string Tmp() { return getenv("TMPDIR"); }

std::string Lit(const std::string &chemin)
{
    std::ifstream in(chemin, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// True for folders as well as files, since stat answers for both; the Updates folder is tested
// with it too.
bool Existe(const std::string &c)
{
    struct stat s;
    return stat(c.c_str(), &s) == 0;
}

// Sets the access and modification times to a chosen second, so the tests can order copies by age
// without waiting.
void Date(const std::string &c, time_t t)
{
    struct utimbuf u = {t, t};
    utime(c.c_str(), &u);
}

// The folder's path ends with a slash, so file names are added to it directly.
std::string Reglages() { return GetDossierReglages(); }

struct Alertes : erreur_standard_test_support::CaptureErreurStandard {
    std::string Lues() { return Texte(); }
};

struct Serveur : AvecKitAnglais {
    webstub::WebStub serveur;
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        ASSERT_TRUE(serveur.Demarre()) << serveur.p.Stderr();
        Hote(serveur.hote);
        // The path of the Updates folder is remembered between calls, so it is forgotten here lest
        // a test work in the folder of the one before.
        OublieDossierUpdates();
    }
    // The clock set by a test is global; clearing it keeps an injected time out of the tests that
    // follow.
    void TearDown() override { SetHorlogeMiseAJour(nullptr); }
    // Both hosts name the same server, so a request to either one lands in its journal.
    void Hote(const std::string &hote)
    {
        FILE *f = OuvreFichierPrefs(kFichierInternet, "w");
        ASSERT_NE(f, nullptr);
        fprintf(f, "DebutInternet\n\tServeurEditeur \"%s\"\n\tServeurPartage \"%s\"\nFinInternet\n", hote.c_str(),
                hote.c_str());
        fclose(f);
    }
    // The version query answers `texte` (with the cookie when given).
    void Version(const std::string &texte, const std::string &cookie = "")
    {
        serveur.Script("[{\"path\": \"/cgi-bin/getvers/getvers.pl?\", \"prefix\": true, \"body\": " +
                       webstub::Json(texte) + (cookie.empty() ? "" : ", \"cookies\": [" + webstub::Json(cookie) + "]") +
                       "}]");
    }
};

// The clock is injected as a plain function and can carry no state, so the tests move the time
// through this variable.
uint32_t sMaintenant;
uint32_t Horloge() { return sMaintenant; }

} // namespace

TEST(Versions, FieldsCompareInOrderThenTheLetterAndBeta)
{
    // Each text is older than the next.
    // A beta number n after "b" ranks between "a" and "b" (letter value
    // 2 * 30 + n - 29).
    const char *ordre[] = {"2.1.3", "2.1.3a", "2.1.3b1", "2.1.3b4", "2.1.3b", "2.1.3c", "2.9.9", "2.10.0",
                           "2.30.0", "3.0.0", "3.0.1"};
    // Neighbours are compared both ways, so a comparison that ignored the order of its arguments
    // would fail.
    for (size_t i = 0; i + 1 < sizeof ordre / sizeof *ordre; i++) {
        EXPECT_LT(CompareVersionsLogiciel(ordre[i], ordre[i + 1]), 0) << ordre[i] << " < " << ordre[i + 1];
        EXPECT_GT(CompareVersionsLogiciel(ordre[i + 1], ordre[i]), 0) << ordre[i + 1] << " > " << ordre[i];
    }
    EXPECT_EQ(CompareVersionsLogiciel("2.1.3", "2.1.3"), 0);
    // Fields left out count as zero, so a short text, and even an empty one, equals its full form.
    EXPECT_EQ(CompareVersionsLogiciel("2.1", "2.1.0"), 0);
    EXPECT_EQ(CompareVersionsLogiciel("", "0.0.0"), 0);
}

TEST_F(Serveur, TheQueryNamesTheProductAndTheReplyGivesTheLatestVersion)
{
    // The key may stand anywhere in the reply. Its first occurrence counts and the version ends at
    // the line break, so 2.1.4 is taken and 9.9.9 is ignored.
    Version("xx TV-VERS=2.1.4\nTV-VERS=9.9.9");
    char derniere[kTailleVersion];
    // A value that none of the expected states should have, so the checks prove that the call
    // wrote to it.
    int16_t etat = -5;
    EXPECT_EQ(DemandeVersion(false, "Tivane Companion", "TV-VERS=", "2.1.3", 1, derniere, &etat),
              kResultatVersionNouvelle);
    EXPECT_STREQ(derniere, "2.1.4");
    EXPECT_EQ(etat, kEtatVersionNormal);
    // The product name is percent-encoded and the last parameter repeats the fifth argument.
    EXPECT_EQ(serveur.Journal().back().cible, "/cgi-bin/getvers/getvers.pl?prod=Tivane%20Companion&vers=2.1.3&lang=1");
    EXPECT_EQ(DemandeVersion(false, "Tivane Companion", "TV-VERS=", "2.1.4", 1, derniere, &etat),
              kResultatVersionAJour);
    // 2.30.0 is older than 3.0.0, whatever the digits give as one number.
    Version("TV-VERS=3.0.0");
    EXPECT_EQ(DemandeVersion(false, "Tivane Companion", "TV-VERS=", "2.30.0", 1, derniere, &etat),
              kResultatVersionNouvelle);
    // A running version without text asks for betas.
    EXPECT_EQ(DemandeVersion(true, "P&Q", "TV-VERS=", "", 0, derniere, &etat), kResultatVersionNouvelle);
    EXPECT_EQ(serveur.Journal().back().cible, "/cgi-bin/getvers/getvers.pl?beta=1&prod=P%26Q&vers=&lang=0");
}

TEST_F(Serveur, AReplyWithoutTheKeyIsAnErrorOnlyWhenAsked)
{
    Version("nothing here");
    char derniere[kTailleVersion];
    int16_t etat = -5;
    // The first argument decides how a missing key is reported: false sets kEtatVersionSansCle,
    // true leaves the state normal. The result is kResultatVersionAJour both times, so a caller
    // has to read the state to tell the two cases apart.
    EXPECT_EQ(DemandeVersion(false, "T", "TV-VERS=", "2.1.3", 1, derniere, &etat), kResultatVersionAJour);
    EXPECT_EQ(etat, kEtatVersionSansCle);
    EXPECT_STREQ(derniere, "");
    EXPECT_EQ(DemandeVersion(true, "T", "TV-VERS=", "2.1.3", 1, derniere, &etat), kResultatVersionAJour);
    EXPECT_EQ(etat, kEtatVersionNormal);
    // The server's message cookie is shown.
    Version("TV-VERS=2.1.3", "Message=Maintenance tonight; path=/");
    Alertes alertes;
    DemandeVersion(true, "T", "TV-VERS=", "2.1.3", 1, derniere, &etat);
    EXPECT_NE(alertes.Lues().find("Avertissement: Maintenance tonight\n"), std::string::npos);
}

TEST_F(Serveur, WithoutAHostTheCheckAsksNothingAndSaysSo)
{
    Hote("");
    // A newer version is on offer, so the result below can come only from the missing host.
    Version("TV-VERS=9.0.0");
    char derniere[kTailleVersion];
    int16_t etat = -5;
    EXPECT_EQ(DemandeVersion(false, "T", "TV-VERS=", "2.1.3", 1, derniere, &etat), kResultatVersionSansReponse);
    Alertes alertes;
    // The argument 0 is the check that speaks up when there is no answer; the automatic one, with
    // 1, is tested separately.
    VerifieMiseAJour(0);
    EXPECT_NE(alertes.Lues().find("did not answer"), std::string::npos);
    EXPECT_TRUE(serveur.Journal().empty());
}

TEST_F(Serveur, TheAutomaticCheckRunsOnceInThreeDays)
{
    // Older than any version that could be running, so the check finds nothing to offer and only
    // its timing is tested.
    Version("TV-VERS=0.0.1");
    SetHorlogeMiseAJour(Horloge);
    // Not the first run of this version, which would forget the marker.
    ASSERT_EQ(CreatePathUpdates(), 0);
    // Beyond the range of a signed 32-bit number but within an unsigned one, so the marker and the
    // clock must be handled as unsigned.
    const uint32_t t0 = 3900000000u;
    {
        std::ofstream(Reglages() + kFichierMarqueurMiseAJour) << t0 << "\n";
    }
    // One second short of the interval: no query goes out and the marker keeps its old time.
    sMaintenant = t0 + kIntervalleVerification - 1;
    VerifieMiseAJour(1);
    EXPECT_TRUE(serveur.Journal().empty());
    EXPECT_EQ(Lit(Reglages() + kFichierMarqueurMiseAJour), std::to_string(t0) + "\n");
    // The interval is inclusive: at exactly this distance the check runs, and the marker takes the
    // time of the injected clock.
    sMaintenant = t0 + kIntervalleVerification;
    VerifieMiseAJour(1);
    ASSERT_FALSE(serveur.Journal().empty());
    // Only the start of the query is compared, since the running version that follows is not fixed
    // here.
    EXPECT_EQ(serveur.Journal()[0].cible.rfind("/cgi-bin/getvers/getvers.pl?prod=Tivane%20Companion&vers=", 0), 0u);
    EXPECT_EQ(Lit(Reglages() + kFichierMarqueurMiseAJour), std::to_string(sMaintenant) + "\n");
    // Without a marker the check is due.
    DeleteFichierPrefs(kFichierMarqueurMiseAJour);
    const size_t avant = serveur.Journal().size();
    VerifieMiseAJour(1);
    EXPECT_GT(serveur.Journal().size(), avant);
}

TEST_F(Serveur, AFirstRunOfANewVersionMakesItsFolderAndForgetsTheMarker)
{
    std::ofstream(Reglages() + kFichierMarqueurMiseAJour) << "12\n";
    ASSERT_EQ(CreatePathUpdates(), 0);
    const std::string dossier = GetCheminUpdates();
    // The folder's name begins with the product, and the rest is left open by the comparison.
    EXPECT_EQ(dossier.rfind(Reglages() + "Updates/Tivane Companion", 0), 0u) << dossier;
    EXPECT_TRUE(Existe(dossier));
    EXPECT_FALSE(Existe(Reglages() + kFichierMarqueurMiseAJour));
    // The next run of the same version keeps a new marker.
    std::ofstream(Reglages() + kFichierMarqueurMiseAJour) << "12\n";
    // Imitates a new start: the remembered path is gone but the folder is still on disk. Finding
    // it there is what marks the version as already seen, so the marker survives this time.
    OublieDossierUpdates();
    ASSERT_EQ(CreatePathUpdates(), 0);
    EXPECT_TRUE(Existe(Reglages() + kFichierMarqueurMiseAJour));
}

TEST_F(Serveur, OnlyAWholeReplyOfTheFilesFormatBecomesACopy)
{
    const std::string donnees = Tmp() + "/data/";
    ASSERT_EQ(mkdir(donnees.c_str(), 0700), 0);
    // Each installed file opens with its own Debut word, which gives the replies below a format to
    // be measured against.
    std::ofstream(donnees + "good.cfg") << "DebutGood 1\n";
    std::ofstream(donnees + "missing.cfg") << "DebutMissing 1\n";
    std::ofstream(donnees + "page.cfg") << "DebutPage 1\n";
    // The date goes into the query, and the scripted path for this file has no prefix flag, so a
    // query with any other time would not match it.
    Date(donnees + "good.cfg", 1000);
    // The two bad replies fail for different reasons: the page is answered normally but has the
    // wrong format, while the missing file has the right format under a 404 status.
    serveur.Script("[{\"path\": \"/cgi-bin/getvers/getvers.pl?file=good.cfg&time=1000\", \"body\": \"DebutGood 2\\n\"},"
                   " {\"path\": \"/cgi-bin/getvers/getvers.pl?file=page.cfg\", \"prefix\": true,"
                   " \"body\": \"<html>maintenance</html>\"},"
                   " {\"path\": \"/cgi-bin/getvers/getvers.pl?file=missing.cfg\", \"prefix\": true, \"status\": 404,"
                   " \"body\": \"DebutMissing 9\\n\"}]");
    // The update works on the files of the current folder, so the test moves there and restores
    // the former folder before it goes on.
    PreservePath();
    TeloSetCurrentDir(donnees.c_str());
    EXPECT_EQ(MetAJourFichiersDonnees(), 1);
    RestorePath();
    // One query for each file: the bad replies were asked for and then turned down.
    EXPECT_EQ(serveur.Journal().size(), 3u);
    ASSERT_STRNE(GetCheminUpdates(), "");
    const std::string updates = GetCheminUpdates();
    EXPECT_EQ(Lit(updates + "good.cfg"), "DebutGood 2\n");
    EXPECT_FALSE(Existe(updates + "missing.cfg"));
    EXPECT_FALSE(Existe(updates + "page.cfg"));
    EXPECT_EQ(Lit(donnees + "good.cfg"), "DebutGood 1\n") << "the installation is never written";
    // The next query sends the later of the two times.
    Date(updates + "good.cfg", 5000);
    PreservePath();
    TeloSetCurrentDir(donnees.c_str());
    MetAJourFichiersDonnees();
    RestorePath();
    bool vu = false;
    // The whole journal is searched, because the order in which the files are asked for is not
    // fixed.
    for (const auto &r : serveur.Journal())
        vu = vu || r.cible == "/cgi-bin/getvers/getvers.pl?file=good.cfg&time=5000";
    EXPECT_TRUE(vu);
}

TEST_F(Serveur, AStaleCopyGivesWayToTheInstalledFile)
{
    // A table folder of this test's own stands for the installation's.
    char data[1024] = "";
    ASSERT_TRUE(GetCheminDossier(kDosMusique, data, sizeof data));
    ASSERT_EQ(CreatePathUpdates(), 0);
    const std::string updates = GetCheminUpdates();
    // A data file of the installation, with a copy in Updates and one in
    // the settings folder.
    const std::string nom = "zz-update-test.cfg";
    std::ofstream(std::string(data) + nom) << "installed";
    std::ofstream(updates + nom) << "copy";
    // The copy is dated before the installed file, which is what makes it stale.
    Date(updates + nom, 1000);
    Date(std::string(data) + nom, 2000);
    char courant[1024];
    // The choice is made by changing the current folder, which the next lines read back. 1 means
    // that the file was found.
    EXPECT_EQ(ChoisitDossierFichierDonnees(kDosMusique, nom.c_str(), false), 1);
    TeloGetCurrentDir(courant, sizeof courant);
    // The current folder may come back without its final slash, so one is added before comparing.
    EXPECT_EQ(std::string(courant) + (courant[strlen(courant) - 1] == '/' ? "" : "/"), data);
    EXPECT_FALSE(Existe(updates + nom)) << "the stale copy is deleted";
    // A newer copy wins; a settings-folder copy wins over both when asked.
    std::ofstream(updates + nom) << "copy";
    // Now later than the 2000 of the installed file, so the same rule picks the copy, this time
    // through the function that opens it.
    Date(updates + nom, 3000);
    FILE *f = OuvreFichierDonnees(kDosMusique, nom.c_str());
    ASSERT_NE(f, nullptr);
    char lu[32] = "";
    fgets(lu, sizeof lu, f);
    fclose(f);
    EXPECT_STREQ(lu, "copy");
    std::ofstream(Reglages() + nom) << "mine";
    f = OuvreFichierDonnees(kDosMusique, nom.c_str());
    ASSERT_NE(f, nullptr);
    fgets(lu, sizeof lu, f);
    fclose(f);
    EXPECT_STREQ(lu, "mine");
    // A name found in none of the folders gives 0.
    EXPECT_EQ(ChoisitDossierFichierDonnees(kDosMusique, "none-such.cfg", false), 0);
}

}  // namespace bre_mises_a_jour_test
