// The singer's files at start-up, over copies of the build's installation:
// with them the program starts without an alert and Ctrl+Q quits; without
// "Cantolin/Data/Cantolin.rsr" one serious error, answered with Return,
// after which File > New still opens the New Score dialog; with singer
// files of version "2.5.0" one warning naming "2.6.0".
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ressources_chanteur_program_test {

namespace {

using namespace programme;

// How many times the text occurs.
size_t Occurrences(const std::string &texte, const std::string &motif)
{
    size_t n = 0;
    // The pattern must not be empty: the search resumes at i + motif.size(), which would then
    // never move forward. Resuming after the whole match also means overlapping matches count
    // once.
    for (size_t i = texte.find(motif); i != std::string::npos; i = texte.find(motif, i + motif.size()))
        n++;
    return n;
}

// Each test gets its own installation under inst/. SetUp builds it but starts nothing, so a test
// can still remove or rewrite a file in donnees_ before it calls Lance.
class RessourcesChanteurProgramme : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the child process object goes before the display
    // it draws on.
    XvfbDisplay x_;
    ChildProcess p_;
    std::string bin_, programme_, donnees_;

    void SetUp() override
    {
        ASSERT_TRUE(x_.Start(1280, 1024));
        const std::string home = getenv("HOME");
        // The default ALSA device becomes a file over the null device, so the test needs no sound
        // card. The unnamed stream closes at the end of the statement, so the text is on disk
        // before the program starts.
        std::ofstream(home + "/.asoundrc") << "pcm.!default { type file slave.pcm \"null\" file \"" << home
                                           << "/heard.raw\" format \"raw\" }\n";
        const char *bin = getenv("BREVANO_BINARY_DIR");
        bin_ = bin ? bin : ".";
        ASSERT_EQ(chdir(home.c_str()), 0);
        // The installation's folders linked into a root of the test, the
        // program itself beside them; the singer data folder a copy.
        const std::string r = TestPath("inst/");
        mkdir(r.c_str(), 0700);
        DIR *d = opendir(bin_.c_str());
        ASSERT_NE(d, nullptr);
        while (struct dirent *e = readdir(d)) {
            const std::string nom = e->d_name;
            // Besides "." and "..", this passes over the two entries that are made separately
            // below. Linking "Cantolin" here would let a test that changes a singer file change
            // the build's own copy.
            if (nom[0] == '.' || nom == "brevano" || nom == "Cantolin")
                continue;
            ASSERT_EQ(symlink((bin_ + "/" + nom).c_str(), (r + nom).c_str()), 0) << nom;
        }
        closedir(d);
        mkdir((r + "Cantolin").c_str(), 0700);
        // The path keeps its final slash, since the tests append a bare file name to it.
        donnees_ = r + "Cantolin/Data/";
        mkdir(donnees_.c_str(), 0700);
        for (const char *f : {"Cantolin.rsr", "CantolinEN.rsr"})
            ASSERT_TRUE(EcritFichier(donnees_ + f, LitFichier(bin_ + "/Cantolin/Data/" + f))) << f;
        programme_ = r + "brevano";
        // A hard link gives the program a path of its own inside inst/, where a symbolic link
        // would resolve back to the build's folder. It needs both folders on one file system;
        // otherwise link fails and the test stops here.
        ASSERT_EQ(link((bin_ + "/brevano").c_str(), programme_.c_str()), 0);
    }
    void TearDown() override
    {
        // The program is still running here only when a test ended before quitting it. The capture
        // comes before the kill, while the window is still on the screen.
        if (p_.Pid() > 0 && p_.Running()) {
            Capture("RessourcesChanteur-end");
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }
    void Lance()
    {
        SansDocumentAuDemarrage();
        // Leak detection is off so that, in an AddressSanitizer build, a leak report at exit
        // cannot spoil the exit status or add to the stderr text the tests read.
        ASSERT_TRUE(p_.Start(programme_, {"brevano"}, {"ASAN_OPTIONS=detect_leaks=0"}));
    }
    ScreenImage Ecran() { return EcranRacine(); }
    void Capture(const std::string &nom)
    {
        ScreenImage image = Ecran();
        if (image.width)
            WritePngArtifact(nom, image.width, image.height, image.rgb);
    }
    // The alert on the screen, captured and answered with Return.
    void RepondAlerte(const std::string &capture)
    {
        BoiteQuestion b;
        bool vue = false;
        // Up to 240 looks, 250 ms apart, so at least a minute before giving up. The assignment
        // inside the condition ends the loop on the first sighting with b filled. A failed ASSERT
        // returns from this helper only, hence the ASSERT_NO_FATAL_FAILURE around its calls.
        for (int essai = 0; essai < 240 && !(vue = TrouveQuestion(Ecran(), &b)); essai++)
            usleep(250000);
        ASSERT_TRUE(vue) << p_.Stderr();
        Capture(capture);
        RunXdotool({"key", "Return"});
    }
};

TEST_F(RessourcesChanteurProgramme, WithTheSingerFilesNoAlertAndCtrlQQuits)
{
    Lance();
    std::string ligne;
    // Finding no alert proves something only once start-up is over, so the test waits for the init
    // line, then the window, then a calm screen.
    ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
    const unsigned long fenetre = FenetreProgramme(600);
    ASSERT_NE(fenetre, 0u) << p_.Stderr();
    AttendCalme(fenetre);
    BoiteQuestion b;
    EXPECT_FALSE(TrouveQuestion(Ecran(), &b)) << "an alert at start-up";
    EXPECT_EQ(QuitteProgramme(p_, fenetre), 0);
    // The screen was looked at for one moment only; stderr also keeps what was reported before or
    // after it, up to the exit.
    const std::string erreurs = p_.Stderr();
    EXPECT_EQ(erreurs.find("ErreurGrave"), std::string::npos) << erreurs;
    EXPECT_EQ(erreurs.find("Avertissement"), std::string::npos) << erreurs;
}

TEST_F(RessourcesChanteurProgramme, WithoutTheSingerFileOneSeriousErrorAndTheProgramRunsOn)
{
    ASSERT_EQ(remove((donnees_ + "Cantolin.rsr").c_str()), 0);
    Lance();
    ASSERT_NO_FATAL_FAILURE(RepondAlerte("RessourcesChanteur-absent"));
    const unsigned long fenetre = FenetreProgramme(600);
    ASSERT_NE(fenetre, 0u) << p_.Stderr();
    EXPECT_FALSE(NouvellePartitionClavier(fenetre).empty()) << "File > New opens no New Score dialog";
    // Read after File > New, so an error repeated by that command would raise the count above one.
    const std::string erreurs = p_.Stderr();
    EXPECT_EQ(Occurrences(erreurs, "ErreurGrave: Can't find Cantolin resources, please install it."), 1u)
        << erreurs;
    EXPECT_EQ(QuitteProgramme(p_, fenetre), 0);
}

TEST_F(RessourcesChanteurProgramme, OlderSingerFilesWarnOnceNamingTheVersionNeeded)
{
    std::string octets = LitFichier(donnees_ + "Cantolin.rsr");
    // The version is stored behind a length byte, 5 for "2.6.0". The byte is a separate literal
    // because a hex escape takes in every hex digit after it: "\x052" would be the single
    // character 0x52.
    const std::string ancien = std::string("\x05") + "2.6.0";
    const size_t i = octets.find(ancien);
    ASSERT_NE(i, std::string::npos);
    // Both versions have five characters, so the length byte stays right and nothing after it in
    // the file moves.
    octets.replace(i, ancien.size(), std::string("\x05") + "2.5.0");
    ASSERT_TRUE(EcritFichier(donnees_ + "Cantolin.rsr", octets));
    Lance();
    ASSERT_NO_FATAL_FAILURE(RepondAlerte("RessourcesChanteur-ancien"));
    const unsigned long fenetre = FenetreProgramme(600);
    ASSERT_NE(fenetre, 0u) << p_.Stderr();
    AttendCalme(fenetre);
    const std::string erreurs = p_.Stderr();
    EXPECT_EQ(Occurrences(erreurs, "Avertissement:"), 1u) << erreurs;
    const size_t a = erreurs.find("Avertissement:");
    ASSERT_NE(a, std::string::npos);
    // Only the warning's own line is searched, so "2.6.0" elsewhere in stderr does not count. If
    // no newline follows, the huge length is cut at the end of the text.
    EXPECT_NE(erreurs.substr(a, erreurs.find('\n', a) - a).find("2.6.0"), std::string::npos) << erreurs;
    EXPECT_EQ(erreurs.find("ErreurGrave"), std::string::npos) << erreurs;
    EXPECT_EQ(QuitteProgramme(p_, fenetre), 0);
}

} // namespace

}  // namespace ressources_chanteur_program_test
